/*
 * Starts child processes with fork and execv and sees to their end. Child holds on to a process
 * that runs alongside the caller, while run blocks and collects a tool's output through a pipe;
 * both hand the forked side to exec_child. In a Child, pid_ and status_ together tell whether
 * there is a process and whether it has been reaped. Its wait_for does the reaping, and running
 * and stop are built on it.
 */
#include "tests/sdl/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace sdltest {

namespace {

// Called in the forked process only. It leaves by _exit, since exit would run the parent's exit
// handlers and flush its copied stdio buffers a second time. `argv` needs at least one entry, and
// the first is a path: execv does not search PATH.
[[noreturn]] void exec_child(const std::vector<std::string>& argv, const std::string& directory,
                             const std::string& out, const std::string& err) {
    // Before the redirections, so that relative output paths, and a relative program path, are
    // resolved in the new directory.
    if (!directory.empty() && chdir(directory.c_str()) != 0) {
        _exit(127);
    }
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0) {
        dup2(null, 0);
    }
    auto redirect = [](const std::string& path, int fd) {
        if (!path.empty()) {
            const int f = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (f >= 0) {
                dup2(f, fd);
            }
        }
    };
    redirect(out, 1);
    redirect(err, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

}  // namespace

// A failed fork leaves pid_ at -1, so started() is false. A program that cannot be executed still
// counts as started and shows up later as exit status 127.
Child Child::start(const std::vector<std::string>& argv, const std::string& directory,
                   const std::string& out, const std::string& err, int keep_fd) {
    Child child;
    const pid_t pid = fork();
    if (pid == 0) {
        if (keep_fd >= 0) {
            // Clears close-on-exec in the child's copy alone; the parent's descriptor keeps its
            // flag and does not leak into other children.
            fcntl(keep_fd, F_SETFD, 0);
        }
        exec_child(argv, directory, out, err);
    }
    child.pid_ = pid;
    return child;
}

Child::Child(Child&& other) noexcept : pid_(other.pid_), status_(other.status_) {
    // Otherwise the moved-from object's destructor would stop the process that now belongs to this
    // one.
    other.pid_ = -1;
}

Child& Child::operator=(Child&& other) noexcept {
    if (this != &other) {
        stop();
        pid_ = other.pid_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

Child::~Child() {
    stop();
}

// A process can be reaped only once, so the status is kept and later calls return it. The deadline
// is tested after waitpid, so a limit of 0 still looks once.
std::optional<int> Child::wait_for(std::chrono::milliseconds limit) {
    if (status_ || pid_ <= 0) {
        return status_;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid_, &status, WNOHANG);
        if (got == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return status_;
        }
        if (got < 0 && errno != EINTR) {
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool Child::running() {
    return pid_ > 0 && !wait_for(std::chrono::milliseconds(0));
}

void Child::stop() {
    // Once reaped, the pid may belong to another process and must not be signalled.
    if (pid_ <= 0 || status_) {
        return;
    }
    kill(pid_, SIGTERM);
    if (!wait_for(std::chrono::seconds(5))) {
        kill(pid_, SIGKILL);
        wait_for(std::chrono::seconds(5));
    }
}

std::optional<std::string> run(const std::vector<std::string>& argv,
                               std::chrono::milliseconds limit) {
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe_fds[1], 1);
        exec_child(argv, {}, {}, {});
    }
    // While the parent holds a write end, read would never report the end of the output.
    close(pipe_fds[1]);
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{pipe_fds[0], POLLIN, 0};
        // The time left is worked out anew each round, so `limit` covers the whole run and not
        // each read. A tool killed here ends by a signal, and its partial output is dropped below.
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        output.append(buffer, std::size_t(got));
    }
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

}  // namespace sdltest
