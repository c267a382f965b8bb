#include <iostream>
#include <string_view>

#include "app/alkalmazas.h"
#include "game/repules.h"
#include "platform/base/translatable.h"

namespace {

constexpr std::string_view szClassName = "MirvantoJatekablak";
// TRANSLATORS: the window's title, which is the game's key help.
constexpr std::string_view ablakcim = N_("Nyil gombok: mozgas, CTRL: loves, ESC: kilepes");

}  // namespace

int WinMain(platform::Startup& host, Alkalmazas& program) {
    Allapot& a = program.allapot;

    const platform::WindowClass wincl{
        .name = szClassName,
        .double_clicks = true,
        .icon = platform::Icon::program,  // for task bars and window switchers
        .arrow_cursor = true,
        .erase_background = false,  // every paint covers the client area itself
    };
    if (!host.register_window_class(wincl)) {
        // Not a clean exit: the platform has already said why on standard error.
        return 1;
    }

    a.kijelzo = host.desktop_rect();
    a.ablakszel = a.kijelzo.right - a.kijelzo.left;
    a.ablakmag = a.kijelzo.bottom - a.kijelzo.top;

    // The window's rectangle reaches no farther beyond what shows of the
    // field than the flight's bounds let the ship go unseen.
    host.create_window(
        {szClassName, ablakcim, a.ablakszel, a.ablakmag, keretjobbra, keretlent},
        [&program](const platform::Message& message) { return WindowProcedure(program, message); });
    host.show_window();

    platform::Message messages;
    while (host.get_message(messages)) {
        host.dispatch_message(messages);
    }
    return host.quit_code();
}
