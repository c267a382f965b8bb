// Rendering sound recipes, in integers only.
#include <algorithm>
#include <cstdlib>

#include "tools/assets/byte_writer.h"
#include "tools/assets/sound.h"

namespace assetgen {

namespace {

constexpr std::int64_t fade_in_ms = 2;
constexpr std::int64_t fade_out_ms = 10;
constexpr std::int64_t full_scale = 32767;

std::int64_t ms_to_samples(std::int64_t ms, std::int64_t rate) {
    return ms * rate / 1000;
}

// A breakpoint line in samples, with its values scaled by 1000 so that a
// sweep moves in steps far finer than the units it is written in.
class Curve {
  public:
    Curve(const std::vector<Point>& points, std::int64_t rate) {
        for (const auto& p : points) {
            knots_.push_back({ms_to_samples(p.ms, rate), p.value * 1000});
        }
    }
    bool empty() const { return knots_.empty(); }
    std::int64_t end() const { return knots_.back().sample; }

    std::int64_t at(std::int64_t n) const {
        for (std::size_t i = 0; i + 1 < knots_.size(); ++i) {
            const Knot& a = knots_[i];
            const Knot& b = knots_[i + 1];
            if (n >= a.sample && n < b.sample) {
                return a.value + (b.value - a.value) * (n - a.sample) / (b.sample - a.sample);
            }
        }
        return knots_.back().value;
    }

  private:
    struct Knot {
        std::int64_t sample, value;
    };
    std::vector<Knot> knots_;
};

// A phase step for a frequency in thousandths of a hertz.
std::uint32_t phase_step(std::int64_t millihertz, std::int64_t rate) {
    return static_cast<std::uint32_t>((std::uint64_t(millihertz) << 32) /
                                      std::uint64_t(rate * 1000));
}

// Marsaglia's xorshift: tiny, fixed, the same everywhere.
std::uint32_t next_random(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

std::int32_t random_sample(std::uint32_t& state) {
    return static_cast<std::int32_t>(next_random(state) >> 16) - 32768;
}

std::int32_t oscillator(Waveform waveform, std::uint32_t phase, std::int64_t duty) {
    switch (waveform) {
        case Waveform::sine:
            return sine_q15(phase);
        case Waveform::square:
            // The two levels are weighted so that a narrow pulse still
            // averages to zero and puts no offset into the mix.
            return phase < std::uint32_t((std::uint64_t(duty) << 32) / 100)
                       ? static_cast<std::int32_t>(65534 * (100 - duty) / 100)
                       : static_cast<std::int32_t>(-65534 * duty / 100);
        case Waveform::triangle: {
            std::int32_t q = static_cast<std::int32_t>(phase >> 15);
            return q < 65536 ? q - 32768 : 98303 - q;
        }
        case Waveform::saw:
            return static_cast<std::int32_t>(phase >> 16) - 32768;
        case Waveform::noise:
            break;
    }
    return 0;
}

// Two one-pole low-pass stages; the state keeps 8 bits below a sample's
// resolution so that low cutoffs still move smoothly.
class Lowpass {
  public:
    std::int32_t step(std::int32_t x, std::int64_t cutoff_millihertz, std::int64_t rate) {
        std::int64_t w = cutoff_millihertz * 6283 / 1000;  // 2 pi f
        std::int64_t a = w * 65536 / (rate * 1000 + w);
        first_ += ((std::int64_t(x) * 256 - first_) * a) / 65536;
        second_ += ((first_ - second_) * a) / 65536;
        return static_cast<std::int32_t>(second_ / 256);
    }

  private:
    std::int64_t first_ = 0, second_ = 0;
};

class Voice {
  public:
    Voice(const Layer& layer, std::int64_t rate)
        : layer_(layer),
          rate_(rate),
          pitch_(layer.pitch, rate),
          lowpass_(layer.lowpass, rate),
          envelope_(layer.envelope, rate),
          noise_state_(layer.seed),
          held_noise_(random_sample(noise_state_)) {}

    std::int64_t length() const { return envelope_.end(); }

    // The layer's n-th sample, in units of 1/32768 times percent times 1000.
    std::int64_t sample(std::int64_t n) {
        std::int32_t v = wave(n);
        if (!lowpass_.empty()) {
            v = filter_.step(v, lowpass_.at(n), rate_);
        }
        return std::int64_t(v) * level(n);
    }

  private:
    std::int32_t wave(std::int64_t n) {
        if (pitch_.empty()) {
            return random_sample(noise_state_);
        }
        std::uint32_t step = phase_step(frequency(n), rate_);
        std::uint32_t phase = phase_;
        phase_ += step;
        if (layer_.waveform != Waveform::noise) {
            return oscillator(layer_.waveform, phase, layer_.duty);
        }
        if (phase_ < phase) {  // a cycle has passed: draw the next value to hold
            held_noise_ = random_sample(noise_state_);
        }
        return held_noise_;
    }

    std::int64_t frequency(std::int64_t n) {
        std::int64_t f = pitch_.at(n);
        if (layer_.wobble_depth > 0) {
            f += f * layer_.wobble_depth * sine_q15(wobble_phase_) / (100 * 32768);
            wobble_phase_ += phase_step(layer_.wobble_rate * 1000, rate_);
        }
        return std::max<std::int64_t>(f, 0);
    }

    std::int64_t level(std::int64_t n) {
        std::int64_t amp = envelope_.at(n) * layer_.gain / 100;
        if (layer_.tremolo_depth > 0) {
            std::int64_t dip = layer_.tremolo_depth * (32767 - sine_q15(tremolo_phase_)) / 200;
            amp = amp * (32768 - dip) / 32768;
            tremolo_phase_ += phase_step(layer_.tremolo_rate * 1000, rate_);
        }
        return amp;
    }

    const Layer& layer_;
    std::int64_t rate_;
    Curve pitch_, lowpass_, envelope_;
    Lowpass filter_;
    std::uint32_t phase_ = 0, wobble_phase_ = 0, tremolo_phase_ = 0;
    std::uint32_t noise_state_;
    std::int32_t held_noise_;
};

std::vector<std::int64_t> mix(const Recipe& recipe) {
    std::vector<std::int64_t> sum;
    for (const auto& layer : recipe.layers) {
        Voice voice(layer, recipe.rate);
        std::int64_t start = ms_to_samples(layer.at_ms, recipe.rate);
        std::int64_t end = start + voice.length();
        if (std::int64_t(sum.size()) < end) {
            sum.resize(std::size_t(end), 0);
        }
        for (std::int64_t n = 0; n < voice.length(); ++n) {
            sum[std::size_t(start + n)] += voice.sample(n);
        }
    }
    return sum;
}

// Rounds half away from zero, the same for both signs.
std::int64_t scale(std::int64_t v, std::int64_t num, std::int64_t den) {
    std::int64_t twice = 2 * v * num;
    return (twice + (twice < 0 ? -den : den)) / (2 * den);
}

void fade(std::vector<std::int16_t>& samples, std::int64_t rate) {
    std::int64_t n = std::int64_t(samples.size());
    std::int64_t in = std::min(ms_to_samples(fade_in_ms, rate), n);
    std::int64_t out = std::min(ms_to_samples(fade_out_ms, rate), n);
    for (std::int64_t i = 0; i < in; ++i) {
        auto& s = samples[std::size_t(i)];
        s = static_cast<std::int16_t>(s * i / in);
    }
    for (std::int64_t j = 0; j < out; ++j) {
        auto& s = samples[std::size_t(n - 1 - j)];
        s = static_cast<std::int16_t>(s * j / out);
    }
}

}  // namespace

std::int32_t sine_q15(std::uint32_t phase) {
    // A parabola through the half-wave, then Bhaskara-style correction of its
    // shape; x runs from -1 to 1 (in units of 1/32768) over one turn.
    std::int64_t x = static_cast<std::int32_t>(phase) / 65536;
    std::int64_t y = 4 * x * (32768 - std::abs(x)) / 32768;
    y += 7373 * (y * std::abs(y) / 32768 - y) / 32768;  // 0.225
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(y, -full_scale, full_scale));
}

std::vector<std::int16_t> render(const Recipe& recipe) {
    std::vector<std::int64_t> sum = mix(recipe);
    std::int64_t loudest = 0;
    for (auto v : sum) {
        loudest = std::max(loudest, std::abs(v));
    }
    std::int64_t target = full_scale * recipe.peak / 100;
    std::vector<std::int16_t> samples(sum.size(), 0);
    if (loudest > 0) {
        for (std::size_t i = 0; i < sum.size(); ++i) {
            samples[i] = static_cast<std::int16_t>(scale(sum[i], target, loudest));
        }
    }
    fade(samples, recipe.rate);
    return samples;
}

std::vector<std::uint8_t> encode_wav(const std::vector<std::int16_t>& samples, std::int64_t rate) {
    const std::uint32_t data_bytes = std::uint32_t(samples.size() * 2);
    ByteWriter out;
    out.text("RIFF");
    out.u32(36 + data_bytes);
    out.text("WAVE");
    out.text("fmt ");
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(1);  // mono
    out.u32(std::uint32_t(rate));
    out.u32(std::uint32_t(rate * 2));  // bytes per second
    out.u16(2);                        // bytes per frame
    out.u16(16);                       // bits per sample
    out.text("data");
    out.u32(data_bytes);
    for (auto s : samples) {
        out.i16(s);
    }
    return out.take();
}

}  // namespace assetgen
