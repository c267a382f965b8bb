#pragma once
// What the program asks of the page it runs in (page.js keeps the page's
// side): the canvas, input as it came, sleeping until input or a deadline,
// Web Audio, the page's address and the files beside it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace web {

struct PageEvent {
    enum class Kind {
        none,
        key_down,
        key_up,
        blur,
        pointer_down,
        pointer_up,
        dropped,
        pad_button,  // `pad`'s button `control` (the standard mapping's number) went `down`
        pad_axis,    // `pad`'s axis `control` (0, 1 the left stick, 2 the trigger) is at `value`
        pad_gone,    // `pad` was pulled out
        touch_down,  // a touch control, as the pad control `control` (loop::PadControl)
        touch_up,
        answer,      // a touch button of the open question: 0 yes, 1 no, going `down` or up
        play_again,  // the page's "Play again"
        hidden,      // the page went out of sight (another tab, minimised)
    };
    Kind kind = Kind::none;
    std::string code;  // KeyboardEvent.code, for keys
    bool repeat = false;
    bool alt = false;
    bool ctrl = false;
    bool touch = false;  // a pointer that is a finger or a pen
    bool down = false;
    int x = 0;  // frame pixels, for the pointer
    int y = 0;
    int pad = 0;
    int control = 0;
    int value = 0;  // an axis's, from -32768 to 32767
};

// The size of the page's area in frame pixels, taken once: the desktop.
void open_canvas(int& width, int& height);
// The canvas holds `width` x `height` frame pixels, scaled by whole pixels.
void size_canvas(int width, int height);
// Puts the box (x, y, w, h) of `rgba`, a whole canvas of RGBA bytes, on the canvas.
void put_box(std::span<const std::uint32_t> rgba, int width, int height, int x, int y, int w,
             int h);

// The next input, or none.
PageEvent next_event();
// Sleeps until input comes or `ms` have passed (negative: until input).
void sleep_for(double ms);
// Milliseconds of the page's monotonic clock.
double now_ms();

void add_sound(std::string_view name, std::span<const unsigned char> wave);
void play_sound(std::string_view name);

// Whether the game holds (paused, or held while the page was out of sight),
// for the page and those who drive it: MirvantoPage.paused.
void set_paused(bool paused);
// The language the page asks the next game to speak in: "en", or the
// game's own ("hu").
std::string page_language();
// The touch controls show the open question's two buttons; none without.
void show_question(const std::optional<std::pair<std::string, std::string>>& labels);
// A game begins, or has ended: the page keeps the browser's keys, and asks
// before leaving, only while one runs.
void game_started();
void game_ended();
// Says in the page's words (page.js's table) what `what` names, with `detail`.
void say(std::string_view what, std::string_view detail = {});
// Sets the text of the page's element with that id.
void show_text(std::string_view id, std::string_view text);

// The address's query parameter, when it is there (empty value for a bare one).
std::optional<std::string> query(std::string_view name);
// A file's bytes, as they were (a NUL among them too), in memory of their
// own: a recording may be large, and is read where it lies.
struct Bytes {
    struct Free {
        void operator()(char* p) const;
    };
    std::unique_ptr<char, Free> data;
    std::size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};
// A recording had from somewhere, by its name there; or why it could not be.
struct Fetched {
    std::string name;
    std::optional<Bytes> bytes;
    std::string error;
};
// The largest recording the page reads: larger files are refused before
// they are read whole.
void limit_recordings(std::size_t max_bytes);
// The file of that name beside the page.
Fetched fetch_beside(std::string_view name);
// The recording the address's fragment carries (#rec=...); none without one.
std::optional<Fetched> shared_recording();
// A recording dropped onto the page (or picked, or chosen among the kept
// games) since the last call.
std::optional<Fetched> take_dropped();
bool dropped_waiting();

// What the page does now, for its own parts: whether dropping a file there
// interrupts a game (and so asks first).
enum class Activity { playing, replaying, idle };
void set_activity(Activity activity);

// Text that the page keeps as the session's recording (MirvantoPage.recording),
// and among the kept games once a game has begun in it; once it is whole, the
// page keeps it for good and offers it as a file to save.
void begin_recording();
void append_recording(std::string_view text);
void end_recording();
void offer_recording(std::string_view file_name);

// What the page's main thread spent running the program, for those who
// measure it: busy from a wake to the next sleep.
void count_busy(double ms, int paints);

}  // namespace web
