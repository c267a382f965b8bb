// The pads' keyboard that both hosts share: the repeat's rhythm, and a
// stick's dead zone with its hysteresis, as keys.
#include "platform/loop/pad_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/base/vk.h"

namespace {

namespace vk = platform::vk;
using loop::PadAxis;

// What the pads give, as the host sees it.
class KeysOut final : public loop::PadHost {
  public:
    void pad_press(std::uint32_t vk) override { seen.push_back("down " + std::to_string(vk)); }
    void pad_repeat(std::uint32_t vk) override { seen.push_back("repeat " + std::to_string(vk)); }
    void pad_release(std::uint32_t vk) override { seen.push_back("up " + std::to_string(vk)); }
    loop::PadScene pad_scene() override { return {}; }

    std::vector<std::string> taken() { return std::exchange(seen, {}); }
    std::vector<std::string> seen;
};

// As a keyboard's auto-repeat: the last key pressed repeats, after the
// delay, then at the rate; late, it repeats once and keeps its rhythm.
TEST(PadKeyboard, TheLastKeyPressedRepeatsInItsRhythm) {
    using loop::PadControl;
    using V = std::vector<std::string>;
    const std::string ctrl = std::to_string(vk::control);
    const std::string right = std::to_string(vk::right);
    KeysOut out;
    loop::PadKeyboard keys(out);
    keys.press(7, PadControl::a, 1000);
    EXPECT_EQ(out.taken(), V{"down " + ctrl});
    struct Step {
        std::uint64_t now;
        bool repeats;
    };
    for (const Step step : {Step{1499, false}, Step{1500, true}, Step{1500, false},
                            Step{1532, false}, Step{1533, true}, Step{1700, true},
                            Step{1700, false}, Step{1730, false}, Step{1731, true}}) {
        SCOPED_TRACE(step.now);
        keys.repeat(step.now);
        EXPECT_EQ(out.taken(), step.repeats ? V{"repeat " + ctrl} : V{});
    }
    keys.press(7, PadControl::dpad_right, 1740);
    keys.press(7, PadControl::dpad_right, 1741);  // already down
    keys.repeat(1764);
    keys.repeat(2240);
    keys.release(7, PadControl::a);  // not the one repeating
    keys.repeat(2273);
    keys.release(7, PadControl::dpad_right);
    EXPECT_FALSE(keys.next_repeat());
    keys.repeat(5000);
    EXPECT_EQ(out.taken(), (V{"down " + right, "repeat " + right, "up " + ctrl, "repeat " + right,
                              "up " + right}));
}

// A stick past a quarter of its travel holds its direction, until it comes
// back a little inside; the other way round lets go first; the trigger only
// fires.
TEST(PadKeyboard, AnAxisHoldsItsDirectionPastTheDeadZone) {
    using V = std::vector<std::string>;
    const std::string left = std::to_string(vk::left);
    const std::string right = std::to_string(vk::right);
    const std::string ctrl = std::to_string(vk::control);
    KeysOut out;
    loop::PadKeyboard keys(out);
    struct Step {
        PadAxis axis;
        int value;
        V keys;
    };
    const int zone = loop::pad_dead_zone;
    const int margin = loop::pad_hysteresis;
    for (const Step& step : {
             Step{PadAxis::stick_x, zone + margin - 1, {}},
             Step{PadAxis::stick_x, zone + margin, {"down " + right}},
             Step{PadAxis::stick_x, zone - margin, {}},
             Step{PadAxis::stick_x, zone - margin - 1, {"up " + right}},
             Step{PadAxis::stick_x, -32768, {"down " + left}},
             Step{PadAxis::stick_x, 32767, {"down " + right, "up " + left}},
             Step{PadAxis::trigger, 32767, {"down " + ctrl}},
             Step{PadAxis::trigger, 0, {"up " + ctrl}},
         }) {
        SCOPED_TRACE(step.value);
        keys.axis(3, step.axis, step.value, 0);
        EXPECT_EQ(out.taken(), step.keys);
    }
    keys.release_pad(3);
    EXPECT_EQ(out.taken(), V{"up " + right}) << "a pad pulled out lets go";
}

}  // namespace
