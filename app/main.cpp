// The game in a real window.
#include <memory>

#include "app/alkalmazas.h"
#include "assets/beepitett.h"
#include "platform/base/program_name.h"
#include "platform/sdl/sdl.h"

int main() {
    platform::set_program_name("mirvanto");
    const std::unique_ptr<platform::Host> host = sdl::create_host(beepitettfajlok());
    const auto program = std::make_unique<Alkalmazas>(*host);
    return WinMain(*host, *program);
}
