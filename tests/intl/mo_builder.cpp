/*
 * Builds the bytes of a compiled catalogue in memory, where tests can then spoil them at known
 * places. mo_file() reserves the header and both tables, appends the strings while filling in
 * their lengths and offsets, and turns the words round last if big-endian is wanted.
 * entry_offset() gives the place of a table entry to the builder and the tests alike.
 */
#include "tests/intl/mo_builder.h"

namespace intltest {

namespace {

constexpr std::size_t header_bytes = 28;

}  // namespace

std::string header(const std::string& language, const std::string& charset) {
    std::string text = "Project-Id-Version: mirvanto\n";
    if (!language.empty()) {
        text += "Language: " + language + "\n";
    }
    return text + "MIME-Version: 1.0\nContent-Type: text/plain; charset=" + charset + "\n";
}

// Writes the low byte first; the four bytes must exist already, as nothing grows here.
void put_word(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
    }
}

std::size_t entry_offset(const Entries& entries, std::size_t index, bool translation) {
    return header_bytes + (translation ? entries.size() * 8 : 0) + index * 8;
}

std::vector<unsigned char> mo_file(const Entries& entries, bool big_endian) {
    const std::size_t n = entries.size();
    // Words not set below stay 0, the revision at 4 among them.
    std::vector<unsigned char> bytes(header_bytes + n * 16);
    put_word(bytes, 0, 0x950412de);
    put_word(bytes, 8, std::uint32_t(n));
    put_word(bytes, 12, std::uint32_t(entry_offset(entries, 0, false)));
    put_word(bytes, 16, std::uint32_t(entry_offset(entries, 0, true)));
    for (bool translation : {false, true}) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::string& text = translation ? entries[i].second : entries[i].first;
            const std::size_t at = entry_offset(entries, i, translation);
            put_word(bytes, at, std::uint32_t(text.size()));
            // Taken before the text is appended, so it is where the text will start.
            put_word(bytes, at + 4, std::uint32_t(bytes.size()));
            bytes.insert(bytes.end(), text.begin(), text.end());
            bytes.push_back(0);
        }
    }
    // Strings are bytes, not words, so the turning stops where the tables end.
    if (big_endian) {
        for (std::size_t at = 0; at < header_bytes + n * 16; at += 4) {
            std::swap(bytes[at], bytes[at + 3]);
            std::swap(bytes[at + 1], bytes[at + 2]);
        }
    }
    return bytes;
}

}  // namespace intltest
