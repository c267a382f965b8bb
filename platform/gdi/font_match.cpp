#include "platform/gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

namespace gdi {

namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

bool same_family(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The family goes in as a value, not through the name parser, so that a
// family with a colon or a dash in it is asked for as it stands.
Pattern request_pattern(const FontRequest& request) {
    Pattern p(FcPatternCreate());
    if (!p) {
        return p;
    }
    const std::string family(request.face);
    FcPatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (request.weight > 0) {
        FcPatternAddInteger(p.get(), FC_WEIGHT, FcWeightFromOpenType(request.weight));
    }
    if (request.italic) {
        FcPatternAddInteger(p.get(), FC_SLANT, FC_SLANT_ITALIC);
    }
    FcConfigSubstitute(nullptr, p.get(), FcMatchPattern);
    FcDefaultSubstitute(p.get());
    return p;
}

bool answers_family(FcPattern* match, std::string_view family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (same_family(reinterpret_cast<const char*>(name), family)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<InstalledFace> find_installed_family(const FontRequest& request) {
    if (request.face.empty() || request.face.find('\0') != std::string_view::npos || !FcInit()) {
        return std::nullopt;
    }
    const Pattern pattern = request_pattern(request);
    if (!pattern) {
        return std::nullopt;
    }
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || !answers_family(match.get(), request.face)) {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    InstalledFace face;
    face.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) {
        face.index = index;
    }
    return face;
}

}  // namespace gdi

// Fontconfig 2.14 loses a few bytes while it parses the system's
// configuration, and the session bus library a few while SDL starts its
// video. They are not ours to free, and the leak checker of sanitizer builds
// would otherwise fail every program that matches a font or opens a window.
#if defined(__SANITIZE_ADDRESS__)
#define GDI_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GDI_LEAK_CHECKED 1
#endif
#endif
#ifdef GDI_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
// A program's standard error stays its own: no summary of the suppression
// at exit.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif
