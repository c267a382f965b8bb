#pragma once
// Gamepads through SDL's game controllers: opened as they come, before or
// during play, and closed as they go, their buttons and sticks turned into
// keys (pad_keys.h) at the host's edge, so that the program, its loop and a
// recording only ever see keys.
#include <SDL.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/loop/pad_keys.h"
#include "platform/sdl/pad_mappings.h"

namespace sdl {

using loop::PadAxis;
using loop::PadControl;
using loop::PadHost;
using loop::PadKeyboard;
using loop::PadScene;

// The user's own mappings, for pads SDL does not know:
// $XDG_CONFIG_HOME/mirvanto/gamecontrollerdb.txt, with ~/.config where
// XDG_CONFIG_HOME is unset, empty or relative. Empty where neither says.
std::string user_pad_mappings(const char* xdg_config_home, const char* home);

class Gamepads {
  public:
    explicit Gamepads(PadHost& host) : keys_(host) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game controllers with the user's mappings (SDL itself
    // reads SDL_GAMECONTROLLERCONFIG), then opens the pads already there.
    // What goes wrong is told on `err`; the program goes on without pads.
    void start(std::ostream& err);

    // A pad came or went, or one of its controls moved.
    void handle(const SDL_Event& event, std::uint64_t now_ms);

    // SDL_WaitEventTimeout, then the pads read: what they did meanwhile
    // comes as events.
    int wait_event(SDL_Event& event, int timeout_ms);

    PadKeyboard& keys() { return keys_; }
    const PadKeyboard& keys() const { return keys_; }

  private:
    struct ControllerClose {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    struct Pad {
        SDL_JoystickID id;
        std::unique_ptr<SDL_GameController, ControllerClose> controller;
    };

    void load_user_mappings(std::ostream& err);
    void map(int device_index);
    void open(int device_index);
    void close(SDL_JoystickID id);
    void button(const SDL_ControllerButtonEvent& event, std::uint64_t now_ms);
    void axis(const SDL_ControllerAxisEvent& event, std::uint64_t now_ms);
    bool is_open(SDL_JoystickID id) const;

    PadKeyboard keys_;
    PadMappings mappings_;  // the user's, handed to SDL as each pad comes
    std::vector<Pad> pads_;
    bool started_ = false;
};

}  // namespace sdl
