/*
 * Checks web::virtual_key against a table that pairs browser key codes with the virtual keys
 * expected for them, where 0 stands for no key.
 */
#include "platform/web/keymap.h"

#include <gtest/gtest.h>

#include "platform/base/vk.h"

namespace {

namespace vk = platform::vk;

TEST(WebKeymap, PhysicalKeysGiveTheDesktopsVirtualKeys) {
    struct Case {
        const char* code;
        std::uint32_t vk;
    };
    for (const Case c : {
             // The rows sit at the edges of each family: F1 and F24 are accepted, F0 and F25 are
             // not. F24 is written as f1 + 23, which relies on the function keys having
             // consecutive values.
             Case{"KeyA", vk::key('A')},
             Case{"KeyZ", vk::key('Z')},
             Case{"Digit0", vk::key('0')},
             Case{"Digit9", vk::key('9')},
             Case{"Numpad0", vk::numpad0},
             Case{"Numpad9", vk::numpad0 + 9},
             Case{"F1", vk::f1},
             Case{"F10", vk::f10},
             Case{"F24", vk::f1 + 23},
             Case{"ArrowLeft", vk::left},
             Case{"ArrowDown", vk::down},
             Case{"ControlLeft", vk::control},
             Case{"ControlRight", vk::control},
             Case{"AltRight", vk::menu},
             Case{"Escape", vk::escape},
             Case{"Space", vk::space},
             Case{"NumpadEnter", vk::enter},
             // Not keys, or none of the desktop's.
             Case{"", 0},
             Case{"Key", 0},
             Case{"KeyAB", 0},
             Case{"Keya", 0},
             Case{"F0", 0},
             Case{"F01", 0},
             Case{"F25", 0},
             Case{"Fn", 0},
             Case{"Unidentified", 0},
         }) {
        // A failed EXPECT lets the loop go on, so the code is printed to tell which row failed.
        EXPECT_EQ(web::virtual_key(c.code), c.vk) << c.code;
    }
}

}  // namespace
