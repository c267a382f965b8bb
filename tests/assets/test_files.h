/*
 * Gives the asset tests whole-file reading and writing, and picks fixed fields out of the bytes
 * read. A test reads a file into a vector once and then asks for numbers or four-character tags at
 * byte offsets. The three folders come from macros that must be defined wherever this header is
 * compiled.
 */
#pragma once
// Small helpers of the asset tests: whole files and little-endian fields.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace assettest {

namespace fs = std::filesystem;

inline const fs::path sources_dir = ASSET_SOURCES;
inline const fs::path assets_dir = ASSET_FILES;
inline const fs::path icons_dir = ICON_FILES;

// A file that cannot be opened reads as empty, so callers see a missing file as zero bytes.
inline std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Goes through at(), so an offset past the end throws instead of reading stray memory; le32
// inherits this.
inline std::uint32_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b.at(at)) | std::uint32_t(b.at(at + 1)) << 8;
}
inline std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}
inline std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + 4));
}

using testsupport::ScratchDir;

}  // namespace assettest
