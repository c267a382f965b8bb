/*
 * Checks sdl::decode_wave on wave files built in memory by the helpers of wave_builder.h, so no
 * file or sound device is needed. Both tests walk a table of cases: one compares the decoded
 * format, channel count and byte count, the other looks for the reason given when no wave comes
 * back. The cases share no state, and SCOPED_TRACE names the one that failed.
 */
#include "platform/sdl/wave.h"

#include <SDL_audio.h>
#include <gtest/gtest.h>

#include "wave_builder.h"

namespace {

using sdltest::Bytes;
using sdltest::chunk;
using sdltest::fmt_body;
using sdltest::Format;
using sdltest::riff;
using sdltest::wave;

TEST(WaveLoader, DecodesPlainSamples) {
    struct Case {
        const char* what;
        Bytes file;
        std::uint16_t format;
        int channels;
        std::size_t bytes;
    };
    // Sizes are in decoded bytes: 300 stereo frames of 8 bits make 300 * 2 * 1 = 600. 80,000
    // frames at 8000 Hz last exactly 10 s, so the limit itself is still accepted. The 5-byte LIST
    // body is followed by a pad byte, which must be skipped to find the format.
    const Case cases[] = {
        {"16-bit mono", wave({}, 1000), AUDIO_S16LSB, 1, 2000},
        {"8-bit stereo", wave({.channels = 2, .rate = 11025, .bits = 8}, 300), AUDIO_U8, 2, 600},
        {"float", wave({.tag = 3, .bits = 32}, 100), AUDIO_F32LSB, 1, 400},
        // SDL decodes compressed samples into the machine's own byte order.
        {"IMA ADPCM", sdltest::ima_adpcm_wave(22050, 2), AUDIO_S16SYS, 1, 2 * 505 * 2},
        {"extensible PCM", wave({.tag = 0xFFFE, .sub_format = 1}, 100), AUDIO_S16LSB, 1, 200},
        {"exactly ten seconds", wave({.rate = 8000, .bits = 8}, 80'000), AUDIO_U8, 1, 80'000},
        {"an odd chunk before the format",
         riff({chunk("LIST", Bytes(5, 'x')), chunk("fmt ", fmt_body({})),
               chunk("data", Bytes(40, 0))}),
         AUDIO_S16LSB, 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sdl::DecodedWave decoded = sdl::decode_wave(c.file);
        // Must stop the test here, since the checks below dereference the wave.
        ASSERT_TRUE(decoded.wave) << decoded.reason;
        EXPECT_EQ(decoded.wave->format, c.format);
        EXPECT_EQ(decoded.wave->channels, c.channels);
        EXPECT_EQ(decoded.wave->samples.size(), c.bytes);
    }
    EXPECT_EQ(sdl::decode_wave(wave({}, 22050)).wave->milliseconds(), 1000);
}

TEST(WaveLoader, RefusesWhatIsNoUsableSoundEffect) {
    // Declares 1000 bytes of data but holds 10; the RIFF size still matches the real length.
    Bytes cut_short = riff({chunk("fmt ", fmt_body({})), chunk("data", Bytes(10, 0), 1000)});
    Bytes chunk_overrun = riff({chunk("LIST", Bytes(4, 0), 400), chunk("fmt ", fmt_body({}))});
    Bytes block_zero = fmt_body({});
    // Bytes 12 and 13 hold the block size, after tag (2), channels (2), rate (4) and byte rate
    // (4).
    block_zero[12] = block_zero[13] = 0;
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    // 80,800 frames at 8000 Hz give 10.1 s; 175 ADPCM blocks of 505 samples give 88,375, about
    // 11.05 s, told as 11.0. The oversized file is all zeros, so its size must be judged before
    // its header.
    const Case cases[] = {
        {"empty", {}, "too short to be a wave file"},
        {"another RIFF form", riff({}, "AVI "), "not a wave file"},
        {"not RIFF", Bytes(64, 'x'), "not a wave file"},
        {"no chunks", riff({}), "no format chunk"},
        {"no data", riff({chunk("fmt ", fmt_body({}))}), "no sound data"},
        {"data first", riff({chunk("data", Bytes(4, 0)), chunk("fmt ", fmt_body({}))}),
         "the sound data comes before its format"},
        {"short format", riff({chunk("fmt ", Bytes(14, 1)), chunk("data", Bytes(4, 0))}),
         "the format chunk is too short"},
        {"data cut short", cut_short, "the sound data is cut short"},
        {"chunk overrun", chunk_overrun, "a chunk runs past the end of the file"},
        {"MP3 inside", wave({.tag = 0x55}, 10), "unsupported encoding (format tag 0x0055)"},
        {"no channels", wave({.channels = 0}, 10), "0 channels"},
        {"nine channels", wave({.channels = 9}, 10), "9 channels"},
        {"no rate", wave({.rate = 0}, 10), "a sample rate of 0 Hz"},
        {"block size 0", riff({chunk("fmt ", block_zero), chunk("data", Bytes(4, 0))}),
         "a sample size of 0"},
        {"too long", wave({.rate = 8000, .bits = 8}, 80'800), "plays for 10.1 s, longer than 10 s"},
        {"too long, extensible", wave({.tag = 0xFFFE, .rate = 8000, .sub_format = 1}, 88'000),
         "plays for 11.0 s"},
        {"too long, compressed", sdltest::ima_adpcm_wave(8000, 175), "plays for 11.0 s"},
        {"12-bit samples", wave({.bits = 12}, 10), "cannot be decoded"},
        {"too large", Bytes(sdl::max_wave_file_bytes + 1, 0), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sdl::DecodedWave decoded = sdl::decode_wave(c.file);
        EXPECT_FALSE(decoded.wave);
        // A part of the reason is enough, so a case can leave out wording that may vary.
        EXPECT_NE(decoded.reason.find(c.reason), std::string::npos) << decoded.reason;
    }
}

}  // namespace
