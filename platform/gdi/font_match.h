#pragma once
// The system's font matching, asked for a family that is really installed.
// A program draws with installed families only once it hands create_font a
// finder: the window does, for the title font; the scripted platform, the
// page and the tests do not, so that their frames are the same on every
// machine whatever fonts it has.
#include <optional>
#include <string>

#include "platform/gdi/gdi.h"

namespace gdi {

struct InstalledFace {
    std::string file;
    int index = 0;
};

// The face file that fontconfig names for the request, when the family it
// answers with is the one asked for (letter case aside). Fontconfig always
// answers with some face, so an answer of another family means "not
// installed". In platform_gdi_installed, the one part of the drawing layer
// that links fontconfig.
std::optional<InstalledFace> find_installed_family(const FontRequest& request);

using FamilyFinder = std::optional<InstalledFace> (*)(const FontRequest& request);

// The finder create_font asks from now on; null (the default) leaves every
// request to the built-in faces.
void use_installed_families(FamilyFinder finder);

}  // namespace gdi
