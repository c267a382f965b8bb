/*
 * Reads a compiled gettext catalogue from memory into sorted pairs of original and translation,
 * and finds translations by binary search. Reading checks the magic number, the header words, the
 * tables and strings, and last the header text; the first failure ends it with a reason and no
 * catalogue. All reads of the bytes go through bounds checks that give an empty optional when
 * something lies outside.
 */
#include "platform/intl/catalogue.h"

#include <algorithm>
#include <cstdint>

namespace intl {

namespace {

constexpr std::uint32_t mo_magic = 0x950412de;
constexpr std::uint32_t mo_magic_swapped = 0xde120495;

// The file's words in the byte order it was written in, and the strings its
// tables point at, each followed by the NUL that msgfmt writes.
class MoFile {
  public:
    explicit MoFile(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    // Must come before any other read, since it settles the byte order that word() uses. The first
    // word is read as little-endian; a big-endian file then shows the swapped number. Fewer than
    // four bytes give no word, which equals neither number.
    bool read_magic() {
        const std::optional<std::uint32_t> magic = word(0);
        swapped_ = magic == mo_magic_swapped;
        return magic == mo_magic || swapped_;
    }

    std::optional<std::uint32_t> word(std::uint64_t at) const {
        // Subtracting after the first test cannot wrap. In a file of 20 bytes, a word at 16 fits
        // and one at 17 does not.
        if (at > bytes_.size() || bytes_.size() - at < 4) {
            return std::nullopt;
        }
        const unsigned char* p = bytes_.data() + at;
        if (swapped_) {
            return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 |
                   std::uint32_t(p[2]) << 8 | p[3];
        }
        return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 |
               p[0];
    }

    // Entry `index` of the table at `table`: its length and offset.
    std::optional<std::string_view> string(std::uint32_t table, std::uint32_t index) const {
        // Widened before the multiplication, so that a large index cannot wrap round to an offset
        // inside the file.
        const std::uint64_t entry = std::uint64_t(table) + std::uint64_t(index) * 8;
        const std::optional<std::uint32_t> length = word(entry);
        const std::optional<std::uint32_t> offset = word(entry + 4);
        if (!length || !offset) {
            return std::nullopt;
        }
        const std::uint64_t end = std::uint64_t(*offset) + *length;
        // `end` is the place of the closing NUL, so it must itself lie inside the file. The length
        // decides where the string stops, which lets it contain NULs of its own.
        if (end >= bytes_.size() || bytes_[end] != 0) {
            return std::nullopt;
        }
        return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + *offset, *length);
    }

  private:
    std::span<const unsigned char> bytes_;
    bool swapped_ = false;
};

// Refuses the whole text at the first bad sequence; nothing is replaced.
bool valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int more = 0;
        std::uint32_t c = lead;
        // Order matters: F5 to FF fail this test and land in the next branch, which marks them
        // with -1. C0 and C1, which could only start overlong forms, fall through to the last
        // branch with the stray continuation bytes.
        if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, c = lead & 0x07;
        } else if (lead >= 0xE0) {
            more = lead <= 0xEF ? 2 : -1, c = lead & 0x0F;
        } else if (lead >= 0xC2) {
            more = lead <= 0xDF ? 1 : -1, c = lead & 0x1F;
        } else if (lead >= 0x80) {
            return false;
        }
        // The lead byte counts among the bytes left, hence `<=`: with two continuation bytes due,
        // two bytes left are one too few.
        if (more < 0 || text.size() - i <= std::size_t(more)) {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            c = c << 6 | (next & 0x3F);
        }
        // No longer form than needed, no surrogate, nothing past the last code point.
        constexpr std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        // Indexed by the number of continuation bytes. E0 80 80 gives 0, below the 0x800 that
        // three bytes need, and is refused.
        if (c < least[more] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            return false;
        }
        i += std::size_t(more) + 1;
    }
    return true;
}

// ASCII letters only, whatever the locale.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Everything after "charset=" up to the end of the line is compared, so "text/plain;
// charset=utf-8" passes, but a further parameter behind it would not. A missing field gives an
// empty value and fails.
bool utf8_content(std::string_view header) {
    const std::string_view type = header_field(header, "Content-Type");
    const std::size_t at = type.find("charset=");
    return at != std::string_view::npos && same_letters(trimmed(type.substr(at + 8)), "UTF-8");
}

ReadCatalogue refused(std::string reason) {
    return {std::nullopt, "not a usable catalogue: " + std::move(reason)};
}

}  // namespace

// Relies on the entries being sorted by original. A text without an entry comes back as the
// caller's own view, so it lives only as long as the caller's text.
std::string_view Catalogue::translate(std::string_view original) const {
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), original,
                                        [](const auto& entry, std::string_view key) {
                                            return std::string_view(entry.first) < key;
                                        });
    if (found == entries_.end() || found->first != original) {
        return original;
    }
    return found->second;
}

ReadCatalogue read_catalogue(std::span<const unsigned char> bytes) {
    MoFile mo(bytes);
    if (!mo.read_magic()) {
        return refused("it is no compiled catalogue");
    }
    const std::optional<std::uint32_t> revision = mo.word(4);
    const std::optional<std::uint32_t> count = mo.word(8);
    const std::optional<std::uint32_t> originals = mo.word(12);
    const std::optional<std::uint32_t> translations = mo.word(16);
    if (!revision || !count || !originals || !translations) {
        return refused("it is cut short");
    }
    // The upper half is the major revision: 0 and 1 pass, while 0x00020000 gives 2 and is refused.
    if (*revision >> 16 > 1) {
        return refused("its revision is newer than this program reads");
    }
    // Each text takes 8 bytes in each of the two tables. A file of 160 bytes can thus hold at most
    // 10, and a wild count is refused before the loop starts.
    if (*count > bytes.size() / 16) {
        return refused("its tables reach past its end");
    }
    Catalogue catalogue;
    std::optional<std::string_view> header;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::optional<std::string_view> original = mo.string(*originals, i);
        const std::optional<std::string_view> translation = mo.string(*translations, i);
        if (!original || !translation) {
            return refused("its tables reach past its end");
        }
        if (!valid_utf8(*original) || !valid_utf8(*translation)) {
            return refused("a text in it is not UTF-8");
        }
        // By gettext's convention the translation of the empty string is the header. Originals
        // containing a NUL (plural forms) or \x04 (a context) are left out, though they must still
        // be valid UTF-8. The explicit length 2 is needed because the literal starts with a NUL.
        if (original->empty()) {
            header = *translation;
        } else if (original->find_first_of(std::string_view("\0\x04", 2)) ==
                   std::string_view::npos) {
            catalogue.entries_.emplace_back(*original, *translation);
        }
    }
    if (!header || !utf8_content(*header)) {
        return refused("its header does not say that its texts are UTF-8");
    }
    const std::string_view language = header_field(*header, "Language");
    if (!is_language_code(language)) {
        return refused("its header names no language");
    }
    catalogue.language_ = std::string(language);
    // translate() needs this order. Being stable, the sort leaves equal originals in file order,
    // and the search finds the first of them.
    std::stable_sort(catalogue.entries_.begin(), catalogue.entries_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return {std::move(catalogue), {}};
}

// The first line with a matching name wins, in any letter case; "Language: de" gives "de". Lines
// are split at their first colon, so a value may contain more. The result points into `header` and
// is empty when the field is absent.
std::string_view header_field(std::string_view header, std::string_view name) {
    for (std::size_t start = 0; start < header.size();) {
        std::size_t end = header.find('\n', start);
        end = end == std::string_view::npos ? header.size() : end;
        const std::string_view line = header.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos && same_letters(trimmed(line.substr(0, colon)), name)) {
            return trimmed(line.substr(colon + 1));
        }
        start = end + 1;
    }
    return {};
}

// Between 1 and 32 characters, starting with a letter: "pt_BR" and "sr@latin" pass, "pt-BR" does
// not, and neither does anything with a dot or slash.
bool is_language_code(std::string_view code) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto allowed = [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '@';
    };
    return !code.empty() && code.size() <= 32 && letter(code.front()) &&
           std::all_of(code.begin(), code.end(), allowed);
}

}  // namespace intl
