// Any bytes at all, as the wave loader would find them in a file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/sdl/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sdl::DecodedWave decoded = sdl::decode_wave(std::span<const unsigned char>(data, size));
    if (decoded.wave) {
        // What the loader promises of a sound it accepts.
        const sdl::Wave& w = *decoded.wave;
        if (w.frame_bytes() == 0 || w.frequency <= 0 ||
            w.milliseconds() > sdl::max_wave_milliseconds) {
            __builtin_trap();
        }
    } else if (decoded.reason.empty()) {
        __builtin_trap();
    }
    return 0;
}
