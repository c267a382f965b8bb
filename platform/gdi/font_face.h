#pragma once
// What a Font holds: a FreeType face opened through SDL_ttf at the size that
// fills its cell, and the glyphs it has drawn so far. Private to the drawing
// layer, so that nothing above it sees SDL.
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi {

// One glyph as text drawing needs it: its advance, and the coverage (0 to
// 255) of the pixels it inks, placed from the pen position and the cell top.
struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width x height, row by row
};

// A string drawn once into its cell, opaque box and all, for a text that is
// drawn again and again (the labels, the title lines): it is then a copy.
struct DrawnText {
    std::string text;
    Pixel ink = 0;
    Pixel paper = 0;
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // width x height, row by row
    std::uint64_t last_use = 0;
};

// SDL_ttf must stay initialised while any face is open, also when a font
// outlives the statics that the drawing layer keeps.
class TtfLibrary {
  public:
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

struct TtfCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

struct Font::Face {
    std::shared_ptr<TtfLibrary> library;
    std::vector<unsigned char> file_bytes;     // what a face opened from a file reads
    std::unique_ptr<TTF_Font, TtfCloser> ttf;  // null when no face could be opened
    int cell = 0;
    int baseline = 0;  // from the cell top
    std::string family;
    bool built_in = false;

    // Renders the glyph the first time it is asked for; later calls only look
    // it up, so steady drawing allocates nothing.
    const Glyph& glyph(char32_t c);

    // The last few strings drawn into their cells; the one least used gives
    // way, and its room is reused.
    std::array<DrawnText, 16> drawn;
    std::uint64_t uses = 0;

  private:
    Glyph render(char32_t c) const;

    std::array<Glyph, 256> latin_{};
    std::array<bool, 256> latin_ready_{};
    std::unordered_map<char32_t, Glyph> others_;
};

// The families built into the program.
enum class BuiltinFace { sans, sans_bold };

// A face at the size that fills `cell` pixels; a negative `cell` asks for a
// character height instead, as font requests may.
std::unique_ptr<Font::Face> open_builtin_face(BuiltinFace which, int cell);
std::unique_ptr<Font::Face> open_file_face(const std::string& path, int index, int cell);

}  // namespace gdi
