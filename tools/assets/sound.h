#pragma once
// A sound recipe: layers of oscillators or noise, each with its own envelope,
// pitch sweep and filter, summed and scaled to a fixed peak.
//
//   rate 22050            samples per second (the default)
//   peak 70               loudest sample, in percent of full scale
//   layer square          sine, square, triangle, saw or noise
//     at 0                start, ms after the sound's start
//     gain 100            percent
//     duty 30             square only: percent of the cycle that is high
//     pitch 0:2400 150:300       Hz at ms after the layer's start; for noise,
//                                how often a new random value is drawn
//     lowpass 0:6000 150:1500    cutoff in Hz, two gentle poles
//     envelope 0:0 3:100 150:0   percent; the last point ends the layer
//     wobble 30 15        vibrato: rate in Hz, depth in percent of the pitch
//     tremolo 20 40       rate in Hz, depth in percent of the level
//     seed 7              noise only: where its random sequence starts
//
// Between points values move in a straight line; after the last point they
// stay. Every step is integer arithmetic, so a recipe gives the same samples
// on every machine.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

enum class Waveform { sine, square, triangle, saw, noise };

struct Point {
    std::int64_t ms = 0;
    std::int64_t value = 0;
};

struct Layer {
    Waveform waveform = Waveform::sine;
    std::int64_t at_ms = 0;
    std::int64_t gain = 100;
    std::int64_t duty = 50;
    std::vector<Point> pitch;
    std::vector<Point> lowpass;
    std::vector<Point> envelope;
    std::int64_t wobble_rate = 0, wobble_depth = 0;
    std::int64_t tremolo_rate = 0, tremolo_depth = 0;
    std::uint32_t seed = 1;
};

struct Recipe {
    std::int64_t rate = 22050;
    std::int64_t peak = 70;
    std::vector<Layer> layers;
};

// The recipe, or nothing with the reason in `error`.
std::optional<Recipe> parse_recipe(std::string_view source, std::string& error);

// The mixed sound, 16-bit mono, with short fades at both ends so that it
// starts and stops without a click.
std::vector<std::int16_t> render(const Recipe& recipe);

// A RIFF WAVE file of 16-bit mono PCM.
std::vector<std::uint8_t> encode_wav(const std::vector<std::int16_t>& samples, std::int64_t rate);

// A sine of the phase (a full turn is 2^32) in units of 1/32768, from integer
// arithmetic alone; within a fraction of a percent of the true sine.
std::int32_t sine_q15(std::uint32_t phase);

}  // namespace assetgen
