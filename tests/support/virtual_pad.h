#pragma once
// A gamepad plugged into SDL by a test: one of SDL's virtual joysticks,
// shaped as a game controller (SDL gives it the standard mapping), or as a
// plain joystick that only a mapping makes a pad. Its changes reach the
// program when SDL next reads its joysticks. SDL must be started.
#include <SDL.h>
#include <stdlib.h>

#include <string>

namespace testsupport {

// Pads are seen only by a window with the keyboard, and the display-less
// driver's window never gets it.
inline void pads_in_background() {
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
}

class VirtualPad {
  public:
    enum class Kind { game_controller, plain };

    explicit VirtualPad(Kind kind = Kind::game_controller, const char* name = "Test Pad") {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.name = name;
        if (kind == Kind::game_controller) {
            desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            desc.naxes = SDL_CONTROLLER_AXIS_MAX;
            desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        } else {
            desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
            desc.naxes = 2;
            desc.nbuttons = 4;
        }
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return joystick_ != nullptr; }

    // For a game controller, buttons and axes are SDL_GameControllerButton
    // and SDL_GameControllerAxis. A trigger's whole travel is the axis's
    // whole range: it rests at its lowest.
    void button(int button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void axis(int axis, int value) { SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(value)); }
    static int rest(int axis) {
        return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT
                   ? SDL_JOYSTICK_AXIS_MIN
                   : 0;
    }

    // The mapping line's GUID, as a database of pads writes it: without the
    // checksum of the name that SDL adds.
    std::string guid() const {
        SDL_JoystickGUID guid = SDL_JoystickGetGUID(joystick_);
        guid.data[2] = guid.data[3] = 0;
        char text[33];
        SDL_JoystickGetGUIDString(guid, text, sizeof text);
        return text;
    }

    // Before the program quits SDL, which takes every joystick with it.
    void unplug() {
        if (joystick_ == nullptr || SDL_WasInit(SDL_INIT_JOYSTICK) == 0) {
            joystick_ = nullptr;
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                return;
            }
        }
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace testsupport
