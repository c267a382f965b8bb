// The title lines and the HUD, all drawn with the frame context's defaults:
// black text on an opaque white box.
#include "gfx/kijelzes.h"

#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view cimszoveg = "MIRVANTO v.: 1.2";
constexpr std::string_view szoveg1 = "Nyomj le egy gombot a kezdéshez!";
constexpr std::string_view szoveg2 = "Linuxra átültette a Mirvanto csapata, 2026";
constexpr std::string_view eletszoveg = "ÉLETEID:";
constexpr std::string_view pontszoveg = "PONTJAID:";
constexpr std::string_view uaszoveg = "ÜZEMANYAG:";

const gdi::FontRequest cimbetu{.height = 28, .weight = 0, .italic = false, .face = "Asimov"};

// Each halving truncates on its own, as the line's x always did.
void kozepre(gdi::Context& dc, const Allapot& a, std::string_view szoveg, int y) {
    const gdi::TextSize sz = gdi::text_extent(dc, szoveg);
    gdi::text_out(dc, a.ablakszel / 2 - sz.cx / 2, y, szoveg);
}

// Plain decimal: no sign, no padding, every digit.
void szam(gdi::Context& dc, int x, int y, std::uint32_t ertek) {
    char szoveg[16];
    const auto vege = std::to_chars(szoveg, szoveg + sizeof szoveg, ertek).ptr;
    gdi::text_out(dc, x, y, std::string_view(szoveg, std::size_t(vege - szoveg)));
}

}  // namespace

void cimszovegek(const Allapot& a, gdi::FontHandle& betuk, gdi::Context& Memhdc) {
    if (!betuk) {
        betuk = gdi::create_font(cimbetu);
    }
    Memhdc.select(betuk.get());
    kozepre(Memhdc, a, cimszoveg, 4);
    kozepre(Memhdc, a, szoveg1, 40);
    kozepre(Memhdc, a, szoveg2, a.ablakmag - 280);
}

void kijelzofazis(const Allapot& a, gdi::Context& Memhdc) {
    gdi::text_out(Memhdc, 4, 4, eletszoveg);
    szam(Memhdc, 4, 32, a.jatekoseletei);
    gdi::text_out(Memhdc, 80, 4, pontszoveg);
    szam(Memhdc, 80, 32, a.jatekospontjai);
    const int x = a.ablakszel / 2;
    gdi::text_out(Memhdc, x, 4, uaszoveg);
    gdi::rectangle(Memhdc, x, 32, x + a.jatuzemanyaga, 40);
}
