/*
 * Gives painting code a drawing context whose output lands in a bitmap that can be read back pixel
 * by pixel. begin_paint() hands out the one context the constructor tied to that bitmap, and
 * ablak() shows the result. Nothing here clears the bitmap between paints, so earlier drawing
 * stays until it is painted over. The remaining calls do nothing or give a fixed answer.
 */
#pragma once
// A host that only paints: the window's context over a bitmap of the field's
// size. Enough for the frame pass, which asks nothing else of the platform.
#include "platform/host.h"

class Festohely final : public platform::Host {
  public:
    Festohely(int szel, int mag) : szel_(szel), mag_(mag), ablak_(gdi::Bitmap::color(szel, mag)) {
        dc_.select(&ablak_);
    }
    const gdi::Bitmap& ablak() const { return ablak_; }

    bool register_window_class(const platform::WindowClass&) override { return true; }
    platform::Rect desktop_rect() override { return {0, 0, szel_, mag_}; }
    void create_window(const platform::WindowSpec&, platform::WindowProcedure) override {}
    void show_window() override {}
    // False from the first call, so a loop that runs while messages come ends at once.
    bool get_message(platform::Message&) override { return false; }
    void dispatch_message(const platform::Message&) override {}
    long default_window_procedure(const platform::Message&) override { return 0; }
    void destroy_window() override {}
    void post_quit_message(int) override {}
    int quit_code() const override { return 0; }
    void set_timer(std::uint32_t, std::uint32_t) override {}
    void kill_timer(std::uint32_t) override {}
    void invalidate_window() override {}
    gdi::Context& begin_paint() override { return dc_; }
    void end_paint() override {}
    bool async_key_state(std::uint32_t) override { return false; }
    platform::Rect window_rect() override { return {0, 0, szel_, mag_}; }
    platform::Answer message_box(std::string_view, std::string_view) override {
        return platform::Answer::failed;
    }
    void play_sound(std::string_view) override {}
    std::int64_t time_seconds() override { return 1; }

  private:
    int szel_;
    int mag_;
    // Declared before dc_, so it is destroyed after the context that has it selected.
    gdi::Bitmap ablak_;
    gdi::Context dc_;
};
