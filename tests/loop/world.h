#pragma once
// A world for the message loop where time passes only while the loop waits:
// things happen at set moments, and the run ends at a set moment. Every
// message the window gets is logged with the time it came.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/loop/clock.h"
#include "platform/loop/message_loop.h"

namespace looptest {

std::string describe(const loop::Message& message);

class World final : public loop::Source {
  public:
    World();

    // `action` runs once the clock has reached `ms`, before the next delivery.
    void at(std::uint64_t ms, std::function<void()> action);
    // What the window does with a message, after it has been logged.
    void on_message(std::function<void(const loop::Message&)> handler);
    // Runs the main loop until `end_ms`; whatever is still open then fails.
    void run_until(std::uint64_t end_ms);
    // A handler that is slow: the clock moves on while it works.
    void spend(std::uint64_t ms) { clock.set(clock.now_ms() + ms); }
    void note(const std::string& line) { log.push_back(line); }

    loop::VirtualClock clock;
    loop::MessageLoop loop;
    std::vector<std::string> log;

  private:
    bool may_deliver(loop::MessageLoop& loop) override;
    void wait(loop::MessageLoop& loop, std::optional<std::uint64_t> deadline_ms) override;
    void run_due_actions();

    std::multimap<std::uint64_t, std::function<void()>> actions_;
    std::function<void(const loop::Message&)> handler_;
    std::uint64_t end_ = 0;
};

}  // namespace looptest
