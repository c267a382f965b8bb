/*
 * Plays a recording through the simulator, writes the outcome as a text of numbered points, and
 * compares two such texts. Expect lines become commands in a script; the script's output and the
 * PNG files it left in the scratch folder become the text, which is parsed back into points for
 * comparison. Writer and parser share no description of the format, so a change to a point's
 * labels must be made in both. One function decides what differs at a point, for the verdict and
 * its explanation alike.
 */
#include "tests/golden/golden.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/sim/run_sim.h"
#include "platform/sim/json_compare.h"
#include "platform/sim/recording.h"
#include "tests/support/lines.h"

namespace golden {

using testsupport::lines_of;

namespace {

class Fnv {
  public:
    void mix(unsigned char byte) {
        // The XOR comes before the multiplication, as in FNV-1a; the other order would change the
        // kept hashes. The product wraps modulo 2^64.
        hash_ ^= byte;
        hash_ *= 0x100000001b3u;
    }
    std::string text() const {
        char text[32];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
        return text;
    }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

// The hash of the frame's size and its pixels: the same picture gives the
// same hash whatever wrote the PNG file.
std::string frame_hash(const std::filesystem::path& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, png.c_str())) {
        return "unreadable";
    }
    // Asks libpng for three bytes a pixel whatever the file stores. PNG_IMAGE_SIZE works from it,
    // so it must be set first: a 400 x 400 frame takes 480000 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        return "unreadable";
    }
    Fnv hash;
    // The size goes in first, each number as four bytes from the lowest, so 400 gives 90 01 00 00
    // in hexadecimal on any machine. Without it, a 2 x 3 and a 3 x 2 frame of the same bytes would
    // hash alike.
    for (std::uint32_t size : {image.width, image.height}) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash.mix(static_cast<unsigned char>(size >> shift));
        }
    }
    for (unsigned char byte : rgb) {
        hash.mix(byte);
    }
    return hash.text();
}

bool is_expect(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    return start != std::string::npos && line.compare(start, 7, "expect ") == 0;
}

std::string seconds(const std::string& state) {
    // The key with its quotes and colon is 7 characters, hence the step to the number. The value
    // is in milliseconds: 30250 becomes "30.250 s", and a state without the key gives "0.000 s".
    const std::size_t at = state.find("\"time\":");
    const long long ms = at == std::string::npos ? 0 : std::stoll(state.substr(at + 7));
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld s", ms / 1000, ms % 1000);
    return text;
}

}  // namespace

Replay replay(const std::string& name, const std::string& recording,
              const std::filesystem::path& scratch) {
    const std::vector<std::string> lines = lines_of(recording);
    // Each expect point asks for the trace, the frame and the state instead.
    std::string script;
    std::vector<std::size_t> points;  // the recording's line numbers, from 1
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!is_expect(lines[i])) {
            script += lines[i] + "\n";
            continue;
        }
        // Files count from 0 and headings from 1: point-0.png is the frame of "== point 1".
        const auto frame = scratch / ("point-" + std::to_string(points.size()) + ".png");
        // The reading loop below relies on this order: trace lines, then "end", then one state
        // line. The frame command must add no line of output between them.
        script += "events\nframe " + frame.string() + "\nstate\n";
        points.push_back(i + 1);
    }
    const simtool::SimResult run = simtool::run_sim_script(script);
    Replay result;
    if (run.status != 0) {
        result.error = run.err;
        return result;
    }
    const std::vector<std::string> out = lines_of(run.out);
    std::vector<std::string> states;
    result.expected = "# The golden run of " + name +
                      ".rec: at each of its expect points, the trace since the\n"
                      "# previous one, the frame's hash and the state. Written by make golden.\n";
    std::size_t at = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        std::string events;
        // The bounds checks let output that stops early leave the remaining points with empty
        // traces and states. The step of 2 below passes "end" and the state line.
        while (at < out.size() && out[at] != "end") {
            events += out[at++] + "\n";
        }
        const std::string state = at + 1 < out.size() ? out[at + 1] : "";
        at += 2;
        states.push_back(state);
        result.expected += "== point " + std::to_string(k + 1) + ", line " +
                           std::to_string(points[k]) + ", at " + seconds(state) + "\n" + events +
                           "frame " +
                           frame_hash(scratch / ("point-" + std::to_string(k) + ".png")) +
                           "\nstate " + state + "\n";
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The same test chose the points above, so each expect line takes exactly one state, in
        // order. An indented expect line loses its indent.
        result.recording += (is_expect(lines[i]) ? "expect " + states[k++] : lines[i]) + "\n";
    }
    return result;
}

namespace {

struct Point {
    std::string header;  // "== point 3, line 345, at 30.000 s"
    std::string trace;
    std::string frame;
    std::string state;
};

std::vector<Point> points_of(const std::string& text) {
    std::vector<Point> points;
    for (const std::string& line : lines_of(text)) {
        if (line.starts_with("== point ")) {
            points.push_back({line.substr(3), "", "", ""});
        } else if (points.empty()) {
            // The # lines at the top fall here, so their wording is no part of any point.
            continue;
        } else if (line.starts_with("frame ")) {
            points.back().frame = line.substr(6);
        } else if (line.starts_with("state ")) {
            points.back().state = line.substr(6);
        } else {
            // Whatever has no known prefix is trace, so no trace line may begin with "== point ",
            // "frame " or "state ".
            points.back().trace += line + "\n";
        }
    }
    return points;
}

}  // namespace

namespace {

// What differs at one point: its trace, its frame, or its state (by the keys
// the expected state holds, at every depth); empty when they agree.
std::string point_difference(const Point& w, const Point& g) {
    std::string what;
    if (g.trace != w.trace) {
        what += "its trace differs; ";
    }
    if (g.frame != w.frame) {
        what += "its frame differs; ";
    }
    if (const auto d = sim::compare_json(g.state, w.state, sim::Keys::wanted).difference) {
        what += "its state differs at " + d->path + ": replayed " + d->got + ", expected " +
                d->want + "; ";
    }
    return what.empty() ? what : what.substr(0, what.size() - 2);
}

}  // namespace

bool agrees(const std::string& expected, const std::string& replayed) {
    const std::vector<Point> want = points_of(expected);
    const std::vector<Point> got = points_of(replayed);
    if (want.size() != got.size()) {
        return false;
    }
    for (std::size_t k = 0; k < want.size(); ++k) {
        // The heading carries the recording's line number and the time, so a point that moved in
        // either disagrees even when its trace, frame and state match.
        if (want[k].header != got[k].header || !point_difference(want[k], got[k]).empty()) {
            return false;
        }
    }
    return true;
}

std::string first_difference(const std::string& expected, const std::string& replayed) {
    const std::vector<Point> want = points_of(expected);
    const std::vector<Point> got = points_of(replayed);
    const std::size_t common = std::min(want.size(), got.size());
    for (std::size_t k = 0; k < common; ++k) {
        if (const std::string what = point_difference(want[k], got[k]); !what.empty()) {
            return "first at " + want[k].header + ": " + what;
        }
    }
    if (want.size() != got.size()) {
        return "the replay has " + std::to_string(got.size()) + " points, the expected file " +
               std::to_string(want.size());
    }
    for (std::size_t k = 0; k < common; ++k) {
        // Reached only when the points agree by the expected keys. Leaving out Keys::wanted lets
        // this comparison name a key the replayed state has gained.
        if (const auto d = sim::compare_json(got[k].state, want[k].state).difference) {
            return "only grown, first at " + want[k].header + ": its state at " + d->path +
                   ": replayed " + d->got + ", expected " + d->want;
        }
    }
    // A changed heading, or a changed line above the first point, ends up here.
    return "only in what the points do not hold";
}

std::vector<std::filesystem::path> recordings(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".rec") {
            found.push_back(entry.path());
        }
    }
    // A directory is listed in no particular order; sorting makes runs repeatable and lets a test
    // compare the names with a fixed list.
    std::sort(found.begin(), found.end());
    return found;
}

bool frozen(const std::string& recording) {
    std::istringstream in(recording);
    return sim::summarize_recording(in).format == 1;
}

std::string fnv_hash(std::string_view bytes) {
    Fnv hash;
    for (char byte : bytes) {
        hash.mix(static_cast<unsigned char>(byte));
    }
    return hash.text();
}

std::string read_file(const std::filesystem::path& path) {
    // A file that cannot be opened reads as empty, so a new recording without an expected file
    // counts as changed and gets one from make golden.
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return bool(out.flush());
}

std::string diff(const std::string& expected, const std::string& actual,
                 const std::filesystem::path& scratch, int max_lines) {
    const auto a = scratch / "expected";
    const auto b = scratch / "actual";
    write_file(a, expected);
    write_file(b, actual);
    const std::string command = "diff -u --label expected --label replayed '" + a.string() + "' '" +
                                b.string() + "' | head -n " + std::to_string(max_lines);
    // The pointer closes the pipe on every way out. If popen fails it holds null, the loop never
    // starts and the result is empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), int(buffer.size()), pipe.get()) != nullptr) {
        text += buffer.data();
    }
    return text;
}

}  // namespace golden
