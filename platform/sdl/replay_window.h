#pragma once
// A window to watch a recorded session in. It shows the frames the replay
// paints, with the questions open over it, plays its sounds, and lets the
// replay's time pass in real time at the speed the player steers it to:
// SPACE pauses and resumes, RIGHT and LEFT (or + and -) double and halve
// the speed between 1/4x and 64x, `.` plays one paint on while paused, HOME
// starts the replay again, and ESC or the close box stop it. The title says
// where the replay stands, how long it is and at what speed it plays.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/files/builtin_files.h"
#include "platform/gdi/gdi.h"
#include "platform/loop/question.h"
#include "platform/loop/replay_pace.h"
#include "platform/loop/watcher.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/sound_bank.h"
#include "platform/sdl/video.h"

namespace sdl {

class ReplayWindow final : public loop::Watcher {
  public:
    ReplayWindow(files::BuiltinFiles builtin, std::string_view title, std::uint64_t length_ms)
        : builtin_(builtin), title_(title), length_ms_(length_ms) {}
    ~ReplayWindow();
    ReplayWindow(const ReplayWindow&) = delete;
    ReplayWindow& operator=(const ReplayWindow&) = delete;

    // False, said on standard error, when no window can be opened.
    bool open();
    bool wait_until(std::uint64_t ms) override;
    void show(loop::Picture& picture, const std::vector<loop::Question*>& questions,
              bool painted) override;
    void play_sound(std::string_view file) override;
    void ended() override;
    bool restarting() override;

  private:
    // What the player's input asks of the run.
    enum class Steer { go_on, stop, restart };

    // False when the event ends the run.
    bool take(const SDL_Event& event);
    Steer handle(const SDL_Event& event);
    Steer key(const SDL_KeyboardEvent& press);
    void present();
    void present_if_due();
    void retitle();

    files::BuiltinFiles builtin_;
    std::string title_;
    std::uint64_t length_ms_;
    bool video_ = false;
    WindowPointer window_;
    std::optional<Screen> screen_;
    std::unique_ptr<AudioDevice> audio_;
    std::optional<SoundBank> sounds_;
    dialog::DialogFonts fonts_;

    loop::ReplayPace pace_;
    bool restart_ = false;
    // The run's, while it lasts.
    loop::Picture* picture_ = nullptr;
    std::vector<loop::Question*> questions_;
    bool shown_ = false;
    bool fresh_ = false;  // the run showed something not yet presented
    std::int64_t presented_ns_ = 0;
    std::string shown_title_;
};

}  // namespace sdl
