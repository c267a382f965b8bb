/*
 * Drives a message loop on a clock that the World itself moves. The loop calls back as it runs:
 * may_deliver runs the actions now due, and wait jumps the clock to the next thing that can
 * happen, or abandons the loop once the end is reached. Nested question loops come through the
 * same two calls, so they share the clock, the actions and the end.
 */
#include "tests/loop/world.h"

#include <algorithm>
#include <cstdio>

namespace looptest {

std::string describe(const loop::Message& message) {
    char text[32];
    switch (message.kind) {
        case loop::MessageKind::create:
            return "create";
        case loop::MessageKind::paint:
            return "paint";
        case loop::MessageKind::key_down:
            std::snprintf(text, sizeof text, "key 0x%02x", unsigned(message.param));
            return text;
        case loop::MessageKind::sys_key_down:
            std::snprintf(text, sizeof text, "syskey 0x%02x", unsigned(message.param));
            return text;
        case loop::MessageKind::timer:
            return "timer " + std::to_string(message.param);
        case loop::MessageKind::close:
            return "close";
        case loop::MessageKind::destroy:
            return "destroy";
    }
    return "?";
}

World::World() : loop(clock, *this) {
    loop.set_window([this](const loop::Message& message) {
        log.push_back(std::to_string(clock.now_ms()) + " " + describe(message));
        if (handler_) {
            handler_(message);
        }
    });
}

void World::at(std::uint64_t ms, std::function<void()> action) {
    actions_.emplace(ms, std::move(action));
}

void World::on_message(std::function<void(const loop::Message&)> handler) {
    handler_ = std::move(handler);
}

void World::run_until(std::uint64_t end_ms) {
    end_ = end_ms;
    loop::Message message;
    while (loop.get_message(message)) {
        loop.dispatch(message);
    }
}

bool World::may_deliver(loop::MessageLoop&) {
    run_due_actions();
    return true;
}

void World::wait(loop::MessageLoop& waiting, std::optional<std::uint64_t> deadline_ms) {
    const std::uint64_t now = clock.now_ms();
    if (now >= end_) {
        waiting.abandon();
        return;
    }
    std::uint64_t next = end_;
    if (deadline_ms) {
        // A deadline already past counts as now, so the clock is not set back. At 100 with a
        // deadline of 125, an action at 110 and the end at 172, it moves to 110.
        next = std::min(next, std::max(now, *deadline_ms));
    }
    if (!actions_.empty()) {
        next = std::min(next, std::max(now, actions_.begin()->first));
    }
    clock.set(next);
}

void World::run_due_actions() {
    while (!actions_.empty() && actions_.begin()->first <= clock.now_ms()) {
        // Taken out of the map before it runs: an action may schedule others or lead back here,
        // and must not run twice.
        auto action = std::move(actions_.begin()->second);
        actions_.erase(actions_.begin());
        action();
    }
}

}  // namespace looptest
