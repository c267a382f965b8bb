#pragma once
// A window to watch a recorded session in. It shows every frame the replay
// paints, with the questions open over it, plays its sounds, and lets the
// replay's time pass in real time. Of the player's input only ESC and the
// close box count: either stops the replay.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/files/builtin_files.h"
#include "platform/gdi/gdi.h"
#include "platform/loop/question.h"
#include "platform/loop/watcher.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/sound_bank.h"
#include "platform/sdl/video.h"

namespace sdl {

class ReplayWindow final : public loop::Watcher {
  public:
    explicit ReplayWindow(files::BuiltinFiles builtin) : builtin_(builtin) {}
    ~ReplayWindow();
    ReplayWindow(const ReplayWindow&) = delete;
    ReplayWindow& operator=(const ReplayWindow&) = delete;

    // False, said on standard error, when no window can be opened.
    bool open(std::string_view title);
    bool wait_until(std::uint64_t ms) override;
    void show(gdi::Bitmap& frame, const std::vector<loop::Question*>& questions) override;
    void play_sound(std::string_view file) override;

  private:
    bool keep_going(const SDL_Event& event);
    void present();

    files::BuiltinFiles builtin_;
    bool video_ = false;
    WindowPointer window_;
    std::optional<Screen> screen_;
    std::unique_ptr<AudioDevice> audio_;
    std::optional<SoundBank> sounds_;
    dialog::DialogFonts fonts_;

    std::optional<std::uint64_t> start_ms_;
    gdi::Bitmap* frame_ = nullptr;
    std::vector<loop::Question*> questions_;
    bool shown_ = false;
};

}  // namespace sdl
