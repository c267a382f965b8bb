/*
 * Turns the simulator's text output into a Scene and gives the tests a common start script, a line
 * counter and a bitmap writer. run_scene reads the output in one pass, filing a line by its first
 * character or, while a trace is open, into that trace.
 */
#include "tests/game/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/sim/run_sim.h"
#include "tests/support/bmp_writer.h"

const std::string empty_game = R"(
    desktop 640 480
    start
    advance 0
    down SPACE
    up SPACE
    clear ellensegek
    clear aknak
)";

Scene run_scene(std::string_view script) {
    const simtool::SimResult run = simtool::run_sim_script(script);
    Scene scene;
    scene.status = run.status;
    scene.err = run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::vector<std::string>* trace = nullptr;
    while (std::getline(lines, line)) {
        // Tested first, so an event line starting with '{' or '#' stays in its trace.
        if (trace) {
            if (line == "end") {
                trace = nullptr;
            } else {
                trace->push_back(line);
            }
        } else if (!line.empty() && line.front() == '{') {
            scene.states.push_back(nlohmann::json::parse(line));
        } else if (!line.empty() && line.front() == '#') {
            scene.pixels.push_back(line);
        } else {
            // Any other line opens a trace. If that line is already "end", the empty trace is
            // kept, so traces[1] still belongs to the second `events`.
            scene.traces.emplace_back();
            // The pointer stays valid because traces grows only while no trace is open.
            trace = &scene.traces.back();
            if (line == "end") {
                trace = nullptr;
            } else {
                trace->push_back(line);
            }
        }
    }
    return scene;
}

int count_lines(const std::vector<std::string>& trace, std::string_view line) {
    return int(std::count(trace.begin(), trace.end(), line));
}

void bitmap_file(const std::string& name, int w, int h, unsigned color) {
    testsupport::BmpLayout layout;
    layout.width = w;
    layout.height = h;
    layout.pixels.assign(std::size_t(w) * std::size_t(h), color);
    const std::vector<unsigned char> bytes = testsupport::bmp_bytes(layout);
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
