#pragma once
// Compiled catalogues written byte by byte, as msgfmt lays them out: the
// header, the two tables of lengths and offsets, then the strings, each
// followed by a NUL.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace intltest {

using Entries = std::vector<std::pair<std::string, std::string>>;

// A header naming `language`, with its texts in `charset`.
std::string header(const std::string& language, const std::string& charset = "UTF-8");

std::vector<unsigned char> mo_file(const Entries& entries, bool big_endian = false);

// Where the table entry of string `index` lies: the originals' table, or
// the translations'.
std::size_t entry_offset(const Entries& entries, std::size_t index, bool translation);

void put_word(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value);

}  // namespace intltest
