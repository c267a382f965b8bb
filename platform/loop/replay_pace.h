#pragma once
// How a watched replay's virtual time goes by in real time, as the player
// steers it: at a speed from 1/4x to 64x, paused, or one paint at a time.
// Playing faster only waits less between the run's moments; every message
// of the run is still delivered, so the run ends the same at any speed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace loop {

class ReplayPace {
  public:
    // Speeds are powers of two: 2^-2 (1/4x) to 2^6 (64x).
    static constexpr int slowest = -2;
    static constexpr int fastest = 6;

    // Real times are the watcher's clock in nanoseconds. The run's virtual
    // time is about to reach `virtual_ms`: when that is due in real time;
    // none while paused.
    std::optional<std::int64_t> due(std::uint64_t virtual_ms, std::int64_t now_ns);
    // The run's virtual time has reached `virtual_ms`.
    void reached(std::uint64_t virtual_ms) { reached_ = virtual_ms; }

    // The player's steering, each at real time `now_ns`.
    void faster(std::int64_t now_ns) { set_speed(speed_ + 1, now_ns); }
    void slower(std::int64_t now_ns) { set_speed(speed_ - 1, now_ns); }
    void toggle_pause(std::int64_t now_ns);
    // While paused: let the run go on at once as far as its next paint.
    void step();
    // A paint has been shown: a step ends there.
    void painted() { stepping_ = false; }
    // The run starts again from its beginning, at the same speed, paused or not.
    void restart();

    bool paused() const { return paused_ && !stepping_; }
    bool stepping() const { return stepping_; }
    int speed() const { return speed_; }
    std::uint64_t time_ms() const { return reached_; }

  private:
    void set_speed(int speed, std::int64_t now_ns);
    // Where virtual time stands at real time `now_ns`, never behind what
    // the run has reached.
    std::uint64_t position(std::int64_t now_ns) const;
    void anchor(std::uint64_t virtual_ms, std::int64_t now_ns);

    int speed_ = 0;
    bool paused_ = false;
    bool stepping_ = false;
    std::uint64_t reached_ = 0;
    // Virtual time stood at `virtual_anchor_` at real time `real_anchor_`
    // (while paused, it stands there still). Anchored when the run's time
    // first passes.
    bool started_ = false;
    std::uint64_t virtual_anchor_ = 0;
    std::int64_t real_anchor_ = 0;
};

// "1/4x", "1x", "64x".
std::string speed_text(int speed);
// "0:42", "1:02:03".
std::string clock_text(std::uint64_t ms);
// Where a replay stands: "0:42 / 10:31  2x", its time, its length and its
// speed.
std::string replay_position(const ReplayPace& pace, std::uint64_t length_ms);
// What the window's title says while a replay plays: `name`, the replay's
// position, and whether it is paused.
std::string replay_title(std::string_view name, const ReplayPace& pace, std::uint64_t length_ms);

}  // namespace loop
