/*
 * Turns the text of a picture source into colours and writes them out as a bitmap file. The text
 * is first cut into numbered lines without comments, and one reader then walks them in order, a
 * heading line choosing whether what follows names colours or adds a row. A character must be
 * named before a row uses it. The first failure ends the reading with its reason in `error`.
 * Encoding is a separate step that needs only the finished picture.
 */
#include "tools/assets/picture.h"

#include <array>

#include "tools/assets/byte_writer.h"
#include "tools/assets/source_text.h"

namespace assetgen {

namespace {

// The game refuses bitmaps larger than this; a source that big is a mistake.
constexpr int max_side = 4096;

std::optional<Rgb> parse_hex_colour(std::string_view word) {
    if (word.size() != 6) {
        return std::nullopt;
    }
    // Two digits build each part, high one first: for `2a`, 0 * 16 + 2 = 2, then 2 * 16 + 10 = 42.
    std::array<std::uint8_t, 3> parts{};
    for (std::size_t i = 0; i < 6; ++i) {
        char c = word[i];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        parts[i / 2] = std::uint8_t(parts[i / 2] * 16 + digit);
    }
    return Rgb{parts[0], parts[1], parts[2]};
}

// Serves one source: palette and picture grow as lines arrive, so a second read would add to the
// first.
class PictureReader {
  public:
    explicit PictureReader(std::string& error) : error_(error) {}

    std::optional<Picture> read(const std::vector<SourceLine>& lines);

  private:
    bool palette_entry(const SourceLine& line);
    bool pixel_row(const SourceLine& line);
    bool fail(int line, std::string_view what) {
        error_ = line_error(line, what);
        return false;
    }

    std::string& error_;
    // Indexed by the character's byte value; an empty entry is a character not yet named.
    std::array<std::optional<Rgb>, 256> palette_{};
    Picture picture_;
};

// The colour is six hexadecimal digits, rrggbb, or the word `key`; any words
// after it describe the colour for the reader.
bool PictureReader::palette_entry(const SourceLine& line) {
    auto words = split_words(line.text);
    if (words[0].size() != 1) {
        return fail(line.number, "a palette entry starts with one character");
    }
    // Plain char may be signed, and a byte above 127 would then give a negative index.
    unsigned char c = static_cast<unsigned char>(words[0][0]);
    if (palette_[c]) {
        return fail(line.number, "the character '" + std::string(words[0]) + "' is named twice");
    }
    if (words.size() >= 2 && words[1] == "key") {
        palette_[c] = key_colour;
        return true;
    }
    if (words.size() < 2) {
        return fail(line.number, "a palette entry needs a colour, rrggbb or key");
    }
    auto colour = parse_hex_colour(words[1]);
    if (!colour) {
        return fail(line.number, "a colour is written rrggbb, not " + std::string(words[1]));
    }
    // Written as digits, 3f48cc equals the key colour, so it is refused rather than silently
    // becoming background.
    if (*colour == key_colour) {
        return fail(line.number, "this colour is the key colour and would be transparent: say key");
    }
    palette_[c] = colour;
    return true;
}

bool PictureReader::pixel_row(const SourceLine& line) {
    int width = static_cast<int>(line.text.size());
    // Lines are never empty, so height 0 means the first row, which sets the width for the rest.
    if (picture_.height == 0) {
        picture_.width = width;
    } else if (width != picture_.width) {
        return fail(line.number, "this row is " + std::to_string(width) + " pixels wide, not " +
                                     std::to_string(picture_.width));
    }
    // Tested before the row is counted, so row 4096 is accepted and row 4097 refused. These limits
    // also keep the byte counts in encode_bmp far below 32 bits.
    if (width > max_side || picture_.height >= max_side) {
        return fail(line.number, "the picture is larger than the game takes");
    }
    for (char c : line.text) {
        const auto& colour = palette_[static_cast<unsigned char>(c)];
        if (!colour) {
            return fail(line.number, std::string("the palette has no '") + c + "'");
        }
        picture_.pixels.push_back(*colour);
    }
    ++picture_.height;
    return true;
}

std::optional<Picture> PictureReader::read(const std::vector<SourceLine>& lines) {
    enum class Section { none, palette, pixels } section = Section::none;
    for (const auto& line : lines) {
        bool ok = true;
        // The headings are matched first in either section, so a row spelled exactly like one
        // would switch sections instead of adding pixels.
        if (line.text == "palette" || line.text == "pixels") {
            section = line.text == "palette" ? Section::palette : Section::pixels;
        } else if (section == Section::palette) {
            ok = palette_entry(line);
        } else if (section == Section::pixels) {
            ok = pixel_row(line);
        } else {
            ok = fail(line.number, "expected palette or pixels");
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    if (picture_.height == 0) {
        error_ = "the picture has no pixel rows";
        return std::nullopt;
    }
    // A member is not moved implicitly on return; without the move every pixel would be copied.
    return std::move(picture_);
}

}  // namespace

std::optional<Picture> parse_picture(std::string_view source, std::string& error) {
    return PictureReader(error).read(meaningful_lines(source));
}

std::vector<std::uint8_t> encode_bmp(const Picture& picture) {
    // Rounds up to a multiple of 4: 5 pixels take 15 bytes and become 16, while 4 pixels take 12
    // and stay 12.
    const std::uint32_t row_bytes = (std::uint32_t(picture.width) * 3 + 3) / 4 * 4;
    const std::uint32_t image_bytes = row_bytes * std::uint32_t(picture.height);
    ByteWriter out;
    bmp_headers(out, picture.width, picture.height, 24, 0 /* BI_RGB */, 40, image_bytes);
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& p = picture.at(x, y);
            // The format stores blue first.
            out.u8(p.b);
            out.u8(p.g);
            out.u8(p.r);
        }
        out.zeros(row_bytes - std::uint32_t(picture.width) * 3);
    }
    return out.take();
}

}  // namespace assetgen
