#pragma once
// The one audio output of the program. A new sound cuts off the one that
// plays at once: the device's callback switches to it in its next buffer,
// and the caller never waits for the device.
#include <SDL_audio.h>

#include <cstddef>
#include <iosfwd>
#include <memory>

#include "platform/sdl/sound_bank.h"

namespace sdl {

class AudioDevice {
  public:
    // Opens the default output; none (told once on `report`) when there is
    // no device, and the program goes on silent.
    static std::unique_ptr<AudioDevice> open(std::ostream& report);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const SDL_AudioSpec& format() const { return obtained_; }
    // Starts `samples`, in the device's format, from their beginning.
    void play(std::shared_ptr<const Samples> samples);

  private:
    AudioDevice() = default;
    static void SDLCALL fill(void* self, Uint8* stream, int length);

    bool subsystem_ = false;
    SDL_AudioDeviceID id_ = 0;
    SDL_AudioSpec obtained_{};
    // Owned by the callback's side while the device is unlocked.
    std::shared_ptr<const Samples> playing_;
    std::size_t position_ = 0;
};

}  // namespace sdl
