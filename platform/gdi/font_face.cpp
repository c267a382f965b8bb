/*
 * Opens typefaces through SDL_ttf, sizes them to a requested cell and turns glyphs into cropped
 * coverage maps. Both openers end in `finish`, which hands the font to the face and has
 * `fit_to_cell` set its size, cell height and baseline. The baseline must be settled before the
 * first glyph is drawn, since `render` places ink by it and `glyph` keeps the result for the life
 * of the face. A built-in face that cannot be opened still comes back usable, with blank glyphs; a
 * file face gives null instead.
 */
#include "platform/gdi/font_face.h"

#include <algorithm>
#include <iostream>

#include "platform/base/program_name.h"
#include "platform/files/builtin_files.h"
#include "platform/gdi/builtin_faces.h"

namespace gdi {

namespace {

// Larger cells are of no use on a screen and would only make rendering slow.
constexpr int max_cell = 512;
constexpr int default_cell = 16;
// The largest faces of whole scripts stay well below this.
constexpr std::size_t max_font_file_bytes = 64u << 20;

// The static holds one reference and each opened face another, so `TTF_Quit` waits for the last of
// them to go.
std::shared_ptr<TtfLibrary> ttf_library() {
    static const std::shared_ptr<TtfLibrary> library = std::make_shared<TtfLibrary>();
    return library;
}

// One flag serves the whole process, so a second failure stays silent even when `what` differs.
void report_once(std::string_view what) {
    static bool reported = false;
    if (!reported) {
        reported = true;
        std::cerr << platform::program_name() << ": " << what << ": " << TTF_GetError()
                  << "; text will not show\n";
    }
}

// The largest size whose ascent and descent fit the cell. The gap that is left
// goes above the glyphs, where a cell keeps its internal leading.
void fit_to_cell(Font::Face& face, int cell) {
    TTF_Font* ttf = face.ttf.get();
    // A negative cell is the font size itself, and the cell then takes whatever height the font
    // has at that size.
    if (cell < 0) {
        TTF_SetFontSize(ttf, std::min(-cell, max_cell));
        face.cell = TTF_FontHeight(ttf);
        face.baseline = TTF_FontAscent(ttf);
        return;
    }
    face.cell = cell == 0 ? default_cell : std::min(cell, max_cell);
    int points = face.cell;
    for (; points > 1; --points) {
        TTF_SetFontSize(ttf, points);
        if (TTF_FontHeight(ttf) <= face.cell) {
            break;
        }
    }
    // The loop never tries size 1, so this sets it when nothing larger fitted or the cell is 1.
    TTF_SetFontSize(ttf, points);
    // With a cell of 16, a font height of 15 and an ascent of 12, the baseline is 16 - 15 + 12 =
    // 13: the spare row lies on top.
    face.baseline = face.cell - TTF_FontHeight(ttf) + TTF_FontAscent(ttf);
}

std::unique_ptr<Font::Face> finish(std::unique_ptr<Font::Face> face, TTF_Font* ttf, int cell,
                                   std::string_view what) {
    face->ttf.reset(ttf);
    if (ttf == nullptr) {
        report_once(what);
        // Without a font there is no height to measure, so a negative request gets the default
        // cell too.
        face->cell = cell > 0 ? std::min(cell, max_cell) : default_cell;
        return face;
    }
    const char* family = TTF_FontFaceFamilyName(ttf);
    face->family = family != nullptr ? family : "";
    fit_to_cell(*face, cell);
    return face;
}

}  // namespace

TtfLibrary::TtfLibrary() : ok_(TTF_Init() == 0) {}

TtfLibrary::~TtfLibrary() {
    if (ok_) {
        TTF_Quit();
    }
}

std::unique_ptr<Font::Face> open_builtin_face(BuiltinFace which, int cell) {
    auto face = std::make_unique<Font::Face>();
    face->library = ttf_library();
    face->built_in = true;
    const std::string_view name =
        which == BuiltinFace::sans ? "DejaVuSans.ttf" : "DejaVuSans-Bold.ttf";
    const auto bytes = files::find_builtin(builtin_faces(), name);
    TTF_Font* ttf = nullptr;
    if (face->library->ok() && bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        // The 1 makes SDL_ttf close `rw`, also when opening fails. The size given here is
        // provisional, as `finish` sets the real one.
        ttf = rw != nullptr ? TTF_OpenFontRW(rw, 1, default_cell) : nullptr;
    }
    return finish(std::move(face), ttf, cell, "cannot open the built-in typeface");
}

std::unique_ptr<Font::Face> open_file_face(const std::string& path, int index, int cell) {
    auto face = std::make_unique<Font::Face>();
    face->library = ttf_library();
    if (!face->library->ok()) {
        return nullptr;
    }
    // Read through the rule every file read follows; the face reads the
    // bytes in place for as long as it is open.
    files::LocalFile file = files::read_local_file(path, max_font_file_bytes);
    if (file.status != files::ReadStatus::ok) {
        std::cerr << platform::program_name() << ": " << path << ": "
                  << (file.reason.empty() ? "not found" : file.reason)
                  << "; a built-in typeface stands in\n";
        return nullptr;
    }
    // The bytes move into the face before the font opens on them. `Face` declares them ahead of
    // `ttf`, so on destruction the font closes first.
    face->file_bytes = std::move(file.bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(face->file_bytes.data(), int(face->file_bytes.size()));
    TTF_Font* ttf = rw != nullptr ? TTF_OpenFontIndexRW(rw, 1, default_cell, index) : nullptr;
    if (ttf == nullptr) {
        return nullptr;
    }
    return finish(std::move(face), ttf, cell, path);
}

const Glyph& Font::Face::glyph(char32_t c) {
    if (c < latin_.size()) {
        // A separate flag is needed because a blank glyph, such as a space, looks the same as one
        // not yet rendered.
        if (!latin_ready_[c]) {
            latin_[c] = render(c);
            latin_ready_[c] = true;
        }
        return latin_[c];
    }
    auto found = others_.find(c);
    if (found == others_.end()) {
        // Map nodes stay put when the table grows, so references handed out earlier remain valid.
        found = others_.emplace(c, render(c)).first;
    }
    return found->second;
}

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// The inked part of a rendered glyph surface, whose column `origin_x` is the
// pen position and whose row `origin_y` is the baseline.
void take_coverage(Glyph& g, const SDL_Surface& s, int origin_x, int origin_y, int baseline) {
    const SDL_Palette* palette = s.format->palette;
    auto level = [&](int x, int y) -> std::uint8_t {
        const std::uint8_t index = static_cast<const std::uint8_t*>(s.pixels)[y * s.pitch + x];
        // The text is rendered white on black, so red alone gives the coverage; an index past the
        // palette counts as no ink.
        return index < palette->ncolors ? palette->colors[index].r : 0;
    };
    int x0 = s.w, x1 = -1, y0 = s.h, y1 = -1;
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            if (level(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // No ink at all: the glyph keeps its advance and an empty box.
    if (x1 < 0) {
        return;
    }
    // Negative when ink reaches left of the pen: with minx -2 the pen is at column 2, and ink from
    // column 0 gives left = -2.
    g.left = x0 - origin_x;
    g.top = baseline + (y0 - origin_y);
    g.width = x1 - x0 + 1;
    g.height = y1 - y0 + 1;
    g.coverage.resize(std::size_t(g.width) * std::size_t(g.height));
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            g.coverage[std::size_t(y) * std::size_t(g.width) + std::size_t(x)] =
                level(x0 + x, y0 + y);
        }
    }
}

}  // namespace

// SDL_ttf draws a lone glyph with its pen at column max(0, -minx) and its
// baseline at row ascent + max(0, maxy - ascent).
Glyph Font::Face::render(char32_t c) const {
    Glyph g;
    if (!ttf) {
        return g;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(ttf.get(), c, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        return g;
    }
    // Set before drawing, so a glyph whose surface fails still moves the pen.
    g.advance = advance;
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(TTF_RenderGlyph32_Shaded(
        ttf.get(), c, SDL_Color{255, 255, 255, 255}, SDL_Color{0, 0, 0, 255}));
    // `take_coverage` reads one byte per pixel and looks it up in the palette, so any other
    // surface is left blank.
    if (!surface || surface->format->BytesPerPixel != 1 || surface->format->palette == nullptr) {
        return g;
    }
    const int ascent = TTF_FontAscent(ttf.get());
    take_coverage(g, *surface, std::max(0, -minx), ascent + std::max(0, maxy - ascent), baseline);
    return g;
}

Font::Font(std::shared_ptr<Face> face)
    : face_(std::move(face)), identity_(detail::next_identity()) {}

Font::~Font() = default;

int Font::height() const {
    // For a negative request this is the font's measured height, not the number asked for.
    return face_->cell;
}

std::string_view Font::family() const {
    return face_->family;
}

bool Font::built_in() const {
    return face_->built_in;
}

}  // namespace gdi
