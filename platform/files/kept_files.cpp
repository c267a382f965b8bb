/*
 * Keeps a folder of files whose names carry their start time in UTC and a sequence number, so that
 * no separate index is needed. kept_name writes such a name and parse_kept_name accepts only what
 * kept_name would write, which keeps foreign files out of the listing and so out of reach of
 * remove_oldest. kept_files sorts newest first, and remove_oldest relies on that order by working
 * from the back. state_home and make_folder find and create the place for such a folder.
 */
#include "platform/files/kept_files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

namespace files {

namespace {

std::string home() {
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] == '/') {
        return h;
    }
    // Without HOME, the user's own entry says it.
    std::string buffer(4096, '\0');
    // The entry's strings lie in `buffer`, so the folder is copied into the result before the
    // buffer goes. An entry too long for it makes the call fail, and the result is empty.
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

// Sequences are compared as numbers: of two files from the same second, -10 is newer than -9,
// which sorting by name would turn round.
bool newer(const KeptFile& a, const KeptFile& b) {
    return a.started != b.started ? a.started > b.started : a.sequence > b.sequence;
}

}  // namespace

Folder state_home() {
    // A relative path is passed over as if the variable were unset, so the result does not depend
    // on the working directory.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
        return {state, ""};
    }
    const std::string h = home();
    if (h.empty()) {
        return {{}, "neither XDG_STATE_HOME nor HOME names a folder"};
    }
    return {std::filesystem::path(h) / ".local" / "state", ""};
}

std::optional<std::string> make_folder(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        // Each leading part is made in turn, parents first. One that exists is left with the mode
        // it has; new ones are open to their owner only.
        if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            std::string problem = "cannot make ";
            problem += made.string();
            problem += ": ";
            problem += std::strerror(errno);
            return problem;
        }
    }
    struct stat info {};
    // EEXIST also comes back when a plain file has the name, so the finished path is checked here.
    // An empty path, for which the loop makes nothing, fails here too.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return folder.string() + " is not a folder";
    }
    return std::nullopt;
}

std::string kept_name(std::int64_t started, int sequence, std::string_view extension) {
    const auto seconds = std::time_t(started);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d-%02d-%02dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    std::string name = text;
    // The first file of a second has no suffix: time 0 gives 1970-01-01T00-00-00Z, and sequence 2
    // gives 1970-01-01T00-00-00Z-2.
    if (sequence > 1) {
        name += '-';
        name += std::to_string(sequence);
    }
    name += extension;
    return name;
}

std::optional<KeptFile> parse_kept_name(std::string_view name, std::string_view extension) {
    if (!name.ends_with(extension)) {
        return std::nullopt;
    }
    const std::string stem(name.substr(0, name.size() - extension.size()));
    std::tm utc{};
    int used = 0;
    // %n does not count towards the six, and is reached only once the Z has matched; `used` still
    // 0 means the Z was not there.
    if (std::sscanf(stem.c_str(), "%4d-%2d-%2dT%2d-%2d-%2dZ%n", &utc.tm_year, &utc.tm_mon,
                    &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &used) != 6 ||
        used == 0) {
        return std::nullopt;
    }
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    KeptFile file;
    file.started = std::int64_t(timegm(&utc));
    // With no suffix, `used` is the stem's length, and indexing there reads the terminating null.
    if (stem[std::size_t(used)] == '-' &&
        std::sscanf(stem.c_str() + used + 1, "%6d", &file.sequence) != 1) {
        return std::nullopt;
    }
    // Only what kept_name writes: no date out of its range, no sign, no
    // leading zero.
    if (file.sequence < 1 || kept_name(file.started, file.sequence, "") != stem) {
        return std::nullopt;
    }
    return file;
}

KeptList kept_files(const std::filesystem::path& folder, std::string_view extension) {
    KeptList list;
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        // is_regular_file follows links, so a link to a regular file has to be ruled out
        // separately.
        if (!entry->is_regular_file(ignored) || entry->is_symlink(ignored)) {
            continue;
        }
        if (auto file = parse_kept_name(entry->path().filename().string(), extension)) {
            file->path = entry->path();
            list.files.push_back(*file);
        }
    }
    // A folder not made yet simply holds no files. After another error, the files found before it
    // are still listed.
    if (error && error != std::errc::no_such_file_or_directory) {
        list.problem = "cannot read " + folder.string() + ": " + error.message();
    }
    std::sort(list.files.begin(), list.files.end(), newer);
    return list;
}

std::vector<std::string> remove_oldest(const std::filesystem::path& folder,
                                       std::string_view extension, std::size_t keep) {
    const KeptList list = kept_files(folder, extension);
    std::vector<std::string> problems;
    if (!list.problem.empty()) {
        problems.push_back(list.problem);
    }
    std::size_t left = list.files.size();
    for (auto file = list.files.rbegin(); file != list.files.rend() && left > keep; ++file) {
        // A file already gone counts as removed. One that cannot be removed still counts as left,
        // so the next newer one goes instead: keeping 2 of 4 with the oldest stuck removes the two
        // in the middle.
        if (unlink(file->path.c_str()) == 0 || errno == ENOENT) {
            --left;
        } else {
            problems.push_back("cannot remove " + file->path.string() + ": " +
                               std::strerror(errno));
        }
    }
    return problems;
}

std::filesystem::path free_kept_path(const std::filesystem::path& folder, std::int64_t started,
                                     std::string_view extension) {
    std::filesystem::path path = folder / kept_name(started, 1, extension);
    struct stat info {};
    // lstat looks at the name itself, so even a link that leads nowhere counts as taken. With the
    // plain name and -2 present, the result ends in -3. Nothing is created here.
    for (int sequence = 2; lstat(path.c_str(), &info) == 0; ++sequence) {
        path = folder / kept_name(started, sequence, extension);
    }
    return path;
}

}  // namespace files
