/*
 * Joins the program to the JavaScript of the page around it. The functions in namespace `web` turn
 * C++ strings, spans and enums into plain pointers and numbers, and the EM_JS bodies above them
 * pass these to the page's objects or write results back into the program's memory. Input is
 * pulled: the page queues events, `next_event` takes them singly, and `sleep_for` suspends the
 * program until more come. Text and files handed back to C++ are owned by the receiver, which
 * releases them with `free`.
 */
#include "platform/web/page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// allocateUTF8 takes its memory from malloc, so it has to go back through `free`, not `delete`.
struct Free {
    void operator()(char* p) const { std::free(p); }
};
using Owned = std::unique_ptr<char, Free>;

// Copies the text and releases the original. Null becomes an empty string, so a caller that must
// tell the two apart tests the pointer first, as `query` does.
std::string take(char* text) {
    const Owned owned(text);
    return owned ? std::string(owned.get()) : std::string();
}

// clang-format off
EM_JS(void, js_open_canvas, (int* size), {
    var area = MirvantoPage.openCanvas();
    HEAP32[size >> 2] = area[0];
    HEAP32[(size >> 2) + 1] = area[1];
});

EM_JS(void, js_size_canvas, (int width, int height), {
    MirvantoPage.sizeCanvas(width, height);
});

EM_JS(void, js_put, (const void* pixels, int width, int height, int x, int y, int w, int h), {
    MirvantoPage.put(HEAPU8, pixels, width, height, x, y, w, h);
});

// Kind, then the code as text; the flags, the place and the pad's numbers
// in `numbers`.
EM_JS(char*, js_next_event, (int* numbers), {
    var e = MirvantoPage.events.shift();
    if (!e) {
        // Only the kind is written here, 0 being `Kind::none`; the other six numbers stay as the
        // caller set them.
        HEAP32[numbers >> 2] = 0;
        return 0;
    }
    var at = numbers >> 2;
    HEAP32[at] = e.kind;
    HEAP32[at + 1] = (e.repeat ? 1 : 0) | (e.alt ? 2 : 0) | (e.ctrl ? 4 : 0) |
                     (e.touch ? 8 : 0) | (e.down ? 16 : 0);
    HEAP32[at + 2] = e.x || 0;
    HEAP32[at + 3] = e.y || 0;
    HEAP32[at + 4] = e.pad || 0;
    HEAP32[at + 5] = e.control || 0;
    HEAP32[at + 6] = e.value || 0;
    return e.code ? allocateUTF8(e.code) : 0;
});

EM_JS(void, js_set_paused, (int paused), {
    MirvantoPage.paused = paused !== 0;
});

EM_ASYNC_JS(void, js_sleep, (double ms), {
    if (MirvantoPage.events.length > 0) {
        // An event queued before the sleep began has nothing left to call `wake` for it, so
        // waiting here could hold it until the deadline, or for good when there is none.
        return;
    }
    await new Promise(function (resolve) {
        // A negative `ms` sets no timer, leaving `wake` as the only way out. Zero still sets one,
        // so the browser gets a turn before the program goes on.
        var timer = ms >= 0 ? setTimeout(resolve, ms) : null;
        MirvantoPage.wake = function () {
            if (timer !== null) {
                clearTimeout(timer);
            }
            resolve();
        };
    });
    MirvantoPage.wake = null;
});

EM_JS(double, js_now, (), { return performance.now(); });

// `slice` copies the bytes, so the page's sound doesn't depend on the program's memory after the
// call.
EM_JS(void, js_add_sound, (const char* name, const unsigned char* bytes, int size), {
    MirvantoPage.addSound(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, js_play, (const char* name), { MirvantoPage.play(UTF8ToString(name)); });

EM_JS(char*, js_language, (), { return allocateUTF8(MirvantoWords.language); });

// Null for no question.
EM_JS(void, js_question, (const char* yes, const char* no), {
    MirvantoPage.question(yes ? UTF8ToString(yes) : null, no ? UTF8ToString(no) : null);
});

EM_JS(void, js_game_started, (), { MirvantoBar.gameStarted(); });
EM_JS(void, js_game_ended, (), { MirvantoBar.gameEnded(); });

EM_JS(void, js_say, (const char* what, const char* detail), {
    MirvantoBar.status(UTF8ToString(what), UTF8ToString(detail));
});

EM_JS(void, js_show, (const char* id, const char* text), {
    MirvantoPage.show(UTF8ToString(id), UTF8ToString(text));
});

// Null when absent; a bare parameter gives "".
EM_JS(char*, js_query, (const char* name), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    return value === null ? 0 : allocateUTF8(value);
});

EM_JS(void, js_limit, (double max_bytes), { MirvantoRecordings.maxBytes = max_bytes; });

// Each of the three gives the bytes in memory of their own, their size in
// `size`, the name they were had by in `name`; or null, with why in `error`.
EM_ASYNC_JS(char*, js_fetch, (const char* name, double* size, char** error), {
    return MirvantoRecordings.toProgram(await MirvantoRecordings.fetchBeside(UTF8ToString(name)),
                                        size, 0, error);
});

EM_ASYNC_JS(char*, js_shared, (double* size, char** name, char** error), {
    var shared = await MirvantoRecordings.shared();
    if (!shared) {
        // A failure returns null as well, so the negative size is what tells `offered` that there
        // was no recording at all.
        HEAPF64[size >> 3] = -1;
        return 0;
    }
    return MirvantoRecordings.toProgram(shared, size, name, error);
});

// The page's slot is emptied before the recording is handed over, so each drop is had once and
// `js_dropped_waiting` answers 0 afterwards.
EM_JS(char*, js_take_dropped, (double* size, char** name, char** error), {
    var dropped = MirvantoPage.dropped;
    MirvantoPage.dropped = null;
    if (dropped === null) {
        HEAPF64[size >> 3] = -1;
        return 0;
    }
    return MirvantoRecordings.toProgram(dropped, size, name, error);
});

EM_JS(int, js_dropped_waiting, (), { return MirvantoPage.dropped !== null ? 1 : 0; });

// The names are indexed by `Activity`'s values, so both lists must keep the same order: `idle` is
// 2 and picks the third.
EM_JS(void, js_activity, (int activity), {
    MirvantoRecordings.activity = ["playing", "replaying", "idle"][activity];
});

EM_JS(void, js_begin_recording, (), {
    MirvantoPage.recording = "";
    MirvantoKept.begin();
});

EM_JS(void, js_end_recording, (), { MirvantoKept.end(); });

EM_JS(void, js_append_recording, (const char* text), {
    MirvantoPage.recording += UTF8ToString(text);
    MirvantoKept.grew();
});

EM_JS(void, js_offer_recording, (const char* name), {
    MirvantoPage.offerRecording(UTF8ToString(name));
});

// The totals are made at the first call and grow from then on; each call adds only what passed
// since the one before.
EM_JS(void, js_count_busy, (double ms, int paints), {
    var stats = window.mirvantoStats || (window.mirvantoStats = {busyMs: 0, paints: 0});
    stats.busyMs += ms;
    stats.paints += paints;
});
// clang-format on

}  // namespace

namespace web {

void open_canvas(int& width, int& height) {
    int size[2] = {0, 0};
    js_open_canvas(size);
    width = size[0];
    height = size[1];
}

void size_canvas(int width, int height) {
    js_size_canvas(width, height);
}

void put_box(std::span<const std::uint32_t> rgba, int width, int height, int x, int y, int w,
             int h) {
    // The page is given the whole canvas even for a small box, so the buffer must hold every
    // pixel: 640 x 480 needs 307200. The sides are widened before multiplying, so the product is
    // not worked out in `int`.
    if (w > 0 && h > 0 && rgba.size() >= std::size_t(width) * std::size_t(height)) {
        js_put(rgba.data(), width, height, x, y, w, h);
    }
}

PageEvent next_event() {
    int numbers[7] = {};
    // This call fills `numbers`, so it must come before they are read below.
    std::string code = take(js_next_event(numbers));
    PageEvent e;
    // The page sends the enumerator's position, 5 for `pointer_up`, so a kind inserted in the
    // middle would shift the meaning of those after it.
    e.kind = static_cast<PageEvent::Kind>(numbers[0]);
    e.code = std::move(code);
    // The flags share one number: 18 is 16 + 2, `down` with `alt`.
    e.repeat = (numbers[1] & 1) != 0;
    e.alt = (numbers[1] & 2) != 0;
    e.ctrl = (numbers[1] & 4) != 0;
    e.touch = (numbers[1] & 8) != 0;
    e.down = (numbers[1] & 16) != 0;
    e.x = numbers[2];
    e.y = numbers[3];
    e.pad = numbers[4];
    e.control = numbers[5];
    e.value = numbers[6];
    return e;
}

void sleep_for(double ms) {
    js_sleep(ms);
}

double now_ms() {
    return js_now();
}

void add_sound(std::string_view name, std::span<const unsigned char> wave) {
    // A view need not end in a NUL, hence the copy; the temporary lives until the call has
    // returned.
    js_add_sound(std::string(name).c_str(), wave.data(), int(wave.size()));
}

void play_sound(std::string_view name) {
    js_play(std::string(name).c_str());
}

void set_paused(bool paused) {
    js_set_paused(paused ? 1 : 0);
}

std::string page_language() {
    return take(js_language());
}

void show_question(const std::optional<std::pair<std::string, std::string>>& labels) {
    if (labels) {
        js_question(labels->first.c_str(), labels->second.c_str());
    } else {
        js_question(nullptr, nullptr);
    }
}

void game_started() {
    js_game_started();
}

void game_ended() {
    js_game_ended();
}

void say(std::string_view what, std::string_view detail) {
    js_say(std::string(what).c_str(), std::string(detail).c_str());
}

void show_text(std::string_view id, std::string_view text) {
    js_show(std::string(id).c_str(), std::string(text).c_str());
}

std::optional<std::string> query(std::string_view name) {
    char* value = js_query(std::string(name).c_str());
    // Tested before `take`, which would make an absent parameter look like a bare one.
    if (value == nullptr) {
        return std::nullopt;
    }
    return take(value);
}

void Bytes::Free::operator()(char* p) const {
    std::free(p);
}

void limit_recordings(std::size_t max_bytes) {
    js_limit(double(max_bytes));
}

namespace {

// Takes over both `data` and `error`. Null data leaves `bytes` unset, while a file of no length
// with a valid pointer still counts as had.
Fetched fetched(std::string name, char* data, double size, char* error) {
    Fetched f{std::move(name), std::nullopt, take(error)};
    if (data != nullptr) {
        f.bytes.emplace();
        f.bytes->data.reset(data);
        f.bytes->size = std::size_t(size);
    }
    return f;
}

}  // namespace

Fetched fetch_beside(std::string_view name) {
    double size = 0;
    char* error = nullptr;
    // The program is suspended while the page fetches; the name's copy, `size` and `error` stay
    // alive meanwhile, since this frame does.
    char* data = js_fetch(std::string(name).c_str(), &size, &error);
    return fetched(std::string(name), data, size, error);
}

namespace {

// A recording the page may have: none when it says so by a negative size.
std::optional<Fetched> offered(char* (*ask)(double* size, char** name, char** error)) {
    // Starting at 0 rather than below it, a recording that failed without a size being written
    // still comes back with its error.
    double size = 0;
    char* name = nullptr;
    char* error = nullptr;
    char* data = ask(&size, &name, &error);
    if (size < 0) {
        // Nothing to free: both askers return before writing a name or an error when they set the
        // negative size.
        return std::nullopt;
    }
    return fetched(take(name), data, size, error);
}

}  // namespace

std::optional<Fetched> shared_recording() {
    return offered(js_shared);
}

std::optional<Fetched> take_dropped() {
    return offered(js_take_dropped);
}

// Looks without taking, so a replay can stop on a drop and leave the recording for `take_dropped`.
bool dropped_waiting() {
    return js_dropped_waiting() != 0;
}

void set_activity(Activity activity) {
    js_activity(int(activity));
}

void begin_recording() {
    js_begin_recording();
}

void end_recording() {
    js_end_recording();
}

void append_recording(std::string_view text) {
    js_append_recording(std::string(text).c_str());
}

void offer_recording(std::string_view file_name) {
    js_offer_recording(std::string(file_name).c_str());
}

void count_busy(double ms, int paints) {
    js_count_busy(ms, paints);
}

}  // namespace web
