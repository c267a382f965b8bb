#pragma once
// The game's catalogues as this build made them, for tests that run it in
// another language than its own.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/intl/catalogues.h"

namespace testsupport {

inline intl::Catalogues built_catalogues() {
    return intl::Catalogues(MIRVANTO_TEXT_DOMAIN, MIRVANTO_OWN_LANGUAGE, MIRVANTO_BUILD_LOCALEDIR);
}

// The catalogue of `language`, which the build made.
inline intl::Catalogue built_catalogue(std::string_view language) {
    intl::ReadCatalogue read = built_catalogues().load(language);
    if (!read.catalogue) {
        throw std::runtime_error(read.reason);
    }
    return std::move(*read.catalogue);
}

}  // namespace testsupport
