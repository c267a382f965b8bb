// A file written a line at a time: nothing there is touched before the first
// line, and a write that fails is told once.
#include "platform/files/line_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

std::string content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> folder() {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class LineFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(work_.path().empty()); }

    testsupport::WorkingDirectory work_;
};

// The old file stays until the first lines are in the new one, which then
// takes its name, its permissions, and the place a link pointed to.
TEST_F(LineFiles, AFileThereIsReplacedOnlyWithItsFirstLines) {
    std::ofstream("kept.txt") << "an old game\n";
    fs::permissions("kept.txt", fs::perms(0640));
    fs::create_symlink("kept.txt", "link.txt");
    struct Case {
        const char* name;
        const char* written;  // the file that takes the lines
        fs::perms perms;
    };
    const mode_t mask = umask(022);
    for (const Case& c : {Case{"kept.txt", "kept.txt", fs::perms(0640)},
                          Case{"link.txt", "kept.txt", fs::perms(0640)},
                          Case{"new.txt", "new.txt", fs::perms(0644)}}) {
        SCOPED_TRACE(c.name);
        std::ofstream("kept.txt") << "an old game\n";
        const std::set<std::string> before = folder();
        std::vector<std::string> complaints;
        files::LineFile file(c.name, [&](const std::string& why) { complaints.push_back(why); });
        std::ostream out(&file);
        out << "one\n";
        EXPECT_EQ(folder(), before);
        EXPECT_EQ(content("kept.txt"), "an old game\n");
        out << "two\n" << std::flush;
        out << "three\n" << std::flush;
        EXPECT_EQ(content(c.written), "one\ntwo\nthree\n");
        EXPECT_EQ(fs::status(c.written).permissions(), c.perms);
        EXPECT_TRUE(fs::is_symlink("link.txt"));
        std::set<std::string> after = before;
        after.insert(c.written);
        EXPECT_EQ(folder(), after);
        EXPECT_TRUE(complaints.empty());
        EXPECT_FALSE(file.failed());
    }
    umask(mask);
}

// A device that is full, a FIFO nobody reads: the first flush fails, is told,
// and nothing more is tried.
TEST_F(LineFiles, AWriteThatFailsIsToldOnce) {
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case& c : {Case{"/dev/full", "No space left on device"},
                          Case{"fifo", "No such device or address"}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> complaints;
        files::LineFile file(c.name, [&](const std::string& why) { complaints.push_back(why); });
        std::ostream out(&file);
        out << "one\n" << std::flush;
        out << "two\n" << std::flush;
        EXPECT_EQ(complaints, std::vector<std::string>{c.why});
        EXPECT_TRUE(file.failed());
        EXPECT_FALSE(out.good());
    }
}

TEST_F(LineFiles, WhatCannotBeWrittenIsFoundBeforehand) {
    std::ofstream("file.txt") << "x";
    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case& c : {Case{"new.txt", ""}, Case{"file.txt", ""}, Case{"/dev/null", ""},
                          Case{"missing/new.txt", "No such file or directory"},
                          Case{"file.txt/new.txt", "Not a directory"}, Case{".", "Is a directory"},
                          Case{"", "not a file name"}}) {
        EXPECT_EQ(files::check_writable(c.name), c.why) << c.name;
    }
    EXPECT_EQ(folder(), std::set<std::string>{"file.txt"});
}

}  // namespace
