#pragma once
// One language's words for a program's own texts, read from a compiled
// catalogue (a GNU MO file, as msgfmt writes it). The program's texts are
// the keys; the empty catalogue is the program's own language, in which
// every text is itself.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace intl {

// A catalogue larger than this is surely none of ours.
constexpr std::size_t max_catalogue_bytes = 1u << 20;

struct ReadCatalogue;

class Catalogue {
  public:
    Catalogue() = default;

    // The player's words for `original`; `original` itself when the
    // catalogue has none for it. What it returns lives as long as the
    // catalogue (or `original`).
    std::string_view translate(std::string_view original) const;

    // The language code its header names ("en"); empty for the program's own.
    const std::string& language() const { return language_; }

    // Every text it has words for, with them, in the order of the texts.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

  private:
    friend ReadCatalogue read_catalogue(std::span<const unsigned char> bytes);

    std::string language_;
    std::vector<std::pair<std::string, std::string>> entries_;  // sorted by the original
};

struct ReadCatalogue {
    std::optional<Catalogue> catalogue;
    std::string reason;    // why not, for a user
    bool missing = false;  // there is no such file: another language may be asked
};

// Decodes a compiled catalogue held in memory. Its header must name its
// language and give its texts in UTF-8, and every text must be UTF-8; an
// entry with a context or plural forms is left out, as the program asks
// for neither. Nothing it is given can make it read out of bounds.
ReadCatalogue read_catalogue(std::span<const unsigned char> bytes);

// The value of the line "NAME: value" of a catalogue's header; empty when
// it has none. NAME is matched regardless of letter case.
std::string_view header_field(std::string_view header, std::string_view name);

// Whether `code` has the form of a language code as catalogues are filed
// under (en, pt_BR, sr@latin): it becomes part of a path, so nothing else
// is taken for one.
bool is_language_code(std::string_view code);

}  // namespace intl
