#pragma once
// A host that only paints: the window's context over a bitmap of the field's
// size. Enough for the frame pass, which asks nothing else of the platform
// that has any effect here.
#include "platform/host/host.h"

class PaintOnlyHost final : public platform::WindowRequests {
  public:
    PaintOnlyHost(int width, int height) : window_(gdi::Bitmap::color(width, height)) {
        dc_.select(&window_);
    }
    const gdi::Bitmap& window() const { return window_; }

    void set_timer(std::uint32_t, std::uint32_t) override {}
    void kill_timer(std::uint32_t) override {}
    void invalidate_window() override {}
    bool async_key_state(std::uint32_t) override { return false; }
    platform::Rect window_rect() override { return {0, 0, window_.width(), window_.height()}; }
    platform::Answer message_box(std::string_view, std::string_view) override {
        return platform::Answer::failed;
    }
    void play_sound(std::string_view) override {}
    void destroy_window() override {}

    // The window keeps what was painted, from the second paint on.
    platform::PaintTarget begin_paint() override {
        const bool held = painted_;
        painted_ = true;
        return {dc_, held};
    }
    void end_paint() override {}
    long default_window_procedure(const platform::Message&) override { return 0; }
    void post_quit_message(int) override {}
    std::int64_t time_seconds() override { return 1; }
    // The game's own words.
    std::string_view translate(std::string_view original) const override { return original; }

  private:
    gdi::Bitmap window_;
    gdi::Context dc_;
    bool painted_ = false;
};
