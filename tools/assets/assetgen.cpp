// mirvanto-assetgen: makes the game's bitmaps and wave files from their
// readable sources in this folder (pictures/ and sounds/), and, given a
// second folder, the program's icon in every size.
//
//   mirvanto-assetgen SOURCES OUTDIR [ICONDIR]
//
// To regenerate the committed files after changing a source:
//
//   cmake --build BUILD --target assets-regenerate
//
// which runs it on tools/assets into assets/ and desktop/icons/. The same sources always give
// the same bytes, so the files in assets/ are checked against a fresh run by
// the tests. Every source is read and built before anything is written: a
// broken one leaves the output folder as it was. A file whose bytes have not
// changed is left untouched, so the program is not rebuilt for nothing.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

#include "tools/assets/generate.h"

namespace {

namespace fs = std::filesystem;

bool same_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    return old == bytes;
}

bool write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (same_bytes(path, bytes)) {
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: mirvanto-assetgen SOURCES OUTDIR [ICONDIR]\n";
        return 2;
    }
    std::string error;
    auto files = assetgen::generate(argv[1], error);
    std::optional<std::vector<assetgen::OutputFile>> icons;
    if (files && argc == 4) {
        icons = assetgen::generate_icons(argv[1], error);
    }
    if (!files || (argc == 4 && !icons)) {
        std::cerr << "mirvanto-assetgen: " << error << "\n";
        return 1;
    }
    std::vector<fs::path> paths;
    for (const auto& file : *files) {
        paths.push_back(fs::path(argv[2]) / file.name);
    }
    if (icons) {
        for (const auto& file : *icons) {
            paths.push_back(fs::path(argv[3]) / file.name);
        }
        files->insert(files->end(), icons->begin(), icons->end());
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!write_file(paths[i], (*files)[i].bytes)) {
            std::cerr << "mirvanto-assetgen: " << paths[i].string() << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
