#pragma once
// The system's font matching, asked for a family that is really installed.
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
// installed".
std::optional<InstalledFace> find_installed_family(const FontRequest& request);

}  // namespace gdi
