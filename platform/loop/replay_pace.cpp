/*
 * Maps a replay's virtual milliseconds to real nanoseconds, so that a caller can ask when a given
 * moment is due. The mapping is a pair of anchors, one virtual and one real, plus a speed;
 * pausing, resuming and changing speed move the anchors so that the position does not jump. The
 * text functions at the end format position, length and speed for display.
 */
#include "platform/loop/replay_pace.h"

#include <algorithm>
#include <cstdio>

namespace loop {

namespace {

constexpr std::int64_t ns_per_ms = 1'000'000;

// Virtual milliseconds as real nanoseconds at a speed, and back.
std::int64_t real_ns(std::uint64_t virtual_ms, int speed) {
    const auto ns = std::int64_t(virtual_ms) * ns_per_ms;
    // Speed is a power of two: at 2, 1000 ms take 250 ms of real time; at -1 they take 2000.
    return speed >= 0 ? ns >> speed : ns << -speed;
}

std::uint64_t virtual_ms(std::int64_t real_ns, int speed) {
    const std::int64_t ns = speed >= 0 ? real_ns << speed : real_ns >> -speed;
    // A negative span counts as 0, as it would otherwise become a huge unsigned time.
    return std::uint64_t(std::max<std::int64_t>(ns, 0) / ns_per_ms);
}

}  // namespace

std::optional<std::int64_t> ReplayPace::due(std::uint64_t ms, std::int64_t now_ns) {
    if (!started_) {
        started_ = true;
        anchor(reached_, now_ns);
    }
    // Tested before the pause, because step() only takes effect while paused.
    if (stepping_) {
        return now_ns;
    }
    if (paused_) {
        return std::nullopt;
    }
    // A moment before the anchor is due at the anchor itself; the min keeps the unsigned
    // subtraction from wrapping.
    return real_anchor_ + real_ns(ms - std::min(ms, virtual_anchor_), speed_);
}

void ReplayPace::toggle_pause(std::int64_t now_ns) {
    if (paused_) {
        // On from where it stood, as if no time had passed meanwhile.
        anchor(position(now_ns), now_ns);
    } else {
        // Freezes the position while `paused_` is still false, since position() ignores elapsed
        // time once it is set.
        virtual_anchor_ = position(now_ns);
    }
    paused_ = !paused_;
    stepping_ = false;
}

void ReplayPace::step() {
    stepping_ = paused_;
}

void ReplayPace::restart() {
    reached_ = 0;
    virtual_anchor_ = 0;
    // The next due() anchors afresh at 0; pause and speed are kept.
    started_ = false;
    stepping_ = false;
}

void ReplayPace::set_speed(int speed, std::int64_t now_ns) {
    speed = std::clamp(speed, slowest, fastest);
    if (started_ && !paused_) {
        // Time so far is converted at the old speed: after 10 s at 1x, switching to 2x continues
        // from 10 s, not 20.
        anchor(position(now_ns), now_ns);
    }
    speed_ = speed;
}

std::uint64_t ReplayPace::position(std::int64_t now_ns) const {
    std::uint64_t at = virtual_anchor_;
    if (started_ && !paused_) {
        at += virtual_ms(now_ns - real_anchor_, speed_);
    }
    return std::max(at, reached_);
}

void ReplayPace::anchor(std::uint64_t ms, std::int64_t now_ns) {
    virtual_anchor_ = ms;
    real_anchor_ = now_ns;
}

std::string speed_text(int speed) {
    std::string text = speed >= 0 ? "" : "1/";
    // For example, 3 gives "8x" and -2 gives "1/4x".
    text += std::to_string(1 << (speed >= 0 ? speed : -speed));
    text += 'x';
    return text;
}

std::string clock_text(std::uint64_t ms) {
    const std::uint64_t s = ms / 1000;
    char text[32];
    // Hours appear only when needed: 65000 ms is "1:05", 3600000 ms is "1:00:00".
    if (s >= 3600) {
        std::snprintf(text, sizeof text, "%llu:%02u:%02u",
                      static_cast<unsigned long long>(s / 3600), unsigned(s / 60 % 60),
                      unsigned(s % 60));
    } else {
        std::snprintf(text, sizeof text, "%u:%02u", unsigned(s / 60), unsigned(s % 60));
    }
    return text;
}

std::string replay_position(const ReplayPace& pace, std::uint64_t length_ms) {
    std::string text = clock_text(pace.time_ms());
    text += " / ";
    text += clock_text(length_ms);
    text += "  ";
    text += speed_text(pace.speed());
    return text;
}

std::string replay_title(std::string_view name, const ReplayPace& pace, std::uint64_t length_ms) {
    std::string title(name);
    title += "  ";
    title += replay_position(pace, length_ms);
    if (pace.paused()) {
        title += "  paused";
    }
    return title;
}

}  // namespace loop
