// The one way every file is read: regular files of bounded size only.
#include "platform/files/builtin_files.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scratch_dir.h"

namespace {

using files::ReadStatus;

// Runs each test inside a directory of its own, so the bare file names below refer to files there.
class LocalFiles : public ::testing::Test {
  protected:
    // Stops the test before it writes anything if the directory could not be made.
    void SetUp() override { ASSERT_FALSE(work_.path().empty()); }

    static void write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before the next line reads it.
        std::ofstream(name, std::ios::binary) << text;
    }

    testsupport::WorkingDirectory work_;
};

TEST_F(LocalFiles, ARegularFileWithinTheLimitIsReadWhole) {
    write("eight.bin", "01234567");
    // The limit is inclusive: eight bytes pass with a limit of 8, and the nine of nine.bin below
    // do not.
    const files::LocalFile file = files::read_local_file("eight.bin", 8);
    EXPECT_EQ(file.status, ReadStatus::ok);
    EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), "01234567");
    EXPECT_EQ(file.size, 8u);
}

// None of these is opened for reading, so none can block or run on: a FIFO
// without a writer would wait for one, /dev/zero would never end.
TEST_F(LocalFiles, AnythingButABoundedRegularFileIsRefusedUnread) {
    ASSERT_EQ(mkfifo("fifo.bmp", 0600), 0);
    std::filesystem::create_directory("folder.bmp");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "socket.bmp");
    // Binding is what creates the socket's entry in the directory. The name is relative because
    // sun_path has room for only a short path.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    write("nine.bin", "012345678");
    std::filesystem::create_symlink("/dev/zero", "zero.bmp");

    struct Case {
        const char* name;
        ReadStatus status;
        const char* reason;
    };
    // Links are followed, so zero.bmp is reported as the device it leads to. A name that does not
    // exist is missing and has no reason, even inside a folder. A path that goes through a regular
    // file is unreadable instead, with the system's own words.
    const Case cases[] = {
        {"fifo.bmp", ReadStatus::unreadable, "not a regular file but a FIFO"},
        {"folder.bmp", ReadStatus::unreadable, "not a regular file but a directory"},
        {"socket.bmp", ReadStatus::unreadable, "not a regular file but a socket"},
        {"zero.bmp", ReadStatus::unreadable, "not a regular file but a device"},
        {"/dev/zero", ReadStatus::unreadable, "not a regular file but a device"},
        {"nine.bin", ReadStatus::too_large, "larger than 8 bytes"},
        {"missing.bmp", ReadStatus::missing, ""},
        {"folder.bmp/inside", ReadStatus::missing, ""},
        {"nine.bin/inside", ReadStatus::unreadable, "Not a directory"},
    };
    for (const Case& c : cases) {
        const files::LocalFile file = files::read_local_file(c.name, 8);
        EXPECT_EQ(file.status, c.status) << c.name;
        EXPECT_EQ(file.reason, c.reason) << c.name;
        EXPECT_TRUE(file.bytes.empty()) << c.name;
        // Opening a file as a stream must refuse the same cases as reading it whole.
        EXPECT_FALSE(files::open_local_file(c.name, 8).is_open()) << c.name;
    }
    close(sock);
}

// What a recording must never be written into: a file the game reads, under
// its own name or another.
TEST_F(LocalFiles, AFileOfTheTableIsKnownUnderEveryName) {
    // Only the names in the table matter here, so its entries share one dummy byte.
    static const unsigned char none[1] = {};
    const files::BuiltinFile table[] = {{"akna.bmp", none}, {"ufo.bmp", none}};
    write("akna.bmp", "the mine");
    std::filesystem::create_directory("sub");
    // A hard link has no path back to akna.bmp, so it can only be recognised as the same file on
    // disk.
    std::filesystem::create_hard_link("akna.bmp", "hard.txt");
    std::filesystem::create_symlink("akna.bmp", "soft.txt");
    std::filesystem::create_symlink(".", "here");
    struct Case {
        std::string path;
        const char* name;  // null: none of the table's
    };
    // ufo.bmp is never created, so its spellings must be recognised by where they lead, through .
    // and .. and the link here. sub/akna.bmp has a known last part but lies in another folder, so
    // it is none of the table's.
    const Case cases[] = {
        {"akna.bmp", "akna.bmp"},
        {"ufo.bmp", "ufo.bmp"},
        {"./ufo.bmp", "ufo.bmp"},
        {"sub/../ufo.bmp", "ufo.bmp"},
        {"here/ufo.bmp", "ufo.bmp"},
        {"hard.txt", "akna.bmp"},
        {"soft.txt", "akna.bmp"},
        {(work_.path() / "ufo.bmp").string(), "ufo.bmp"},
        {"sub/akna.bmp", nullptr},
        {"game.txt", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string_view> got = files::names_local_file(c.path, table);
        // The word none stands for no match on both sides, which works because no entry of the
        // table has that name.
        EXPECT_EQ(got.value_or("none"), c.name ? c.name : "none") << c.path;
    }
}

}  // namespace
