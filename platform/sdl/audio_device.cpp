/*
 * Plays one sound at a time through SDL's default output, asking for 16-bit mono at 44100 Hz but
 * taking what the device gives. `play` puts a sound and a zero position in place under the device
 * lock; `fill`, called by SDL on its audio thread, copies onward from there and adds silence. The
 * callback holds a raw pointer to the object, so the device must be closed before the object goes.
 */
#include "platform/sdl/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <ostream>

#include "platform/base/program_name.h"

namespace sdl {

std::unique_ptr<AudioDevice> AudioDevice::open(std::ostream& report) {
    std::unique_ptr<AudioDevice> device(new AudioDevice);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report << platform::program_name() << ": no sound: " << SDL_GetError() << std::endl;
        return nullptr;
    }
    // Set before the device is opened, so that the destructor also shuts the subsystem down when
    // opening fails.
    device->subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // About 12 ms: a shot is heard with the frame that fires it.
    want.samples = 512;
    want.callback = &AudioDevice::fill;
    want.userdata = device.get();
    device->id_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &device->obtained_,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                SDL_AUDIO_ALLOW_FORMAT_CHANGE);
    if (device->id_ == 0) {
        report << platform::program_name() << ": no sound: " << SDL_GetError() << std::endl;
        return nullptr;
    }
    // SDL opens a device paused: without this `fill` would not be called.
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (id_ != 0) {
        SDL_CloseAudioDevice(id_);
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::play(std::shared_ptr<const Samples> samples) {
    // Only two pointers change hands under the lock; the sound cut off is
    // released after it, on this thread.
    SDL_LockAudioDevice(id_);
    playing_.swap(samples);
    // Reset under the same lock as the swap: an old position of 3000 in a new sound of 2000 would
    // make the subtraction in `fill` wrap around.
    position_ = 0;
    SDL_UnlockAudioDevice(id_);
}

void SDLCALL AudioDevice::fill(void* self, Uint8* stream, int length) {
    auto& device = *static_cast<AudioDevice*>(self);
    std::size_t copied = 0;
    if (const Samples* samples = device.playing_.get()) {
        // With 1000 in the sound, 900 played and a `length` of 1024, 100 are copied and 924 filled
        // with silence.
        copied = std::min(std::size_t(length), samples->size() - device.position_);
        SDL_memcpy(stream, samples->data() + device.position_, copied);
        device.position_ += copied;
    }
    SDL_memset(stream + copied, device.obtained_.silence, std::size_t(length) - copied);
}

}  // namespace sdl
