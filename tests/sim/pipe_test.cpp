// mirvanto-sim as a separate program, driven the way outside tests drive it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A running mirvanto-sim with its three standard streams on pipes.
class Child {
  public:
    explicit Child(const std::vector<std::string>& arguments) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
                close(fd);
            }
            std::vector<char*> argv{const_cast<char*>(MIRVANTO_SIM_PATH)};
            for (const std::string& a : arguments) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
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

    void send(const std::string& text) const {
        ASSERT_EQ(write(in_, text.data(), text.size()), ssize_t(text.size()));
    }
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
            if (poll(&p, 1, 60000) <= 0 || read(out_, &c, 1) != 1) {
                return line;
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
    }
    std::string read_all(int fd) const {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, std::size_t(n));
        }
        return text;
    }
    std::string rest_of_output() const { return read_all(out_); }
    std::string errors() const { return read_all(err_); }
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

TEST(Pipe, EachAnswerComesBeforeTheNextCommandIsSent) {
    Child sim({});
    sim.send("start\nstate\n");
    EXPECT_TRUE(sim.read_line().starts_with("{\"time\":0,\"running\":true,"));
    sim.send("advance 25\nevents\n");
    EXPECT_EQ(sim.read_line(), "settimer 1 25");
    EXPECT_EQ(sim.read_line(), "paint");
    EXPECT_EQ(sim.read_line(), "timer 1");
    EXPECT_EQ(sim.read_line(), "paint");
    EXPECT_EQ(sim.read_line(), "end");
    sim.send("pixel 0 0\n");
    EXPECT_EQ(sim.read_line().size(), 7u);
    sim.send("close\nevents\n");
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
    std::ofstream(script) << "desktop 640 480\nstart\nadvance 25\nstate\n";
    Child sim({script.string()});
    sim.end_input();
    const std::string out = sim.rest_of_output();
    EXPECT_EQ(sim.exit_status(), 0);
    EXPECT_TRUE(out.starts_with("{\"time\":25,\"running\":true,")) << out;
    EXPECT_NE(out.find("\"kijelzo\":[0,0,640,480]"), std::string::npos);
    std::filesystem::remove(script);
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

    Child two({"a", "b"});
    two.end_input();
    EXPECT_EQ(two.exit_status(), 2);
    EXPECT_EQ(two.errors(), "mirvanto-sim: unexpected argument 'b'; try 'mirvanto-sim --help'\n");
}

}  // namespace
