// Any bytes at all, as a compiled catalogue found among the locale files.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/intl/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const intl::ReadCatalogue read =
        intl::read_catalogue(std::span<const unsigned char>(data, size));
    if (read.catalogue) {
        // What the reader promises of a catalogue it accepts: a language
        // that can be part of a path, and every text found again.
        const intl::Catalogue& c = *read.catalogue;
        if (!intl::is_language_code(c.language())) {
            __builtin_trap();
        }
        for (const auto& [original, words] : c.entries()) {
            if (original.empty() || c.translate(original).data() == original.data()) {
                __builtin_trap();
            }
        }
    } else if (read.reason.empty()) {
        __builtin_trap();
    }
    return 0;
}
