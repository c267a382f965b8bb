/*
 * Plays short scripts of key events and polls, each on a fresh key table. They pin down that a
 * poll reads true while a key is held or if it was pressed since its last poll, and that the poll
 * uses such a press up. held() tells only whether the key is down now.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/key_state.h"

namespace {

enum class Op { press, release, release_all, poll };

struct Step {
    Op op;
    std::uint32_t vk = 0;
    bool expected = false;  // poll only
};

TEST(KeyState, ReadsHeldKeysAndEachPressOnce) {
    const Step press_a{Op::press, 'A'}, release_a{Op::release, 'A'};
    const Step press_b{Op::press, 'B'}, release_b{Op::release, 'B'};
    const Step a_down{Op::poll, 'A', true}, a_up{Op::poll, 'A', false};
    const Step b_down{Op::poll, 'B', true}, b_up{Op::poll, 'B', false};
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the second case the press is remembered past the release: the first poll reads true and
    // uses it up, so the next reads false. The last case polls 0xFF after pressing 256, to show
    // that a code past the end does not land on the last key.
    const std::vector<Case> cases = {
        {"a held key reads pressed at every poll", {press_a, a_down, a_down, release_a, a_up}},
        {"a tap between two polls reads pressed once", {press_a, release_a, a_down, a_up}},
        {"a press after a poll counts again",
         {press_a, a_down, release_a, press_a, release_a, a_down, a_up}},
        {"a poll clears only its own key",
         {press_a, release_a, press_b, release_b, b_down, a_down, a_up, b_up}},
        {"a key never pressed reads up", {a_up, press_b, a_up}},
        {"letting go of every key",
         {press_a, press_b, a_down, b_down, {Op::release_all}, a_up, b_up}},
        {"a press not yet polled survives letting go", {press_a, {Op::release_all}, a_down, a_up}},
        {"codes beyond the table read up",
         {{Op::press, 256}, {Op::poll, 256, false}, {Op::release, 1000}, {Op::poll, 0xFF, false}}},
    };
    for (const Case& c : cases) {
        loop::KeyState keys;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            switch (s.op) {
                case Op::press:
                    keys.press(s.vk);
                    break;
                case Op::release:
                    keys.release(s.vk);
                    break;
                case Op::release_all:
                    keys.release_all();
                    break;
                case Op::poll:
                    EXPECT_EQ(keys.poll(s.vk), s.expected) << c.name << ", step " << i;
                    break;
            }
        }
    }
}

TEST(KeyState, HeldLeavesThePressToThePoll) {
    loop::KeyState keys;
    keys.press('A');
    keys.release('A');
    // Asked before the poll on purpose: held() must not use up the press that the poll still has
    // to report.
    EXPECT_FALSE(keys.held('A'));
    EXPECT_TRUE(keys.poll('A'));
    keys.press('B');
    EXPECT_TRUE(keys.held('B'));
    EXPECT_FALSE(keys.held(300));
}

}  // namespace
