#pragma once
// Golden runs: recorded games, replayed in mirvanto-sim, with what they gave
// kept beside them. At each `expect` point of a recording the replay's trace
// since the previous point, a hash of its frame and its state line are
// written down; a change to the game that changes any of them shows as a
// difference from the kept file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace golden {

struct Replay {
    std::string expected;   // the points, as the expected file holds them
    std::string recording;  // the recording, its expect lines made true again
    std::string error;      // empty when the replay ran
};

Replay replay(const std::string& name, const std::string& recording,
              const std::filesystem::path& scratch);

// The recordings of `folder`: NAME.rec, each with its NAME.expected.
std::vector<std::filesystem::path> recordings(const std::filesystem::path& folder);

// A recording in format 1 was made by release 1.2.0 and is kept as it was:
// it must replay on every later release, its own expect lines holding.
bool frozen(const std::string& recording);

// FNV-1a over the bytes, as 16 hexadecimal digits.
std::string fnv_hash(std::string_view bytes);

std::string read_file(const std::filesystem::path& path);
bool write_file(const std::filesystem::path& path, const std::string& text);

// Whether the replay gives what the expected file holds: at every point the
// same trace and frame, and the state by the keys the file's state holds (at
// every depth, as `expect` compares), so that a state line grown by a change
// that changes nothing in play still agrees.
bool agrees(const std::string& expected, const std::string& replayed);

// Where the replay first departs from the expected file: the point, its
// time, and whether its trace, frame or state differ (the state's first
// differing key, with both values).
std::string first_difference(const std::string& expected, const std::string& replayed);

// A unified diff of two texts, the first `max_lines` lines of it.
std::string diff(const std::string& expected, const std::string& actual,
                 const std::filesystem::path& scratch, int max_lines);

}  // namespace golden
