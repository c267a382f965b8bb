#pragma once
// Files a program keeps for its user from run to run, one a run, in a folder
// of its state: each named by the time its run started, in UTC
// ("2026-12-21T14-05-33Z.rec"; a second one started in the same second gets
// "-2" after the Z), the newest kept and the oldest removed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

struct Folder {
    std::filesystem::path path;  // empty when none is known
    std::string problem;         // then why not
};

// Where a user's programs keep their state: $XDG_STATE_HOME, or
// ~/.local/state when that is unset, empty or not an absolute path.
Folder state_home();

// Makes the folder and those it lies in, as only the user may enter them;
// empty when it is there, otherwise why not.
std::optional<std::string> make_folder(const std::filesystem::path& folder);

struct KeptFile {
    std::filesystem::path path;
    std::int64_t started = 0;  // seconds since the epoch
    int sequence = 1;          // of files started in the same second
};

std::string kept_name(std::int64_t started, int sequence, std::string_view extension);
// The file a kept name stands for; none for any other name.
std::optional<KeptFile> parse_kept_name(std::string_view name, std::string_view extension);

struct KeptList {
    std::vector<KeptFile> files;  // newest first
    std::string problem;          // why the folder could not be read, when it could not
};

// The regular files of `folder` with kept names. A folder that is not there
// keeps none; one that cannot be read says so.
KeptList kept_files(const std::filesystem::path& folder, std::string_view extension);

// Removes the oldest until no more than `keep` are left: one that cannot be
// removed stays, and the next oldest goes instead. What went wrong, one
// problem a line; empty when nothing did.
std::vector<std::string> remove_oldest(const std::filesystem::path& folder,
                                       std::string_view extension, std::size_t keep);

// Where the recording of a run started at `started` goes: its kept name in
// `folder`, or the first of its names after it (-2, -3...) that no file
// there has taken yet. (A run started while the clock stood before the
// newest kept is named after that one instead, by its caller, so that it
// sorts as the newest.)
std::filesystem::path free_kept_path(const std::filesystem::path& folder, std::int64_t started,
                                     std::string_view extension);

}  // namespace files
