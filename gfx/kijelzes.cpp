// The title lines and the HUD, all drawn with the frame context's defaults:
// black text on an opaque white box.
#include "gfx/kijelzes.h"

#include <charconv>
#include <string_view>

#include "platform/base/translatable.h"

namespace {

constexpr std::string_view cimszoveg = N_("MIRVANTO v.: 1.2");
// TRANSLATORS: the title screen's prompt.
constexpr std::string_view szoveg1 = N_("Nyomj le egy gombot a kezdéshez!");
// TRANSLATORS: the title screen's credit line.
constexpr std::string_view szoveg2 = N_("Linuxra átültette a Mirvanto csapata, 2026");
// TRANSLATORS: the labels along the top edge in play, each over its value.
constexpr std::string_view eletszoveg = N_("ÉLETEID:");
constexpr std::string_view pontszoveg = N_("PONTJAID:");
constexpr std::string_view uaszoveg = N_("ÜZEMANYAG:");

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

void cimszovegek(const Allapot& a, const platform::Translator& szotar, gdi::FontHandle& betuk,
                 gdi::Context& Memhdc) {
    if (!betuk) {
        betuk = gdi::create_font(cimbetu);
    }
    Memhdc.select(betuk.get());
    kozepre(Memhdc, a, szotar.translate(cimszoveg), 4);
    kozepre(Memhdc, a, szotar.translate(szoveg1), 40);
    kozepre(Memhdc, a, szotar.translate(szoveg2), a.ablakmag - 280);
}

void kijelzofazis(const Allapot& a, const platform::Translator& szotar, gdi::Context& Memhdc) {
    gdi::text_out(Memhdc, 4, 4, szotar.translate(eletszoveg));
    szam(Memhdc, 4, 32, a.jatekoseletei);
    gdi::text_out(Memhdc, 80, 4, szotar.translate(pontszoveg));
    szam(Memhdc, 80, 32, a.jatekospontjai);
    const int x = a.ablakszel / 2;
    gdi::text_out(Memhdc, x, 4, szotar.translate(uaszoveg));
    gdi::rectangle(Memhdc, x, 32, x + a.jatuzemanyaga, 40);
}
