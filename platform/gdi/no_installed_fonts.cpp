#include "platform/gdi/font_match.h"

namespace gdi {

// In a page no family is installed: every request gets a built-in face, so
// the title shows as on a desktop that lacks the family it asks for.
std::optional<InstalledFace> find_installed_family(const FontRequest&) {
    return std::nullopt;
}

}  // namespace gdi
