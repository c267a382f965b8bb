#pragma once
// A window to watch a recorded session in: the game's own window (placed,
// sized and framed as the game's is, with its icon, Alt+Enter fullscreen
// and back). It shows the frames the replay paints, with the questions open
// over it, plays its sounds, and lets the replay's time pass in real time at
// the speed the player steers it to: SPACE pauses and resumes, RIGHT and
// LEFT (or + and -) double and halve the speed between 1/4x and 64x, `.`
// plays one paint on while paused, HOME starts the replay again, and ESC or
// the close box stop it. Over the frames, never in them, a notice says that
// it is a replay, where it stands and at what speed, and fades while nothing
// changes; at the end the last frame stays, with HOME and ESC offered,
// until the player chooses (unless the window is to close at the end). The
// title says where the replay stands too.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/notice.h"
#include "platform/files/builtin_files.h"
#include "platform/gdi/gdi.h"
#include "platform/intl/catalogue.h"
#include "platform/loop/question.h"
#include "platform/loop/replay_pace.h"
#include "platform/loop/watcher.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/sound_bank.h"

namespace sdl {

class ReplayWindow final : public loop::Watcher {
  public:
    // The notice shows whole this long after a change, then fades out over
    // as long again.
    static constexpr std::int64_t notice_ms = 2000;

    ReplayWindow(files::BuiltinFiles builtin, ReplaySetup setup);
    ~ReplayWindow();
    ReplayWindow(const ReplayWindow&) = delete;
    ReplayWindow& operator=(const ReplayWindow&) = delete;

    // False, said on standard error, when no window can be opened.
    bool open();
    bool wait_until(std::uint64_t ms) override;
    void show(loop::Picture& picture, const std::vector<loop::Question*>& questions,
              bool painted) override;
    void play_sound(std::string_view file) override;
    void finished(std::string_view state_line) override;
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
    void renotice();
    int notice_opacity() const;
    void wait_for_choice();

    files::BuiltinFiles builtin_;
    std::string title_;
    std::uint64_t length_ms_;
    std::span<const unsigned char> icon_;
    intl::Catalogue words_;
    bool exit_at_end_;
    bool video_ = false;
    GameWindow window_;
    std::unique_ptr<AudioDevice> audio_;
    std::optional<SoundBank> sounds_;
    dialog::DialogFonts fonts_;
    dialog::Notice notice_{dialog::Notice::Place::bottom_left};

    loop::ReplayPace pace_;
    bool restart_ = false;
    bool stopped_ = false;
    bool at_end_ = false;
    // The run's, while it lasts.
    loop::Picture* picture_ = nullptr;
    std::vector<loop::Question*> questions_;
    bool shown_ = false;
    bool fresh_ = false;  // the run showed something not yet presented
    std::int64_t presented_ns_ = 0;
    std::int64_t changed_ns_ = 0;  // the player last steered, or the notice last changed
    int presented_opacity_ = 0;
    std::string shown_title_;
};

}  // namespace sdl
