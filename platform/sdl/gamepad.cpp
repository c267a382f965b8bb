#include "platform/sdl/gamepad.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "platform/base/program_name.h"
#include "platform/files/builtin_files.h"

namespace sdl {

namespace {

// The community's database of pads is about half a megabyte.
constexpr std::size_t max_mapping_file_bytes = 4 << 20;

// How long a pad's move may wait to be read while nothing else wakes the
// loop: under a keyboard's repeat, and under what a hand notices.
constexpr int pad_read_ms = 25;

std::optional<PadControl> control_of(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadControl::dpad_up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadControl::dpad_down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadControl::dpad_left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadControl::dpad_right;
        case SDL_CONTROLLER_BUTTON_A:
            return PadControl::a;
        case SDL_CONTROLLER_BUTTON_B:
            return PadControl::b;
        case SDL_CONTROLLER_BUTTON_START:
            return PadControl::start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadControl::back;
        default:
            return std::nullopt;
    }
}

void tell(std::ostream& err, const std::string& what) {
    err << platform::program_name() << ": " << what << std::endl;
}

}  // namespace

std::string user_pad_mappings(const char* xdg_config_home, const char* home) {
    std::string folder;
    if (xdg_config_home != nullptr && xdg_config_home[0] == '/') {
        folder = xdg_config_home;
    } else if (home != nullptr && home[0] != 0) {
        folder = std::string(home) + "/.config";
    } else {
        return {};
    }
    return folder + "/mirvanto/gamecontrollerdb.txt";
}

Gamepads::~Gamepads() = default;

void Gamepads::start(std::ostream& err) {
    // SDL would read the joysticks at every look at its queue, and while
    // one is attached it would poll instead of sleeping in its wait: they
    // are read once a wait instead (wait_event).
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        tell(err, std::string("no gamepads: ") + SDL_GetError());
        return;
    }
    started_ = true;
    // Before any pad opens, so that the user's mapping is the one it opens
    // with; the pads SDL found meanwhile are opened here, those that come
    // later as they are announced.
    load_user_mappings(err);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        map(i);
        open(i);
    }
}

// A mapping given in SDL_GAMECONTROLLERCONFIG outranks one of the file.
void Gamepads::load_user_mappings(std::ostream& err) {
    const std::string path = user_pad_mappings(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (path.empty()) {
        return;
    }
    const files::LocalFile file = files::read_local_file(path, max_mapping_file_bytes);
    if (file.status == files::ReadStatus::missing) {
        return;
    }
    if (file.status != files::ReadStatus::ok) {
        tell(err, path + ": " + file.reason + "; the gamepads keep SDL's own mappings");
        return;
    }
    mappings_ = PadMappings(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
        SDL_GetPlatform());
}

// The user's mappings for a pad, before it is opened: SDL knows it as a
// controller by them from then on.
void Gamepads::map(int device_index) {
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device_index), guid, sizeof guid);
    for (const std::string_view mapping : mappings_.for_pad(guid)) {
        SDL_GameControllerAddMapping(std::string(mapping).c_str());
    }
}

void Gamepads::open(int device_index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (id < 0 || is_open(id) || !SDL_IsGameController(device_index)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (controller != nullptr) {
        pads_.push_back({id, std::unique_ptr<SDL_GameController, ControllerClose>(controller)});
    }
}

// A pad taken away lets go of what it held, whatever SDL reported of it.
void Gamepads::close(SDL_JoystickID id) {
    keys_.release_pad(id);
    std::erase_if(pads_, [id](const Pad& pad) { return pad.id == id; });
}

bool Gamepads::is_open(SDL_JoystickID id) const {
    return std::any_of(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
}

void Gamepads::handle(const SDL_Event& event, std::uint64_t now_ms) {
    switch (event.type) {
        case SDL_JOYDEVICEADDED:  // a device index, as for a controller
            map(event.jdevice.which);
            open(event.jdevice.which);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);  // a device index
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);  // an instance
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton, now_ms);
            break;
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis, now_ms);
            break;
        default:
            break;
    }
}

void Gamepads::button(const SDL_ControllerButtonEvent& event, std::uint64_t now_ms) {
    if (const auto control = control_of(event.button); control && is_open(event.which)) {
        keys_.set(event.which, *control, event.state == SDL_PRESSED, now_ms);
    }
}

void Gamepads::axis(const SDL_ControllerAxisEvent& event, std::uint64_t now_ms) {
    if (!is_open(event.which)) {
        return;
    }
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            keys_.axis(event.which, PadAxis::stick_x, event.value, now_ms);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            keys_.axis(event.which, PadAxis::stick_y, event.value, now_ms);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            keys_.axis(event.which, PadAxis::trigger, event.value, now_ms);
            break;
        default:
            break;
    }
}

int Gamepads::wait_event(SDL_Event& event, int timeout_ms) {
    if (!started_) {
        return SDL_WaitEventTimeout(&event, timeout_ms);
    }
    // What a pad did meanwhile is read as soon as the wait ends: for a
    // timer, for other input, or, with a pad attached, after `pad_read_ms`
    // at the latest.
    if (!pads_.empty() && (timeout_ms < 0 || timeout_ms > pad_read_ms)) {
        timeout_ms = pad_read_ms;
    }
    const int got = SDL_WaitEventTimeout(&event, timeout_ms);
    SDL_JoystickUpdate();
    return got;
}

}  // namespace sdl
