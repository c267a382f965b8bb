#include "platform/sdl/sound_bank.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/sdl/wave_builder.h"
#include "tests/support/scratch_dir.h"

namespace {

using sdltest::Bytes;
using sdltest::wave;

// The bank runs in a fresh working directory of its own, converting to
// 16-bit mono at 22050 Hz, so that a wave of that format keeps its size.
class SoundBankTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(work_.path().empty());
        device_.freq = 22050;
        device_.format = AUDIO_S16SYS;
        device_.channels = 1;
    }

    static void write(const std::string& name, const Bytes& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::size_t played(sdl::SoundBank& bank, const char* name) {
        const auto samples = bank.sound(name);
        EXPECT_TRUE(samples);
        return samples ? samples->size() : 0;
    }

    testsupport::WorkingDirectory work_;
    SDL_AudioSpec device_{};
    std::ostringstream report_;

    const Bytes builtin_shot_ = wave({}, 1000);
    const Bytes broken_ = Bytes(100, 'x');
    const files::BuiltinFile table_[2] = {
        {"shot.wav", builtin_shot_},
        {"broken.wav", broken_},
    };
};

TEST_F(SoundBankTest, PrefersTheWorkingDirectoryAndFollowsItsChanges) {
    sdl::SoundBank bank(table_, device_, report_);
    EXPECT_EQ(played(bank, "shot.wav"), 2000u) << "no file here: the built-in copy";
    write("shot.wav", wave({}, 500));
    EXPECT_EQ(played(bank, "shot.wav"), 1000u);
    write("shot.wav", wave({}, 300));
    EXPECT_EQ(played(bank, "shot.wav"), 600u) << "a file that changed is read again";
    std::filesystem::remove("shot.wav");
    EXPECT_EQ(played(bank, "shot.wav"), 2000u);
    EXPECT_EQ(report_.str(), "");
}

// Opens of one file, as the system tells them.
class Opens {
  public:
    explicit Opens(const char* name) : fd_(inotify_init1(IN_NONBLOCK)) {
        EXPECT_GE(fd_, 0);
        EXPECT_GE(inotify_add_watch(fd_, name, IN_OPEN), 0);
    }
    ~Opens() { close(fd_); }
    int count() {
        int n = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                n += (event->mask & IN_OPEN) != 0;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return n;
    }

  private:
    int fd_;
};

// A sound requested again and again, as a paint requests it, is read once;
// a file put in its place, even of the same size, is read and plays.
TEST_F(SoundBankTest, AnUnchangedFileIsReadOnce) {
    sdl::SoundBank bank(table_, device_, report_);
    write("shot.wav", wave({}, 400));
    Opens opens("shot.wav");
    const auto first = bank.sound("shot.wav");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bank.sound("shot.wav"), first);
    }
    EXPECT_EQ(opens.count(), 1);
    Bytes other = wave({}, 400);
    other[other.size() - 1] ^= 0x55;
    write("new.wav", other);
    std::filesystem::rename("new.wav", "shot.wav");
    const auto second = bank.sound("shot.wav");
    ASSERT_TRUE(second && first);
    EXPECT_EQ(second->size(), first->size());
    EXPECT_NE(*second, *first);
    EXPECT_EQ(report_.str(), "");
}

// An unusable file is not read again either, until it changes.
TEST_F(SoundBankTest, AnUnusableFileIsReadOnceUntilItChanges) {
    sdl::SoundBank bank(table_, device_, report_);
    write("shot.wav", Bytes(64, 'x'));
    Opens opens("shot.wav");
    EXPECT_EQ(played(bank, "shot.wav"), 2000u);
    EXPECT_EQ(played(bank, "shot.wav"), 2000u);
    EXPECT_EQ(opens.count(), 1);
    write("shot.wav", wave({}, 250));
    EXPECT_EQ(played(bank, "shot.wav"), 500u);
}

TEST_F(SoundBankTest, ConvertsToTheDevicesFormat) {
    sdl::SoundBank bank(table_, device_, report_);
    write("shot.wav", wave({.channels = 2, .rate = 44100, .bits = 8}, 4410));
    // A tenth of a second, mono, 16 bits, at the device's rate; resampling
    // may round at the ends.
    EXPECT_NEAR(double(played(bank, "shot.wav")), 2 * 2205.0, 2 * 8.0);
}

TEST_F(SoundBankTest, AnUnusableFileIsToldOnceAndTheBuiltInCopyPlays) {
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
        bool fifo = false;  // instead of the file: a FIFO, which no writer feeds
    };
    Bytes cut_short = wave({}, 100);
    // Erased, not resized: g++ 12 at -O1 takes the shorter size for a
    // wrapped one (a false -Wstringop-overflow).
    cut_short.erase(cut_short.end() - 50, cut_short.end());
    const Case cases[] = {
        {"not a wave", Bytes(64, 'x'), "not a wave file"},
        {"too long", wave({.rate = 8000, .bits = 8}, 88'000), "longer than 10 s"},
        {"cut short", cut_short, "cut short"},
        {"a FIFO", {}, "not a regular file but a FIFO", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report_.str("");
        sdl::SoundBank bank(table_, device_, report_);
        std::filesystem::remove("shot.wav");
        if (c.fifo) {
            ASSERT_EQ(mkfifo("shot.wav", 0600), 0);
        } else {
            write("shot.wav", c.file);
        }
        EXPECT_EQ(played(bank, "shot.wav"), 2000u);
        EXPECT_EQ(played(bank, "shot.wav"), 2000u);
        const std::string told = report_.str();
        EXPECT_NE(told.find("shot.wav: "), std::string::npos) << told;
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        EXPECT_NE(told.find("the built-in copy plays instead"), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
}

TEST_F(SoundBankTest, WithoutAnyUsableCopyAnAlertPlays) {
    sdl::SoundBank bank(table_, device_, report_);
    const std::size_t alert = played(bank, "missing.wav");
    EXPECT_GT(alert, 0u);
    EXPECT_NE(report_.str().find("missing.wav: not found, and no built-in copy; an alert tone"),
              std::string::npos)
        << report_.str();
    EXPECT_EQ(played(bank, "broken.wav"), alert);
    EXPECT_NE(report_.str().find("the built-in broken.wav: not a wave file"), std::string::npos)
        << report_.str();
    // A directory is no wave file either.
    std::filesystem::create_directory("dir.wav");
    EXPECT_EQ(played(bank, "dir.wav"), alert);
    EXPECT_NE(report_.str().find(
                  "dir.wav: not a regular file but a directory; an alert tone plays instead"),
              std::string::npos)
        << report_.str();
}

}  // namespace
