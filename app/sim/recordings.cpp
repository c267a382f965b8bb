/*
 * Makes, prunes and reads back the folder of recorded games. Keeping a game makes the folder,
 * drops old recordings, then picks a free name from the start time; listing and finding the newest
 * scan the same folder by extension. Listing also reads each recording through for its length and
 * last state, from which the score is taken. An empty folder path means there is no folder to use,
 * and the folder's own problem is told instead.
 */
#include "app/sim/recordings.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <sstream>

#include "app/sim/run_sim.h"
#include "platform/base/program_name.h"
#include "platform/loop/replay_pace.h"

namespace simtool {

namespace {

std::string started_text(std::int64_t started) {
    const auto seconds = std::time_t(started);
    std::tm local{};
    // localtime_r need not read the time zone setting itself, so tzset does it first.
    tzset();
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The score in a state line; none when it has none.
std::optional<long long> score(std::string_view state) {
    constexpr std::string_view key = "\"jatekospontjai\":";
    const std::size_t at = state.find(key);
    long long value = 0;
    // The number must follow the colon directly: "jatekospontjai":1250, gives 1250, as parsing
    // stops at the comma. The missing key is tested first, since npos is no position to parse
    // from; no digits or an overflow also give none.
    if (at == std::string_view::npos ||
        std::from_chars(state.data() + at + key.size(), state.data() + state.size(), value).ec !=
            std::errc()) {
        return std::nullopt;
    }
    return value;
}

void list_line(std::ostream& out, const files::KeptFile& kept) {
    // A recording that cannot be read still gets its line, with ? for length and score; the reason
    // goes into this stream and is dropped.
    std::ostringstream quiet;
    const std::optional<sim::RecordingSummary> summary = read_recording(kept.path.string(), quiet);
    const std::optional<long long> points = summary ? score(summary->last_state) : std::nullopt;
    const std::string length = summary ? loop::clock_text(summary->length_ms) : "?";
    const std::string shown = points ? std::to_string(*points) : "?";
    char line[64];
    std::snprintf(line, sizeof line, "%-19s  %7s  %6s  ", started_text(kept.started).c_str(),
                  length.c_str(), shown.c_str());
    out << line << kept.path.string() << '\n';
}

}  // namespace

files::Folder kept_folder() {
    files::Folder folder = files::state_home();
    // An empty path stays empty, since appending to it would give a relative folder.
    if (!folder.path.empty()) {
        folder.path /= "mirvanto";
        folder.path /= "recordings";
    }
    return folder;
}

std::unique_ptr<files::LineFile> keep_game(std::int64_t started, std::ostream& err) {
    auto tell = [&err](std::string_view problem) {
        err << platform::program_name() << ": cannot keep this game: " << problem
            << "; it goes on unkept" << std::endl;
    };
    const files::Folder folder = kept_folder();
    std::optional<std::string> problem =
        folder.path.empty() ? folder.problem : files::make_folder(folder.path);
    if (!problem) {
        // Leaves 19 recordings, so that the new one makes 20.
        problem = files::remove_oldest(folder.path, kept_extension, kept_games - 1);
    }
    if (problem) {
        tell(*problem);
        return nullptr;
    }
    std::string path = files::free_kept_path(folder.path, started, kept_extension).string();
    // The callbacks own copies of the path and the folder, as they can run after this function
    // returns; err is held by reference and must outlive the file.
    return std::make_unique<files::LineFile>(
        path,
        [tell, path](const std::string& why) {
            std::string problem = path;
            problem += ": ";
            problem += why;
            tell(problem);
        },
        // Another game that began in the same second took the name first.
        [folder = folder.path, started](const std::string&) {
            return files::free_kept_path(folder, started, kept_extension).string();
        });
}

std::optional<std::string> last_kept(std::ostream& err) {
    const files::Folder folder = kept_folder();
    if (folder.path.empty()) {
        err << platform::program_name() << ": no kept games: " << folder.problem << '\n';
        return std::nullopt;
    }
    const std::vector<files::KeptFile> kept = files::kept_files(folder.path, kept_extension);
    if (kept.empty()) {
        err << platform::program_name() << ": no game is kept in " << folder.path.string()
            << " yet\n";
        return std::nullopt;
    }
    return kept.front().path.string();
}

int list_kept(std::ostream& out, std::ostream& err) {
    const files::Folder folder = kept_folder();
    if (folder.path.empty()) {
        err << platform::program_name() << ": no kept games: " << folder.problem << '\n';
        return 1;
    }
    const std::vector<files::KeptFile> kept = files::kept_files(folder.path, kept_extension);
    // An empty folder is a normal result here, with status 0, while last_kept reports it as a
    // failure.
    if (kept.empty()) {
        out << "No game is kept in " << folder.path.string() << " yet.\n";
        return 0;
    }
    out << "started                length   score  recording\n";
    for (const files::KeptFile& file : kept) {
        list_line(out, file);
    }
    return 0;
}

}  // namespace simtool
