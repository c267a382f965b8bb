#include "platform/sdl/sound_bank.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>

#include "platform/base/program_name.h"

namespace sdl {

std::shared_ptr<const Samples> convert(const Wave& wave, const SDL_AudioSpec& device,
                                       std::string& reason) {
    // The converter, rather than an audio stream: the stream's resampler
    // keeps back the tail of a sound.
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, wave.format, Uint8(wave.channels), wave.frequency,
                                         device.format, device.channels, device.freq);
    if (needed < 0) {
        reason = std::string("cannot be converted: ") + SDL_GetError();
        return nullptr;
    }
    auto samples = std::make_shared<Samples>(wave.samples);
    if (needed == 0 || samples->empty()) {
        return samples;
    }
    samples->resize(samples->size() * std::size_t(cvt.len_mult));
    cvt.buf = samples->data();
    cvt.len = int(wave.samples.size());
    if (SDL_ConvertAudio(&cvt) != 0) {
        reason = std::string("cannot be converted: ") + SDL_GetError();
        return nullptr;
    }
    samples->resize(std::size_t(cvt.len_cvt));
    return samples;
}

Wave alert_tone() {
    // A short falling ding, loud enough to be noticed and no longer.
    constexpr int frequency = 22050;
    constexpr int frames = frequency / 5;
    Wave wave;
    wave.frequency = frequency;
    wave.format = AUDIO_S16SYS;
    wave.channels = 1;
    wave.samples.resize(std::size_t(frames) * sizeof(Sint16));
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / frequency;
        const double envelope = 1.0 - double(i) / frames;
        const auto value = Sint16(9000.0 * envelope * std::sin(2 * std::numbers::pi * 880.0 * t));
        SDL_memcpy(wave.samples.data() + std::size_t(i) * sizeof value, &value, sizeof value);
    }
    return wave;
}

SoundBank::SoundBank(files::BuiltinFiles builtin, const SDL_AudioSpec& device, std::ostream& report)
    : builtin_files_(builtin), device_(device), report_(report) {}

// Requests come in the middle of a paint: a file that is as it was when it
// was read is not read again. A stamp the system cannot give is no proof of
// anything, so such a file is read every time.
std::shared_ptr<const Samples> SoundBank::sound(std::string_view name) {
    const files::FileStamp stamp = files::stamp_local_file(name);
    auto known = local_.find(name);
    if (stamp.status != files::StampStatus::present) {
        if (known != local_.end()) {
            local_.erase(known);
        }
        if (stamp.status == files::StampStatus::missing) {
            return none_here(name);
        }
        const auto samples = read(name);
        return samples ? samples : builtin(name);
    }
    if (known == local_.end() || known->second.stamp != stamp) {
        known = local_.insert_or_assign(std::string(name), Entry{stamp, read(name)}).first;
    }
    return known->second.samples ? known->second.samples : builtin(name);
}

std::shared_ptr<const Samples> SoundBank::none_here(std::string_view name) {
    if (!files::find_builtin(builtin_files_, name)) {
        tell(std::string(name) + ": not found, and no built-in copy; " + instead(name));
    }
    return builtin(name);
}

// The file of the working directory, decoded; empty when there is none that
// can be used, which is told.
std::shared_ptr<const Samples> SoundBank::read(std::string_view name) {
    files::LocalFile file = files::read_local_file(name, max_wave_file_bytes);
    switch (file.status) {
        case files::ReadStatus::missing:
            none_here(name);
            return nullptr;
        case files::ReadStatus::ok:
            break;
        case files::ReadStatus::too_large:
        case files::ReadStatus::unreadable:
            tell(std::string(name) + ": " + file.reason + "; " + instead(name));
            return nullptr;
    }
    std::string reason;
    auto samples = decode(file.bytes, reason);
    if (!samples) {
        tell(std::string(name) + ": " + reason + "; " + instead(name));
    }
    return samples;
}

std::string SoundBank::instead(std::string_view name) const {
    return files::find_builtin(builtin_files_, name) ? "the built-in copy plays instead"
                                                     : "an alert tone plays instead";
}

// The built-in copy, or the alert tone where there is none that plays.
std::shared_ptr<const Samples> SoundBank::builtin(std::string_view name) {
    if (auto known = builtin_.find(name); known != builtin_.end()) {
        return known->second;
    }
    std::shared_ptr<const Samples> samples;
    if (auto bytes = files::find_builtin(builtin_files_, name)) {
        std::string reason;
        samples = decode(*bytes, reason);
        if (!samples) {
            tell("the built-in " + std::string(name) + ": " + reason +
                 "; an alert tone plays instead");
        }
    }
    if (!samples) {
        samples = alert();
    }
    builtin_.emplace(std::string(name), samples);
    return samples;
}

std::shared_ptr<const Samples> SoundBank::alert() {
    if (!alert_) {
        std::string reason;
        alert_ = convert(alert_tone(), device_, reason);
        if (!alert_) {
            alert_ = std::make_shared<const Samples>();
        }
    }
    return alert_;
}

std::shared_ptr<const Samples> SoundBank::decode(std::span<const unsigned char> bytes,
                                                 std::string& reason) const {
    DecodedWave decoded = decode_wave(bytes);
    if (!decoded.wave) {
        reason = std::move(decoded.reason);
        return nullptr;
    }
    return convert(*decoded.wave, device_, reason);
}

void SoundBank::tell(const std::string& line) {
    if (told_.insert(line).second) {
        report_ << platform::program_name() << ": " << line << std::endl;
    }
}

}  // namespace sdl
