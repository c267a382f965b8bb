#pragma once
// Child processes for the real-window test: started with an argument list,
// never through a shell, and always reaped.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace sdltest {

class Child {
  public:
    Child() = default;
    // Starts `argv` in `directory` (empty: ours) with standard output and
    // error going to the files given (empty: inherited).
    static Child start(const std::vector<std::string>& argv, const std::string& directory = {},
                       const std::string& out = {}, const std::string& err = {}, int keep_fd = -1);
    Child(Child&& other) noexcept;
    Child& operator=(Child&& other) noexcept;
    ~Child();

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The exit status once it has ended within `limit`; -1 when it died of a
    // signal.
    std::optional<int> wait_for(std::chrono::milliseconds limit);
    bool running();
    void stop();  // ends it (SIGTERM, then SIGKILL) and reaps it

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a tool to its end; its standard output, or nothing when it failed.
std::optional<std::string> run(const std::vector<std::string>& argv,
                               std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace sdltest
