#pragma once
// A recorded run watched in the page: its frames on the canvas with the
// questions open over them, its sounds, and its time passing in real time;
// or, fast, as quickly as the page can, showing a frame now and then. It
// notes each checked point (the state line and the frame's hash) and the
// state the run ended in. A file dropped onto the page stops it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/gdi/damage.h"
#include "platform/gdi/gdi.h"
#include "platform/loop/watcher.h"

namespace web {

class ReplayView final : public loop::Watcher {
  public:
    struct Point {
        std::string state;
        std::string frame;  // its hash
    };

    // The largest desktop the page replays: the run keeps some 13 bytes a
    // pixel (its bitmaps, the frame, the canvas's copy), so this one takes
    // about 220 MB, within what a browser gives a tab even on a phone; the
    // sim's own limit (16384 x 16384) would need 3.5 GB, more than a page's
    // memory can hold at all.
    static constexpr std::uint64_t max_pixels = 4096 * 4096;

    explicit ReplayView(bool fast) : fast_(fast) {}

    bool wait_until(std::uint64_t ms) override;
    void show(loop::Picture& picture, const std::vector<loop::Question*>& questions,
              bool painted) override;
    void play_sound(std::string_view file) override;
    void ended() override { picture_ = nullptr; }
    bool restarting() override { return false; }
    void checked(std::string_view state_line) override;
    void finished(std::string_view state_line) override;
    std::uint64_t max_desktop_pixels() const override { return max_pixels; }

    const std::vector<Point>& points() const { return points_; }
    const std::string& final_state() const { return final_state_; }
    // Real milliseconds from the first wait to the end.
    double real_ms() const;

  private:
    // Boxes this close go to the canvas as one, and at most this many, as
    // in play.
    static constexpr int present_limit = 64;
    static constexpr int present_near = 256;

    bool keep_going();
    void present();
    void compose(gdi::Bitmap& frame);

    bool fast_;
    std::optional<double> start_ms_;
    double end_ms_ = 0;
    double presented_ms_ = -1e9;
    double yielded_ms_ = 0;
    double woke_ms_ = 0;
    int presents_ = 0;                  // since the page's count of busy time last had them
    loop::Picture* picture_ = nullptr;  // the run's, until ended()
    std::vector<loop::Question*> questions_;
    gdi::Bitmap screen_;  // what the canvas shows
    std::vector<std::uint32_t> rgba_;
    gdi::Damage changed_{1024};
    bool dialogs_shown_ = false;
    dialog::DialogFonts fonts_;
    std::vector<Point> points_;
    std::string final_state_;
    bool stopped_ = false;
};

}  // namespace web
