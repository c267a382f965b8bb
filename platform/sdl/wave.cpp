/*
 * Turns the bytes of a wave file into samples, or into the reason why it cannot. The chunks are
 * walked and the format's fields judged here first, and only a file that passes both is handed to
 * SDL to decode. The steps before SDL answer with a string, empty when all is well, and the first
 * that is not empty ends the work. The playing time is checked on the decoded samples too, since
 * compressed data does not tell it beforehand.
 */
#include "platform/sdl/wave.h"

#include <SDL.h>

#include <memory>

namespace sdl {

namespace {

// Put together byte by byte, so the machine's own byte order does not matter: 0x22 0x56 gives
// 0x5622, 22050. Nothing checks the range here; the caller must know that both bytes exist.
std::uint32_t le16(std::span<const unsigned char> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}

std::uint32_t le32(std::span<const unsigned char> b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

// The array of five is four characters and the closing zero, which is not compared.
bool tag_is(std::span<const unsigned char> b, std::size_t at, const char (&tag)[5]) {
    return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

struct Format {
    std::uint32_t encoding = 0;  // the format tag, or an extensible file's sub-format
    std::uint32_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint32_t block_align = 0;
    std::uint32_t bits = 0;
};

struct Layout {
    std::optional<Format> format;
    std::uint64_t data_bytes = 0;
};

constexpr std::uint32_t pcm = 0x0001;
constexpr std::uint32_t ms_adpcm = 0x0002;
constexpr std::uint32_t ieee_float = 0x0003;
constexpr std::uint32_t a_law = 0x0006;
constexpr std::uint32_t mu_law = 0x0007;
constexpr std::uint32_t ima_adpcm = 0x0011;
constexpr std::uint32_t extensible = 0xFFFE;

// Reads 16 bytes unchecked, so a shorter body must be turned away before the call. An extensible
// format too short to hold its sub-format keeps the tag 0xFFFE, which known_encoding then refuses.
Format read_format(std::span<const unsigned char> body) {
    Format f;
    f.encoding = le16(body, 0);
    f.channels = le16(body, 2);
    f.frequency = le32(body, 4);
    f.block_align = le16(body, 12);
    f.bits = le16(body, 14);
    // The sub-format's GUID begins with the plain format tag.
    if (f.encoding == extensible && body.size() >= 26) {
        f.encoding = le16(body, 24);
    }
    return f;
}

// Walks the chunks up to the sound data; the format must come first, as
// every writer of these files puts it.
std::string read_layout(std::span<const unsigned char> bytes, Layout& out) {
    if (bytes.size() < 12) {
        return "too short to be a wave file";
    }
    if (!tag_is(bytes, 0, "RIFF") || !tag_is(bytes, 8, "WAVE")) {
        return "not a wave file (no RIFF WAVE header)";
    }
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        // Held in 64 bits so that adding a size near 4 GiB to the position below cannot wrap round
        // and pass the check.
        const std::uint64_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        const bool data = tag_is(bytes, at, "data");
        if (body + size > bytes.size()) {
            return data ? "the sound data is cut short" : "a chunk runs past the end of the file";
        }
        if (tag_is(bytes, at, "fmt ") && !out.format) {
            if (size < 16) {
                return "the format chunk is too short";
            }
            out.format = read_format(bytes.subspan(body, std::size_t(size)));
        } else if (data) {
            if (!out.format) {
                return "the sound data comes before its format";
            }
            out.data_bytes = size;
            return {};
        }
        // A chunk of odd size is followed by a padding byte that its size leaves out: a body of 5
        // bytes at 20 puts the next chunk at 26. A second format chunk is stepped over like an
        // unknown one.
        at = body + std::size_t(size) + std::size_t(size & 1);
    }
    return out.format ? "no sound data" : "no format chunk";
}

bool known_encoding(std::uint32_t e) {
    return e == pcm || e == ms_adpcm || e == ieee_float || e == a_law || e == mu_law ||
           e == ima_adpcm;
}

std::string seconds_text(std::int64_t ms) {
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}

std::string too_long(std::int64_t ms) {
    return "plays for " + seconds_text(ms) + ", longer than " +
           std::to_string(max_wave_milliseconds / 1000) + " s";
}

// Rounds up, so a single frame beyond the limit counts: 220501 frames at 22050 Hz give 10001 ms.
// The frequency must not be 0.
std::int64_t duration_ms(std::uint64_t frames, std::uint64_t frequency) {
    return std::int64_t((frames * 1000 + frequency - 1) / frequency);
}

// Needs a layout that read_layout accepted, for only then is the format certain to be there.
std::string check_format(const Layout& layout) {
    const Format& f = *layout.format;
    if (!known_encoding(f.encoding)) {
        char tag[8];
        SDL_snprintf(tag, sizeof tag, "0x%04X", unsigned(f.encoding));
        return std::string("unsupported encoding (format tag ") + tag + ")";
    }
    if (f.channels == 0 || f.channels > 8) {
        return std::to_string(f.channels) + " channels";
    }
    if (f.frequency == 0 || f.frequency > 384'000) {
        return "a sample rate of " + std::to_string(f.frequency) + " Hz";
    }
    if (f.block_align == 0 || f.bits == 0) {
        return "a sample size of 0";
    }
    // Uncompressed data tells its length before it is decoded; compressed
    // data is measured once it is.
    const bool plain = f.encoding == pcm || f.encoding == ieee_float || f.encoding == a_law ||
                       f.encoding == mu_law;
    if (plain) {
        const std::int64_t ms = duration_ms(layout.data_bytes / f.block_align, f.frequency);
        if (ms > max_wave_milliseconds) {
            return too_long(ms);
        }
    }
    return {};
}

struct WavFree {
    void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

DecodedWave refuse(std::string reason) {
    return DecodedWave{std::nullopt, std::move(reason)};
}

}  // namespace

std::size_t Wave::frame_bytes() const {
    return std::size_t(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
}

// A frame cut short at the end is not counted.
std::int64_t Wave::milliseconds() const {
    const std::size_t frame = frame_bytes();
    if (frame == 0 || frequency <= 0) {
        return 0;
    }
    return duration_ms(samples.size() / frame, std::uint64_t(frequency));
}

DecodedWave decode_wave(std::span<const unsigned char> bytes) {
    if (bytes.size() > max_wave_file_bytes) {
        return refuse("larger than " + std::to_string(max_wave_file_bytes) + " bytes");
    }
    Layout layout;
    if (std::string reason = read_layout(bytes, layout); !reason.empty()) {
        return refuse(std::move(reason));
    }
    if (std::string reason = check_format(layout); !reason.empty()) {
        return refuse(std::move(reason));
    }
    SDL_AudioSpec audio{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL close the source itself, even when loading fails.
    if (source == nullptr || SDL_LoadWAV_RW(source, 1, &audio, &buffer, &length) == nullptr) {
        return refuse(std::string("cannot be decoded: ") + SDL_GetError());
    }
    // Owned before anything is copied, so that the refusals below, or a failed allocation, still
    // free SDL's buffer.
    const std::unique_ptr<Uint8, WavFree> owned(buffer);
    Wave wave;
    wave.frequency = audio.freq;
    wave.format = audio.format;
    wave.channels = audio.channels;
    wave.samples.assign(buffer, buffer + length);
    // Must come before the length check: without a usable format, milliseconds() gives 0, which
    // would pass as short.
    if (wave.frame_bytes() == 0 || wave.frequency <= 0) {
        return refuse("cannot be decoded: no usable sample format");
    }
    if (const std::int64_t ms = wave.milliseconds(); ms > max_wave_milliseconds) {
        return refuse(too_long(ms));
    }
    return DecodedWave{std::move(wave), {}};
}

}  // namespace sdl
