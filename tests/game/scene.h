#pragma once
// Whole-game scenes through the scripted platform: a script in, the state
// lines and the event traces out.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scratch_dir.h"

struct Scene {
    int status = 0;
    std::string err;
    std::vector<nlohmann::json> states;            // one per `state`
    std::vector<std::vector<std::string>> traces;  // one per `events`
    std::vector<std::string> pixels;               // one per `pixel`

    const nlohmann::json& last() const { return states.back(); }
};

// A game on a 640 x 480 desktop with nothing in the ship's way: the ship at
// (320, 240) facing right, a full tank, three lives, no enemies, no mines.
extern const std::string empty_game;

// A 24-bit bitmap file of one colour (0x00RRGGBB) in the working directory.
void bitmap_file(const std::string& name, int w, int h, unsigned color);

// Runs the script; a script that the simulator refuses fails the test.
Scene run_scene(std::string_view script);

// How many lines of a trace are exactly `line`.
int count_lines(const std::vector<std::string>& trace, std::string_view line);
