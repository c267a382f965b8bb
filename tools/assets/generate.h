#pragma once
// Turning the folder of sources into the game's asset files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct OutputFile {
    std::string name;  // e.g. "ufo.bmp"
    std::vector<std::uint8_t> bytes;
};

// Every SOURCES/pictures/NAME.txt becomes NAME.bmp and every
// SOURCES/sounds/NAME.txt becomes NAME.wav, in name order. Nothing when any
// source is broken, with "FILE: line N: WHAT" in `error`.
std::optional<std::vector<OutputFile>> generate(const std::filesystem::path& sources,
                                                std::string& error);

}  // namespace assetgen
