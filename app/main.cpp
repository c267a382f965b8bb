// The game in a real window.
#include <memory>

#include "app/alkalmazas.h"
#include "assets/beepitett.h"
#include "platform/sdl/sdl.h"

int main() {
    const std::unique_ptr<platform::Host> host = sdl::create_host(beepitettfajlok());
    const auto program = std::make_unique<Alkalmazas>(*host);
    return WinMain(*program);
}
