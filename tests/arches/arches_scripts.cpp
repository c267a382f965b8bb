// make test-arches: the scripts that every architecture plays and compares
// byte for byte with the native build: each golden run, and long seeded
// games played by a looking random player on several desktops in both
// languages, with the state, the trace and the frame at every check.
//
//   arches_scripts FOLDER
//
// writes FOLDER/NAME.txt; a frame is written as NAME-line-N.png, N the line
// of NAME.txt that writes it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/alkalmazas.h"
#include "app/sim/game_program.h"
#include "platform/sim/sim_host.h"
#include "tests/support/catalogues.h"
#include "tests/support/random_play.h"
#include "tests/support/situation.h"

namespace {

namespace fs = std::filesystem;

struct Game {
    const char* name;
    std::uint32_t seed;
    int minutes;
    int width;
    int height;
    const char* language;
};

// Several desktop sizes, both languages; a check every 20 s of play.
const Game games[] = {
    {"game-640x480-hu", 11, 10, 640, 480, "hu"},
    {"game-1024x768-en", 12, 10, 1024, 768, "en"},
    {"game-1920x1080-hu", 13, 5, 1920, 1080, "hu"},
    {"game-320x200-en", 14, 10, 320, 200, "en"},
};
constexpr int ticks_a_check = 20 * 40;

class Script {
  public:
    explicit Script(std::string name) : name_(std::move(name)) {}
    void line(const std::string& l) {
        text_ << l << '\n';
        ++lines_;
    }
    void check() {
        line("state");
        line("events");
        line("frame " + name_ + "-line-" + std::to_string(lines_ + 1) + ".png");
    }
    bool write(const fs::path& folder) const {
        std::ofstream out(folder / (name_ + ".txt"));
        out << text_.str();
        return bool(out.flush());
    }

  private:
    std::string name_;
    std::ostringstream text_;
    int lines_ = 0;
};

// A golden run as recorded, checked at each of its expect points and at its
// end.
Script golden_run(const fs::path& recording) {
    Script s(recording.stem().string());
    std::ifstream in(recording);
    for (std::string l; std::getline(in, l);) {
        s.line(l);
        if (l.starts_with("expect ")) {
            s.check();
        }
    }
    s.check();
    return s;
}

// The script a player writes who looks at the game as it goes (deaths,
// both questions answered both ways, new games, the quit at the end): the
// game runs here as the script is written, in the game's language.
std::string played_script(const Game& g) {
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<sim::SimHost> host;
    std::unique_ptr<Alkalmazas> app;
    testsupport::RandomPlayer player({g.seed, g.minutes, g.width, g.height, "", ""},
                                     [&] { return testsupport::situation(*host, app->allapot); });
    std::string waiting;
    testsupport::LiveScript live([&] {
        if (!waiting.empty()) {
            return std::exchange(waiting, "");
        }
        std::string line = player.next_line();
        if (line == "start") {
            waiting = line;
            return std::string("language ") + g.language;
        }
        return line;
    });
    host = std::make_unique<sim::SimHost>(live, out, err);
    host->use_catalogues(testsupport::built_catalogues());
    app = std::make_unique<Alkalmazas>(*host);
    simtool::GameProgram program(*host, *app);
    if (host->run(program) != 0) {
        std::cerr << "arches_scripts: " << g.name << " did not play through: " << err.str();
        std::exit(1);
    }
    return live.text();
}

Script random_game(const Game& g) {
    Script s(g.name);
    std::istringstream in(played_script(g));
    int ticks = 0;
    for (std::string l; std::getline(in, l);) {
        s.line(l);
        if (l.starts_with("advance ") && ++ticks % ticks_a_check == 0) {
            s.check();
        }
    }
    s.check();
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: arches_scripts FOLDER\n";
        return 2;
    }
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    std::vector<Script> scripts;
    std::vector<fs::path> recordings;
    for (const auto& entry : fs::directory_iterator(GOLDEN_FOLDER)) {
        if (entry.path().extension() == ".rec") {
            recordings.push_back(entry.path());
        }
    }
    for (const fs::path& r : recordings) {
        scripts.push_back(golden_run(r));
    }
    for (const Game& g : games) {
        scripts.push_back(random_game(g));
    }
    for (const Script& s : scripts) {
        if (!s.write(folder)) {
            std::cerr << "arches_scripts: cannot write into " << folder.string() << "\n";
            return 1;
        }
    }
    return 0;
}
