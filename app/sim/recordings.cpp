/*
 * Keeps a run's recording in the player's folder, and reads kept files back to list them or find
 * the newest. KeptRun is a stream buffer that holds its text in memory until game_begun makes room
 * in the folder, opens the file and writes the held text; later text goes straight to the file.
 * When keeping fails, it still accepts text, so the game and its other outputs go on. For the
 * list, summarize_run feeds whole lines to read_line, which adds them up in a RunSummary, and
 * row_of and print_rows turn the summaries into a table.
 */
#include "app/sim/recordings.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <istream>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/sim/run_sim.h"
#include "platform/base/printable.h"
#include "platform/base/program_name.h"
#include "platform/files/file_stream.h"
#include "platform/loop/recorder.h"
#include "platform/loop/replay_pace.h"
#include "platform/sim/recording.h"

namespace simtool {

namespace {

std::string started_text(std::int64_t started) {
    const auto seconds = std::time_t(started);
    std::tm local{};
    // localtime_r need not read the time zone setting by itself, so tzset does it first.
    tzset();
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Parsing stops at the first character that is no digit, so "1250 points, 2 lives left" gives
// 1250. No digits at `at`, or a number too large, gives none.
std::optional<long long> number_at(std::string_view text, std::size_t at) {
    long long value = 0;
    if (at > text.size() ||
        std::from_chars(text.data() + at, text.data() + text.size(), value).ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

// The score in a state line; none when it has none.
std::optional<long long> score(std::string_view state) {
    constexpr std::string_view key = "\"jatekospontjai\":";
    const std::size_t at = state.find(key);
    return at == std::string_view::npos ? std::nullopt : number_at(state, at + key.size());
}

// A first score is taken even when it is 0, so `best` stays empty only if no score was found.
void best_of(std::optional<long long>& best, std::optional<long long> score) {
    if (score && (!best || *score > *best)) {
        best = score;
    }
}

// A comment the recorder wrote ("# 12.345 s: a new game"): what happened.
std::string_view news(std::string_view comment) {
    const std::size_t at = comment.find(" s: ");
    return at == std::string_view::npos ? std::string_view() : comment.substr(at + 4);
}

void read_comment(RunSummary& run, std::string_view comment) {
    // The score a life ends with; the next begins again from 0.
    constexpr std::string_view lost = "the ship is lost at ";
    // These phrases must match those of Kronikas::ujdonsagok letter for letter: reworded there,
    // games and scores in recordings would no longer be counted. After the 20 characters of
    // `lost`, the number follows at once.
    const std::string_view what = news(comment);
    if (what == "a new game") {
        ++run.games;
    } else if (what.starts_with(lost)) {
        best_of(run.best, number_at(what, lost.size()));
    }
}

// One whole line into the summary; false for a format it does not play.
// `first` holds until the first command has been read.
bool read_line(RunSummary& run, std::string_view text, bool& first) {
    // Blank lines and comments return before `first` is touched, so a heading may stand above the
    // format line.
    const std::size_t begin = text.find_first_not_of(" \t\r\v\f");
    if (begin == std::string_view::npos) {
        return true;
    }
    if (text[begin] == '#') {
        read_comment(run, text.substr(begin));
        return true;
    }
    sim::Command command{0, sim::split_words(text), sim::rest_of_line(text)};
    if (command.words.empty()) {
        return true;
    }
    const std::string& name = command.name();
    // The exchange comes first in the condition so that any first command clears the flag; a later
    // "format" is then passed over like other commands that add nothing here.
    if (std::exchange(first, false) && name == "format") {
        const sim::ParsedNumber n =
            command.words.size() == 2 ? sim::parse_number(command.words[1]) : sim::ParsedNumber{};
        return n.status == sim::NumberStatus::ok && n.value >= 1 &&
               n.value <= loop::recording_format;
    }
    if (name == "advance" || name == "wait") {
        run.length_ms += sim::time_passed(command);
    } else if (name == "expect") {
        // Covers a life that had not ended when the recording did: after a ship lost at 300, a
        // state line with 450 makes the best 450.
        best_of(run.best, score(command.rest));
    }
    return true;
}

// All text, so that the headings and the "?" of an unknown value fit the same columns.
struct Row {
    std::string began, lasted, games, best, file;
};

Row row_of(const files::KeptFile& kept) {
    std::optional<RunSummary> run;
    // Swallows the messages of open_script: a file that cannot be read shows as "?" in its row and
    // does not disturb the list.
    std::ostringstream quiet;
    if (std::optional<files::OpenFile> file = open_script(kept.path.string(), quiet)) {
        files::InputBuffer buffer(std::move(*file));
        std::istream in(&buffer);
        run = summarize_run(in);
    }
    return {started_text(kept.started), run ? loop::clock_text(run->length_ms) : "?",
            run ? std::to_string(run->games) : "?",
            run && run->best ? std::to_string(*run->best) : "?",
            platform::printable(kept.path.string())};
}

// Each column as wide as its widest, whatever length or score it holds.
void print_rows(std::ostream& out, const std::vector<Row>& rows) {
    // Needs at least one row; list_kept puts the headings in first. The file column is not
    // measured, since nothing follows it.
    Row widest = rows.front();
    for (const Row& row : rows) {
        for (auto part : {&Row::began, &Row::lasted, &Row::games, &Row::best}) {
            if ((row.*part).size() > (widest.*part).size()) {
                widest.*part = row.*part;
            }
        }
    }
    for (const Row& row : rows) {
        std::string line = row.began;
        // The first column is padded on its right, the next three on their left so that numbers
        // line up: "12" under "games" gets three spaces before it.
        line.append(widest.began.size() - row.began.size() + 2, ' ');
        for (auto part : {&Row::lasted, &Row::games, &Row::best}) {
            line.append((widest.*part).size() - (row.*part).size(), ' ');
            line += row.*part;
            line += "  ";
        }
        out << line << row.file << '\n';
    }
}

}  // namespace

files::Folder kept_folder() {
    files::Folder folder = files::state_home();
    // An empty path means that no folder was found, with the reason in `problem`. Appending to it
    // would make a path relative to the working directory and hide the failure.
    if (!folder.path.empty()) {
        folder.path /= "mirvanto";
        folder.path /= "recordings";
    }
    return folder;
}

// Callers make the problem printable before they pass it.
void KeptRun::tell(std::string_view problem) const {
    err_ << platform::program_name() << ": cannot keep this game: " << problem
         << "; it goes on unkept" << std::endl;
}

void KeptRun::game_begun() {
    if (begun_) {
        return;
    }
    // Set before anything can fail, so that after a failure xsputn drops the text instead of
    // holding it for the rest of the run.
    begun_ = true;
    std::string held = std::move(held_);
    held_.clear();
    const files::Folder folder = kept_folder();
    if (std::optional<std::string> problem =
            folder.path.empty() ? folder.problem : files::make_folder(folder.path)) {
        tell(platform::printable(*problem));
        return;
    }
    // One fewer than the limit, to leave room for the file about to be made: with a limit of 20,
    // 19 stay. A failed removal is told but stops nothing.
    for (const std::string& problem :
         files::remove_oldest(folder.path, kept_extension, kept_games - 1)) {
        err_ << platform::program_name() << ": " << platform::printable(problem)
             << "; this game is kept all the same" << std::endl;
    }
    // With the clock set back, a name of its own time would sort before the
    // newest kept, and be the first removed: it takes the newest's time,
    // and so a name after it.
    const std::vector<files::KeptFile> kept = files::kept_files(folder.path, kept_extension).files;
    // With a start of 1000 and a newest kept of 1500, the name is made from 1500.
    const std::int64_t named = kept.empty() ? started_ : std::max(started_, kept.front().started);
    // The callbacks can run after this function has returned, so folder and time are captured by
    // copy. The first holds `this`, so the object must stay in place while file_ lives.
    file_ = std::make_unique<files::LineFile>(
        files::free_kept_path(folder.path, named, kept_extension).string(),
        [this](const std::string& why) { tell(platform::printable(file_->path()) + ": " + why); },
        [folder = folder.path, named](const std::string&) {
            return files::free_kept_path(folder, named, kept_extension).string();
        });
    // The held text goes in before anything new, which keeps the recording in the order it was
    // written.
    file_->sputn(held.data(), std::streamsize(held.size()));
    file_->pubsync();
}

KeptRun::int_type KeptRun::overflow(int_type c) {
    // An eof argument carries no character to write. The result is never eof, which would put the
    // stream in a failed state.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        const char one = traits_type::to_char_type(c);
        xsputn(&one, 1);
    }
    return traits_type::not_eof(c);
}

// Text is held before the first game, written once there is a file, and dropped when keeping has
// failed. All of it is reported as taken in each case, whatever the file answers.
std::streamsize KeptRun::xsputn(const char* text, std::streamsize n) {
    if (!begun_) {
        held_.append(text, std::size_t(n));
    } else if (file_) {
        file_->sputn(text, n);
    }
    return n;
}

int KeptRun::sync() {
    return file_ ? file_->pubsync() : 0;
}

std::optional<RunSummary> summarize_run(std::istream& recording) {
    RunSummary run;
    sim::LineReader lines(recording);
    std::string text;
    // `first` is declared in the loop's head so that it lasts from line to line.
    for (bool first = true;;) {
        switch (lines.next(text)) {
            case sim::LineReader::Got::line:
                if (!read_line(run, text, first)) {
                    return std::nullopt;
                }
                break;
            // A line without its end, as a run that died mid-line leaves, says nothing.
            case sim::LineReader::Got::cut:
            case sim::LineReader::Got::end:
                return run;
            // No summary at all rather than one that stops halfway, so the list shows "?" and not
            // totals that are too low.
            case sim::LineReader::Got::too_long:
            case sim::LineReader::Got::unreadable:
                return std::nullopt;
        }
    }
}

std::optional<std::string> last_kept(std::ostream& err) {
    const files::Folder folder = kept_folder();
    if (folder.path.empty()) {
        err << platform::program_name() << ": no kept games: " << folder.problem << '\n';
        return std::nullopt;
    }
    const files::KeptList kept = files::kept_files(folder.path, kept_extension);
    if (!kept.problem.empty()) {
        err << platform::program_name() << ": " << platform::printable(kept.problem) << '\n';
        return std::nullopt;
    }
    // An empty folder is a failure here, as there is nothing to replay; list_kept reports it as a
    // normal result and returns 0.
    if (kept.files.empty()) {
        err << platform::program_name() << ": no game is kept in "
            << platform::printable(folder.path.string()) << " yet\n";
        return std::nullopt;
    }
    return kept.files.front().path.string();
}

int list_kept(std::ostream& out, std::ostream& err) {
    const files::Folder folder = kept_folder();
    if (folder.path.empty()) {
        err << platform::program_name() << ": no kept games: " << folder.problem << '\n';
        return 1;
    }
    const files::KeptList kept = files::kept_files(folder.path, kept_extension);
    if (!kept.problem.empty()) {
        err << platform::program_name() << ": " << platform::printable(kept.problem) << '\n';
        return 1;
    }
    if (kept.files.empty()) {
        out << "No game is kept in " << platform::printable(folder.path.string()) << " yet.\n";
        return 0;
    }
    // The headings are a row like the others, so they count towards the column widths.
    std::vector<Row> rows = {{"began", "lasted", "games", "best", "recording"}};
    for (const files::KeptFile& file : kept.files) {
        rows.push_back(row_of(file));
    }
    print_rows(out, rows);
    return 0;
}

}  // namespace simtool
