/*
 * Turns a key's code string into a virtual-key number by trying the regular blocks first (letters,
 * digits, keypad digits, function keys) and then searching a table row by row. Each step answers 0
 * for no match, and the first nonzero answer wins.
 */
#include "platform/web/keymap.h"

#include "platform/base/vk.h"

namespace web {

namespace {

namespace vk = platform::vk;

// One row of the table; `code` views a string literal, so it stays valid for the whole run.
struct Key {
    std::string_view code;
    std::uint32_t vk;
};

// Everything but the letters, digits, function keys and the keypad's digits,
// which run in blocks.
constexpr Key named_keys[] = {
    {"Enter", vk::enter},
    {"Escape", vk::escape},
    {"Backspace", vk::back},
    {"Tab", vk::tab},
    {"Space", vk::space},
    {"Minus", vk::oem_minus},
    {"Equal", vk::oem_plus},
    {"BracketLeft", vk::oem_4},
    {"BracketRight", vk::oem_6},
    {"Backslash", vk::oem_5},
    {"Semicolon", vk::oem_1},
    {"Quote", vk::oem_7},
    {"Backquote", vk::oem_3},
    {"Comma", vk::oem_comma},
    {"Period", vk::oem_period},
    {"Slash", vk::oem_2},
    {"IntlBackslash", vk::oem_102},
    {"CapsLock", vk::capital},
    {"PrintScreen", vk::snapshot},
    {"ScrollLock", vk::scroll},
    {"Pause", vk::pause},
    {"Insert", vk::insert},
    {"Home", vk::home},
    {"PageUp", vk::prior},
    {"Delete", vk::del},
    {"End", vk::end},
    {"PageDown", vk::next},
    {"ArrowRight", vk::right},
    {"ArrowLeft", vk::left},
    {"ArrowDown", vk::down},
    {"ArrowUp", vk::up},
    {"NumLock", vk::numlock},
    {"NumpadDivide", vk::divide},
    {"NumpadMultiply", vk::multiply},
    {"NumpadSubtract", vk::subtract},
    {"NumpadAdd", vk::add},
    {"NumpadEnter", vk::enter},
    {"NumpadDecimal", vk::decimal},
    {"ContextMenu", vk::apps},
    {"Help", vk::help},
    {"Select", vk::select},
    {"Sleep", vk::sleep},
    {"AudioVolumeMute", vk::volume_mute},
    {"AudioVolumeUp", vk::volume_up},
    {"AudioVolumeDown", vk::volume_down},
    {"MediaTrackNext", vk::media_next_track},
    {"MediaTrackPrevious", vk::media_prev_track},
    {"MediaStop", vk::media_stop},
    {"MediaPlayPause", vk::media_play_pause},
    {"LaunchMail", vk::launch_mail},
    {"MediaSelect", vk::launch_media_select},
    {"BrowserBack", vk::browser_back},
    {"BrowserForward", vk::browser_forward},
    {"BrowserRefresh", vk::browser_refresh},
    {"BrowserStop", vk::browser_stop},
    {"BrowserSearch", vk::browser_search},
    {"BrowserFavorites", vk::browser_favorites},
    {"BrowserHome", vk::browser_home},
    {"ControlLeft", vk::control},
    {"ControlRight", vk::control},
    {"ShiftLeft", vk::shift},
    {"ShiftRight", vk::shift},
    {"AltLeft", vk::menu},
    {"AltRight", vk::menu},
    {"MetaLeft", vk::lwin},
    {"MetaRight", vk::rwin},
};

// A code made of `prefix` and one character of `first`..`last`.
std::uint32_t in_block(std::string_view code, std::string_view prefix, char first, char last,
                       std::uint32_t base) {
    // The exact length keeps longer names out: "NumpadAdd" starts with "Numpad" but has three more
    // characters, so it falls through to the table. It also means `back()` below has a character
    // to read.
    if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) {
        return 0;
    }
    const char c = code.back();
    // "Digit7" gives the base plus 7. This needs the block's codes to be consecutive and the base
    // to be nonzero, since 0 means no match.
    return c >= first && c <= last ? base + std::uint32_t(c - first) : 0;
}

// F1 to F24.
std::uint32_t function_key(std::string_view code) {
    // At most two digits follow the F, so `n` cannot pass 99.
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') {
        return 0;
    }
    int n = 0;
    for (const char c : code.substr(1)) {
        if (c < '0' || c > '9') {
            return 0;
        }
        n = n * 10 + (c - '0');
    }
    // "F12" builds 1, then 12, and gives `vk::f1` plus 11. The first-digit test refuses "F05",
    // which would otherwise pass as F5.
    return n >= 1 && n <= 24 && code[1] != '0' ? vk::f1 + std::uint32_t(n - 1) : 0;
}

}  // namespace

std::uint32_t virtual_key(std::string_view code) {
    if (std::uint32_t k = in_block(code, "Key", 'A', 'Z', vk::key('A'))) {
        return k;
    }
    if (std::uint32_t k = in_block(code, "Digit", '0', '9', vk::key('0'))) {
        return k;
    }
    if (std::uint32_t k = in_block(code, "Numpad", '0', '9', vk::numpad0)) {
        return k;
    }
    if (std::uint32_t k = function_key(code)) {
        return k;
    }
    // Both Enter keys share a code here, as do the left and right Ctrl, Shift and Alt keys, so a
    // result can't always be turned back into one physical key.
    for (const Key& key : named_keys) {
        if (key.code == code) {
            return key.vk;
        }
    }
    return 0;
}

}  // namespace web
