// The title lines and the HUD, all drawn with the frame context's defaults:
// black text on an opaque white box.
#include "gfx/kijelzes.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/base/translatable.h"

namespace {

constexpr std::string_view cimszoveg = N_("MIRVANTO v.: 1.2");
// TRANSLATORS: the title screen's prompt.
constexpr std::string_view szoveg1 = N_("Nyomj le egy gombot a kezdéshez!");
// TRANSLATORS: the title screen's credit line.
constexpr std::string_view szoveg2 = N_("Linuxra átültette a Mirvanto csapata, 2026");
// TRANSLATORS: the labels along the top edge in play, each over its value;
// one wider than its place (lives: 72 pixels) is cut short there.
constexpr std::string_view eletszoveg = N_("ÉLETEID:");
constexpr std::string_view pontszoveg = N_("PONTJAID:");
constexpr std::string_view uaszoveg = N_("ÜZEMANYAG:");

// The least room between one label and the next.
constexpr int cimkekoz = 4;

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

// The longest start of `szoveg`, whole characters, no wider than `hely`.
std::string_view levagva(gdi::Context& dc, std::string_view szoveg, int hely) {
    std::size_t jo = 0;
    for (std::size_t i = 1; i <= szoveg.size(); ++i) {
        const bool hatar =
            i == szoveg.size() || (static_cast<unsigned char>(szoveg[i]) & 0xC0) != 0x80;
        if (hatar) {
            if (gdi::text_extent(dc, szoveg.substr(0, i)).cx > hely) {
                break;
            }
            jo = i;
        }
    }
    return szoveg.substr(0, jo);
}

// A label in its place: words wider than the room up to the next label
// (or than the game's own words, where those are wider: they stay as the
// game always drew them) are cut, so that no label overprints another.
void cimke(gdi::Context& dc, int x, int hely, const platform::Translator& szotar,
           std::string_view eredeti) {
    const std::string_view szavak = szotar.translate(eredeti);
    const int szabad = std::max(hely, gdi::text_extent(dc, eredeti).cx);
    gdi::text_out(dc, x, 4,
                  gdi::text_extent(dc, szavak).cx <= szabad ? szavak : levagva(dc, szavak, szabad));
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
    const int x = a.ablakszel / 2;
    cimke(Memhdc, 4, 80 - 4 - cimkekoz, szotar, eletszoveg);
    szam(Memhdc, 4, 32, a.jatekoseletei);
    cimke(Memhdc, 80, x - 80 - cimkekoz, szotar, pontszoveg);
    szam(Memhdc, 80, 32, a.jatekospontjai);
    gdi::text_out(Memhdc, x, 4, szotar.translate(uaszoveg));
    gdi::rectangle(Memhdc, x, 32, x + a.jatuzemanyaga, 40);
}
