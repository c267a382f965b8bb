#pragma once
// What a gamepad's controls mean, as keys, and the one keyboard that every
// pad together makes of them: a key is held while any control of any pad
// holds it, and the last key a pad pressed repeats as a keyboard's
// auto-repeat does. Every host with pads (SDL's game controllers, the
// page's Gamepad API) turns them into keys here: a pad is a number, its
// controls are named as below, and its sticks and trigger are SDL's scale.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/loop/question.h"

namespace loop {

enum class PadControl : std::uint8_t {
    dpad_up,
    dpad_down,
    dpad_left,
    dpad_right,
    stick_up,  // the left stick
    stick_down,
    stick_left,
    stick_right,
    a,
    b,
    start,
    back,
    trigger,  // the right one
};

// A stick's axis, or the trigger, as a number from -32768 to 32767 (the
// trigger from 0): down and right are positive.
enum class PadAxis : std::uint8_t { stick_x, stick_y, trigger };

// Where a pad's keys go now, which decides what some of its controls give.
struct PadScene {
    bool question = false;     // a question is open: its buttons take the keys
    std::uint32_t no_key = 0;  // the key of its No button, in the player's words
    bool title = false;        // the program shows its title screen
};

// The scene of a loop with these questions open (the innermost last),
// `title` while the program shows its title screen.
PadScene pad_scene(const std::vector<Question*>& questions, bool title);

// The key that a control gives as it goes down; 0 for none.
std::uint32_t pad_key(PadControl control, PadScene scene);

// A stick's direction, or a trigger, as a button: down past the dead zone,
// a quarter of its travel, and once down it stays so until it comes back a
// little inside, so that a thumb resting at the edge does not press and
// release by turns.
constexpr int pad_dead_zone = 8192;
constexpr int pad_hysteresis = 1024;
bool past_dead_zone(bool was_down, int value);

// What the pads need of the host: the keys they make go there.
class PadHost {
  public:
    virtual ~PadHost() = default;
    virtual void pad_press(std::uint32_t vk) = 0;    // held, with a key-down
    virtual void pad_repeat(std::uint32_t vk) = 0;   // one more key-down
    virtual void pad_release(std::uint32_t vk) = 0;  // no pad holds it any more
    virtual PadScene pad_scene() = 0;
};

class PadKeyboard {
  public:
    // A desktop keyboard's usual auto-repeat: half a second, then about 30
    // a second.
    static constexpr std::uint64_t repeat_delay_ms = 500;
    static constexpr std::uint64_t repeat_interval_ms = 33;

    explicit PadKeyboard(PadHost& host) : host_(host) {}

    // A control went down or up; one already so changes nothing.
    void press(int pad, PadControl control, std::uint64_t now_ms);
    void release(int pad, PadControl control);
    void set(int pad, PadControl control, bool down, std::uint64_t now_ms);
    // An axis moved: each of its directions goes down or up past the dead zone.
    void axis(int pad, PadAxis axis, int value, std::uint64_t now_ms);
    // A pad went away: what it held is let go.
    void release_pad(int pad);
    // The window lost the keyboard, and the host let go of every key: the
    // pads hold nothing until a control goes down again.
    void forget();

    bool down(int pad, PadControl control) const;
    bool holds(std::uint32_t vk) const;

    // The next repeat's time, while a key repeats.
    std::optional<std::uint64_t> next_repeat() const;
    // The repeat due by now, if any: one, however late, as a timer fires.
    void repeat(std::uint64_t now_ms);

  private:
    struct Held {
        int pad;
        PadControl control;
        std::uint32_t vk;  // what it pressed, so that it lets go of the same
    };
    struct Repeat {
        int pad;
        PadControl control;
        std::uint32_t vk;
        std::uint64_t due_ms;
    };

    PadHost& host_;
    std::vector<Held> held_;
    std::optional<Repeat> repeat_;
};

}  // namespace loop
