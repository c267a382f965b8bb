#include <algorithm>

#include "platform/gdi/font_face.h"
#include "platform/gdi/font_match.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/utf8.h"

namespace gdi {

namespace {

constexpr int system_cell = 16;
// A request at least this heavy gets the bold face.
constexpr int bold_weight = 600;

FamilyFinder installed_families = nullptr;

// The built-in family has no italic face; the renderer slants the upright one.
void slant(Font::Face& face) {
    if (face.ttf) {
        TTF_SetFontStyle(face.ttf.get(), TTF_STYLE_ITALIC);
    }
}

}  // namespace

// Built in, so that frames are the same on every machine.
const Font& system_font() {
    static const Font font(open_builtin_face(BuiltinFace::sans_bold, system_cell));
    return font;
}

void use_installed_families(FamilyFinder finder) {
    installed_families = finder;
}

FontHandle create_font(const FontRequest& request) {
    if (installed_families != nullptr) {
        if (const auto installed = installed_families(request)) {
            if (auto face = open_file_face(installed->file, installed->index, request.height)) {
                return std::make_unique<Font>(std::move(face));
            }
        }
    }
    const bool bold = request.weight >= bold_weight;
    auto face =
        open_builtin_face(bold ? BuiltinFace::sans_bold : BuiltinFace::sans, request.height);
    if (request.italic) {
        slant(*face);
    }
    return std::make_unique<Font>(std::move(face));
}

std::u32string missing_characters(const Font& font, std::string_view text) {
    std::u32string missing;
    TTF_Font* ttf = font.face().ttf.get();
    Utf8Reader reader(text);
    for (char32_t c = 0; reader.next(c);) {
        if ((ttf == nullptr || TTF_GlyphIsProvided32(ttf, c) == 0) &&
            std::find(missing.begin(), missing.end(), c) == missing.end()) {
            missing.push_back(c);
        }
    }
    return missing;
}

}  // namespace gdi
