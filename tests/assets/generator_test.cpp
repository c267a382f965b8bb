// The generator as a program: the committed files are exactly what it makes,
// and a broken source leaves the output alone.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <set>

#include "assets/beepitett.h"
#include "gfx/kepek.h"
#include "sound/hangok.h"
#include "tests/assets/test_files.h"

// Runs the asset generator as a child process on a folder of sources and judges it by its exit
// status, its error text and the files it leaves. One test compares a fresh run with the committed
// folders, by name and then byte by byte; the other feeds it small sources written on the spot,
// broken first and then mended. Each test works in a scratch folder of its own. The child gets
// this process's environment through environ.
extern char** environ;

namespace assettest {
namespace {

// The files the game reads, as its own tables name them.
std::set<std::string> game_files() {
    std::set<std::string> names;
    for (const Kepfajl& f : kepfajlok) {
        names.emplace(f.fajl);
    }
    for (const Hang& h : hangok) {
        names.emplace(h.fajl);
    }
    return names;
}

std::set<std::string> builtin_files() {
    std::set<std::string> names;
    for (const files::BuiltinFile& f : beepitettfajlok()) {
        names.emplace(f.name);
    }
    return names;
}

// The status stays -1 when the program could not be started or did not exit by itself, so neither
// case passes for an exit code of 0 or 1.
struct GeneratorRun {
    int status = -1;
    std::string errors;
};

const std::set<std::string> icon_files = {
    "mirvanto-16.png",  "mirvanto-32.png",  "mirvanto-48.png", "mirvanto-64.png",
    "mirvanto-128.png", "mirvanto-256.png", "mirvanto.svg",    "mirvanto-64.bmp",
};

// Runs the generator on SOURCES into OUTDIR, and the icons into ICONDIR when
// one is given, its standard error kept.
GeneratorRun run_generator(const fs::path& sources, const fs::path& outdir, const fs::path& scratch,
                           const fs::path& icondir = {}) {
    // Kept beside the output folder, not in it, so that it cannot make an empty output look used.
    fs::path errors = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened in the child as descriptor 2. O_TRUNC drops the messages of an earlier run in the
    // same scratch folder, so each run reports only its own.
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // argv wants writable char pointers, so the strings are named locals that live until the spawn
    // is over.
    std::string program = ASSETGEN_PROGRAM, in = sources.string(), out = outdir.string(),
                icons = icondir.string();
    // Without an icon folder the third argument is a null pointer, which ends the list early: the
    // program then sees two arguments instead of three.
    char* argv[] = {program.data(), in.data(), out.data(), icons.empty() ? nullptr : icons.data(),
                    nullptr};
    GeneratorRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after waitpid, when the child has written all it will.
    run.errors = read_text(errors);
    return run;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Only these four extensions count; a file of another kind in the folder goes unnoticed,
        // and subfolders are not entered.
        auto ext = entry.path().extension();
        if (ext == ".bmp" || ext == ".wav" || ext == ".png" || ext == ".svg") {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

void expect_same_files(const std::set<std::string>& names, const fs::path& made,
                       const fs::path& committed) {
    for (const auto& name : names) {
        // Compared inside EXPECT_TRUE, so a mismatch prints the file's name and not its bytes.
        EXPECT_TRUE(read_bytes(made / name) == read_bytes(committed / name))
            << name << " differs from what the generator makes: regenerate it "
            << "(cmake --build BUILD --target assets-regenerate)";
    }
}

TEST(Generator, CommittedFilesAreExactlyItsOutput) {
    ScratchDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    fs::path out = scratch.path() / "assets";
    fs::path icons = scratch.path() / "icons";
    GeneratorRun run = run_generator(sources_dir, out, scratch.path(), icons);
    // Stops here on failure, since the listings below need folders that a failed run may not have
    // made.
    ASSERT_EQ(run.status, 0) << run.errors;

    // Every file the game reads has its copy in assets/, built into the program.
    EXPECT_EQ(names_in(out), game_files());
    // Sets are compared whole, so a leftover file in the folder fails as surely as a missing one.
    EXPECT_EQ(names_in(assets_dir), game_files());
    EXPECT_EQ(builtin_files(), game_files());
    expect_same_files(game_files(), out, assets_dir);
    EXPECT_EQ(names_in(icons), icon_files);
    EXPECT_EQ(names_in(icons_dir), icon_files);
    expect_same_files(icon_files, icons, icons_dir);
}

TEST(Generator, BrokenSourceIsNamedAndNothingIsWritten) {
    ScratchDir scratch;
    fs::path sources = scratch.path() / "sources";
    write_text(sources / "pictures" / "a.txt", "palette\n. key\nx 102030\npixels\nx.\n..\n");
    // The fault is on the fifth line: the first pixel row has two pixels, this one three.
    write_text(sources / "pictures" / "b.txt", "palette\n. key\npixels\n..\n...\n");
    write_text(sources / "sounds" / "c.txt",
               "layer sine\npitch 0:440\nenvelope 0:0 50:100 100:0\n");
    fs::path out = scratch.path() / "out";

    GeneratorRun run = run_generator(sources, out, scratch.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("b.txt: line 5:"), std::string::npos) << run.errors;
    // a.txt and c.txt are sound, yet their files must not appear either: one bad source holds back
    // the whole output.
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out));

    write_text(sources / "pictures" / "b.txt", "palette\n. key\npixels\n..\n..\n");
    // The icon is drawn with the mine, whose source is missing here.
    fs::path icons = scratch.path() / "icons";
    run = run_generator(sources, out, scratch.path(), icons);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("akna.txt"), std::string::npos) << run.errors;
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out));
    EXPECT_FALSE(fs::exists(icons));

    // The same sources without the icon folder succeed, which shows that only the icon needed the
    // missing picture.
    run = run_generator(sources, out, scratch.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(names_in(out), (std::set<std::string>{"a.bmp", "b.bmp", "c.wav"}));
}

}  // namespace
}  // namespace assettest
