#pragma once
// Wave files: decoding from memory into samples, with every check done
// before a byte of the file is trusted. No input can make it read out of
// bounds, and a sound that would play for longer than a sound effect should
// is refused.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sdl {

// Files beyond these are refused: a sound effect is short.
constexpr std::size_t max_wave_file_bytes = 16u << 20;
constexpr int max_wave_milliseconds = 10'000;

struct Wave {
    int frequency = 0;         // frames per second
    std::uint16_t format = 0;  // the samples' format, as SDL names it (AUDIO_S16LSB, ...)
    int channels = 0;
    std::vector<std::uint8_t> samples;  // interleaved frames

    std::size_t frame_bytes() const;
    // How long it plays, rounded up to whole milliseconds.
    std::int64_t milliseconds() const;
};

struct DecodedWave {
    std::optional<Wave> wave;
    std::string reason;  // why not, for a user
};

// Decodes a RIFF wave file (PCM, IEEE float, A-law, mu-law or ADPCM) held in
// memory. Anything else, anything broken, and anything longer than
// `max_wave_milliseconds` gives a reason instead.
DecodedWave decode_wave(std::span<const unsigned char> bytes);

}  // namespace sdl
