// mirvanto-sim as a separate program, driven the way outside tests drive it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

// Where a child's standard output goes: a pipe to the test, a full device,
// nowhere (closed), or a pipe whose reader may leave while SIGPIPE is ignored.
enum class Output { pipe, full, closed, pipe_without_sigpipe };

// A running mirvanto-sim with its standard streams on pipes.
class Child {
  public:
    // `input`, when given, is the file that standard input reads instead of a pipe.
    explicit Child(const std::vector<std::string>& arguments, Output output = Output::pipe,
                   const char* input = nullptr) {
        // In each pair, index 0 is the read end and index 1 the write end, so the child uses
        // in[0], out[1] and err[1] and the test keeps the other three.
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            // The streams now have their own copies. If the child kept in[1] open, it would hold a
            // write end of its own input and never see that input end.
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
                close(fd);
            }
            if (input != nullptr) {
                dup2(open(input, O_RDONLY), 0);
            }
            if (output == Output::full) {
                dup2(open("/dev/full", O_WRONLY), 1);
            } else if (output == Output::closed) {
                close(1);
            } else if (output == Output::pipe_without_sigpipe) {
                // An ignored signal stays ignored across execv, so a write without a reader fails
                // with "Broken pipe" instead of killing the program.
                signal(SIGPIPE, SIG_IGN);
            }
            // The first entry is the program's own path. The pointers borrow the strings in
            // `arguments`, which outlive the call to execv.
            std::vector<char*> argv{const_cast<char*>(MIRVANTO_SIM_PATH)};
            for (const std::string& a : arguments) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stream buffers
            // copied from the test process, and exit_status then reports 127.
            _exit(127);
        }
        // The test drops the child's ends. With out[1] or err[1] still open here, read_all would
        // never reach the end of the stream.
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    // A child that nobody waited for, for example after a failed assertion, is killed and then
    // reaped, so it neither lingers nor stays a zombie.
    ~Child() {
        end_input();
        if (out_ >= 0) {
            close(out_);
        }
        if (err_ >= 0) {
            close(err_);
        }
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // A short write counts as a failure. ASSERT_EQ returns from send alone, so the calling test
    // goes on.
    void send(const std::string& text) const {
        ASSERT_EQ(write(in_, text.data(), text.size()), ssize_t(text.size()));
    }
    // Closing the pipe is how the child learns that no more commands come. The reset to -1 lets
    // the destructor call this again.
    void end_input() {
        if (in_ >= 0) {
            close(in_);
            in_ = -1;
        }
    }
    // The next line of output; empty if none comes. The wait is only a guard
    // against hanging the test run when output is held back.
    std::string read_line() {
        std::string line;
        char c = 0;
        for (;;) {
            pollfd p{out_, POLLIN, 0};
            // Reading one byte at a time takes nothing beyond the newline, so the next read_line
            // or rest_of_output starts at the following line. The limit of 60000 ms applies to
            // each byte, and text cut off by the end of output is returned as it is.
            if (poll(&p, 1, 60000) <= 0 || read(out_, &c, 1) != 1) {
                return line;
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
    }
    // Blocks until every write end is closed, which normally means that the child has exited, so
    // end the input first if the child is still waiting for commands.
    std::string read_all(int fd) const {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, std::size_t(n));
        }
        return text;
    }
    std::string rest_of_output() const { return read_all(out_); }
    // The reader of the output leaves.
    void end_output() {
        close(out_);
        // Keeps the destructor from closing the same descriptor number twice.
        out_ = -1;
    }
    std::string errors() const { return read_all(err_); }
    // Blocks until the child exits, so the input has to be ended first unless the child stops by
    // itself. Returns -1 if a signal ended it. Setting waited_ keeps the destructor from
    // signalling a process id that may be in use again.
    int exit_status() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool waited_ = false;
};

// The input stays open until the last answer is read, so a sim that held its output back until the
// end of input would fail here.
TEST(Pipe, EachAnswerComesBeforeTheNextCommandIsSent) {
    Child sim({});
    sim.send("start\nstate\n");
    EXPECT_TRUE(sim.read_line().starts_with("{\"time\":0,\"running\":true,"));
    sim.send("advance 25\nevents\n");
    // Both commands before this point add events: the timer set for 25 comes due during the
    // advance of 25, which gives "timer 1" and the second paint.
    EXPECT_EQ(sim.read_line(), "settimer 1 25");
    EXPECT_EQ(sim.read_line(), "paint");
    EXPECT_EQ(sim.read_line(), "timer 1");
    EXPECT_EQ(sim.read_line(), "paint");
    EXPECT_EQ(sim.read_line(), "end");
    sim.send("pixel 0 0\n");
    EXPECT_EQ(sim.read_line().size(), 7u);
    sim.send("close\nevents\n");
    // The earlier events are not repeated, so listing them also empties the list.
    EXPECT_EQ(sim.read_line(), "destroy");
    sim.end_input();
    EXPECT_EQ(sim.exit_status(), 0);
    EXPECT_EQ(sim.errors(), "");
}

TEST(Pipe, ABadLineEndsTheRunWithStatusTwo) {
    Child sim({"-"});
    sim.send("start\nstate\nadvance soon\nstate\n");
    sim.end_input();
    EXPECT_EQ(sim.exit_status(), 2);
    EXPECT_TRUE(sim.rest_of_output().starts_with("{\"time\":0,"));
    EXPECT_EQ(sim.errors(), "mirvanto-sim: line 3: advance: MS 'soon' is not a number\n");
}

TEST(Pipe, ReadsAScriptFile) {
    const std::filesystem::path script =
        std::filesystem::path(::testing::TempDir()) / "mirvanto_sim_pipe_script.txt";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the child starts.
    std::ofstream(script) << "desktop 640 480\nstart\nadvance 25\nstate\n";
    Child sim({script.string()});
    sim.end_input();
    const std::string out = sim.rest_of_output();
    EXPECT_EQ(sim.exit_status(), 0);
    EXPECT_TRUE(out.starts_with("{\"time\":25,\"running\":true,")) << out;
    EXPECT_NE(out.find("\"kijelzo\":[0,0,640,480]"), std::string::npos);
    std::filesystem::remove(script);
}

// Output that cannot be written ends the run: a driver would wait for it.
TEST(Pipe, OutputThatCannotBeWrittenIsAFailure) {
    struct Case {
        Output output;
        const char* why;
    };
    for (const Case& c : {Case{Output::full, "No space left on device"},
                          Case{Output::closed, "Bad file descriptor"},
                          Case{Output::pipe_without_sigpipe, "Broken pipe"}}) {
        Child sim({}, c.output);
        if (c.output == Output::pipe_without_sigpipe) {
            // The read end goes before any command is sent, so no reader is left when the sim
            // first writes.
            sim.end_output();
        }
        sim.send("start\nadvance 25\nstate\nadvance 25\n");
        sim.end_input();
        EXPECT_EQ(sim.exit_status(), 3) << c.why;
        EXPECT_EQ(sim.errors(),
                  std::string("mirvanto-sim: line 3: cannot write the output: ") + c.why + "\n");
    }
}

// Only a regular file is a script; anything else is refused unread, and
// standard input is for pipes.
TEST(Pipe, AScriptThatCannotBeReadIsABadScript) {
    const testsupport::ScratchDir dir;
    // A plain open of this FIFO for reading would wait for a writer that never comes, and
    // exit_status would hang with it.
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0600), 0);
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {dir.path().string(), dir.path().string() + ": not a regular file but a directory"},
        {dir.file("fifo"), dir.file("fifo") + ": not a regular file but a FIFO"},
        {"/dev/zero", "/dev/zero: not a regular file but a device"},
        {dir.file("missing"), dir.file("missing") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        Child sim({c.script});
        // The input pipe is still open here, so the sim has to refuse the script without waiting
        // for its standard input to end.
        EXPECT_EQ(sim.exit_status(), 2) << c.script;
        EXPECT_EQ(sim.errors(), "mirvanto-sim: " + c.error + "\n");
    }
}

// Standard input that ends in an endless line, or that cannot be read.
TEST(Pipe, StandardInputWithoutLinesIsABadScript) {
    struct Case {
        const char* input;
        const char* error;
    };
    // /dev/zero never yields a newline, so only the length limit stops the first line; "/" can be
    // opened for reading, but reading it fails because it is a directory.
    for (const Case& c : {Case{"/dev/zero", "mirvanto-sim: line 1: longer than 4194304 bytes\n"},
                          Case{"/", "mirvanto-sim: line 1: cannot read the script\n"}}) {
        Child sim({}, Output::pipe, c.input);
        EXPECT_EQ(sim.exit_status(), 2) << c.input;
        EXPECT_EQ(sim.errors(), c.error);
    }
}

TEST(Pipe, HelpAndBadArguments) {
    Child help({"--help"});
    help.end_input();
    EXPECT_TRUE(help.rest_of_output().starts_with("usage: mirvanto-sim [SCRIPT]"));
    EXPECT_EQ(help.exit_status(), 0);

    Child missing({"no-such-script.txt"});
    missing.end_input();
    EXPECT_EQ(missing.exit_status(), 2);
    EXPECT_EQ(missing.errors(), "mirvanto-sim: no-such-script.txt: No such file or directory\n");

    // The message names the second argument, and nothing is reported about "a", although no such
    // script was created.
    Child two({"a", "b"});
    two.end_input();
    EXPECT_EQ(two.exit_status(), 2);
    EXPECT_EQ(two.errors(), "mirvanto-sim: unexpected argument 'b'; try 'mirvanto-sim --help'\n");
}

}  // namespace
