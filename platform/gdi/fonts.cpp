#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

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

// One face for each built-in face, size and slant, for the whole run of the
// program: it renders each glyph once however many fonts are made with it
// (a script runner makes the game's fonts anew for every script it runs).
// The drawing layer is used from one thread only.
std::shared_ptr<Font::Face> builtin_face(BuiltinFace which, int cell, bool italic) {
    static std::map<std::tuple<BuiltinFace, int, bool>, std::shared_ptr<Font::Face>> faces;
    std::shared_ptr<Font::Face>& face = faces[{which, cell, italic}];
    if (!face) {
        face = open_builtin_face(which, cell);
        if (italic) {
            slant(*face);
        }
    }
    return face;
}

// The finder's answer for a family, asked once: the installed fonts do not
// change while the program runs.
std::map<std::tuple<std::string, int, int, bool>, std::optional<InstalledFace>> answers;

std::optional<InstalledFace> installed_family(const FontRequest& request) {
    if (installed_families == nullptr) {
        return std::nullopt;
    }
    const auto key =
        std::tuple(std::string(request.face), request.height, request.weight, request.italic);
    if (const auto known = answers.find(key); known != answers.end()) {
        return known->second;
    }
    return answers[key] = installed_families(request);
}

}  // namespace

// Built in, so that frames are the same on every machine.
const Font& system_font() {
    static const Font font(open_builtin_face(BuiltinFace::sans_bold, system_cell));
    return font;
}

void use_installed_families(FamilyFinder finder) {
    installed_families = finder;
    answers.clear();
}

FontHandle create_font(const FontRequest& request) {
    if (const auto installed = installed_family(request)) {
        if (auto face = open_file_face(installed->file, installed->index, request.height)) {
            return std::make_unique<Font>(std::move(face));
        }
    }
    const bool bold = request.weight >= bold_weight;
    return std::make_unique<Font>(builtin_face(bold ? BuiltinFace::sans_bold : BuiltinFace::sans,
                                               request.height, request.italic));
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
