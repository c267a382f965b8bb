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

// The program's icon in every form it is installed in: mirvanto-N.png for
// N = 16, 32, 48, 64, 128 and 256, mirvanto.svg, and mirvanto-64.bmp, the
// copy built into the game for its window. Drawn with the mine of
// SOURCES/pictures/akna.txt; nothing when that source is broken.
std::optional<std::vector<OutputFile>> generate_icons(const std::filesystem::path& sources,
                                                      std::string& error);

}  // namespace assetgen
