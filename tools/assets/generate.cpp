/*
 * Builds asset files in memory from text sources; nothing here writes to disk. generate runs the
 * pictures folder and then the sounds folder through build_folder, which lists, reads and converts
 * each source with the builder it is given. generate_icons instead draws a set of icons from one
 * picture. The first failure ends either run with nullopt and a message in the caller's error
 * string.
 */
#include "tools/assets/generate.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tools/assets/icon.h"
#include "tools/assets/picture.h"
#include "tools/assets/sound.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Sources are small text files; anything larger is not one of them.
constexpr std::uintmax_t max_source_bytes = 1u << 20;

// Directory order is unspecified, so the paths are sorted to keep the output order the same from
// run to run. A folder that cannot be opened is reported only through error, not by the return
// value.
std::vector<fs::path> sources_in(const fs::path& folder, std::string& error) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code type_ec;
        if (entry.is_regular_file(type_ec) && entry.path().extension() == ".txt") {
            found.push_back(entry.path());
        }
    }
    if (ec) {
        error = folder.string() + ": " + ec.message();
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::string> read_text(const fs::path& path, std::string& error) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // The size is checked before the contents are loaded; exactly 1048576 bytes still passes.
    if (ec || size > max_source_bytes) {
        error = path.string() + ": " + (ec ? ec.message() : "too large for a source");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> build_picture(std::string_view text, std::string& error) {
    auto picture = parse_picture(text, error);
    if (!picture) {
        return std::nullopt;
    }
    return encode_bmp(*picture);
}

std::optional<std::vector<std::uint8_t>> build_sound(std::string_view text, std::string& error) {
    auto recipe = parse_recipe(text, error);
    if (!recipe) {
        return std::nullopt;
    }
    // The rate comes from the same recipe that was rendered, so the header and the samples agree.
    return encode_wav(render(*recipe), recipe->rate);
}

using Builder = std::optional<std::vector<std::uint8_t>> (*)(std::string_view, std::string&);

// Appends to out as it goes, so after a failure out may hold the files built so far; generate then
// drops them.
bool build_folder(const fs::path& folder, const char* extension, Builder build,
                  std::vector<OutputFile>& out, std::string& error) {
    auto paths = sources_in(folder, error);
    // An empty folder is no error, so failure is told by the message alone. The caller must
    // therefore pass error in empty.
    if (!error.empty()) {
        return false;
    }
    for (const auto& path : paths) {
        auto text = read_text(path, error);
        if (!text) {
            return false;
        }
        // Builders see only text and cannot name the file, so their reason is collected apart and
        // the path put before it.
        std::string reason;
        auto bytes = build(*text, reason);
        if (!bytes) {
            error = path.string() + ": " + reason;
            return false;
        }
        // The extension replaces the source's own: akna.txt with .bmp gives akna.bmp.
        out.push_back({path.stem().string() + extension, std::move(*bytes)});
    }
    return true;
}

}  // namespace

std::optional<std::vector<OutputFile>> generate_icons(const fs::path& sources, std::string& error) {
    const fs::path mine_source = sources / "pictures" / "akna.txt";
    auto text = read_text(mine_source, error);
    if (!text) {
        return std::nullopt;
    }
    std::string reason;
    auto mine = parse_picture(*text, reason);
    if (!mine) {
        error = mine_source.string() + ": " + reason;
        return std::nullopt;
    }
    // This one drawing serves the SVG and the 64-pixel bitmap. The PNGs start from the mine
    // itself, because icon_image redraws the tile for some sizes instead of scaling it.
    const Image drawing = icon_drawing(*mine);
    std::vector<OutputFile> out;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        auto png = encode_png(icon_image(*mine, size));
        // encode_png signals failure with an empty vector.
        if (png.empty()) {
            error = "the " + std::to_string(size) + "-pixel icon cannot be encoded as PNG";
            return std::nullopt;
        }
        out.push_back({"mirvanto-" + std::to_string(size) + ".png", std::move(png)});
    }
    const std::string svg = encode_svg(drawing);
    out.push_back({"mirvanto.svg", {svg.begin(), svg.end()}});
    out.push_back({"mirvanto-64.bmp", encode_bmp_rgba(scale_image(drawing, 64))});
    return out;
}

std::optional<std::vector<OutputFile>> generate(const fs::path& sources, std::string& error) {
    std::vector<OutputFile> out;
    // The || stops at a broken picture, so sounds are built only while error is still empty, as
    // build_folder needs.
    if (!build_folder(sources / "pictures", ".bmp", build_picture, out, error) ||
        !build_folder(sources / "sounds", ".wav", build_sound, out, error)) {
        return std::nullopt;
    }
    return out;
}

}  // namespace assetgen
