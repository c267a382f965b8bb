#include "game/jatekmenet.h"

#include "game/csillagok.h"
#include "game/fajtak.h"
#include "game/loves.h"
#include "platform/base/translatable.h"
#include "platform/base/vk.h"

namespace {

namespace vk = platform::vk;

// TRANSLATORS: the caption of both questions.
constexpr std::string_view kerdescim = N_("Megerosites");
// TRANSLATORS: asked when ESC is pressed in play.
constexpr std::string_view kilepeskerdes = N_("Biztosan ki akarsz lepni?");
// TRANSLATORS: asked when the last life is lost; Yes starts a new game, No
// goes back to the title screen.
constexpr std::string_view jatekvegekerdes = N_("Elfogytak az eleteid. Ujrakezded a jatekot?");

// The two mines, the UFO waiting beyond the left edge at mid-height, and the
// mine-layer a full image width beyond the right edge at a random height
// (its top may lie above the field).
void kezdoellensegek(Jatek& j) {
    Allapot& a = j.a;
    const Kepmeret bitmapkep = kepmeret(j.kepek.aknakkepe);
    a.aknak.emplace_back(100, 100, bitmapkep.bmWidth, bitmapkep.bmHeight);
    a.aknak.emplace_back(100, 200, bitmapkep.bmWidth, bitmapkep.bmHeight);
    const Kepmeret ufobitmapkep = merete(j.kepek, leiras(Ellensegfajta::ufo));
    a.ellensegek.emplace_back(-ufobitmapkep.bmWidth, a.ablakmag / 2,
                              std::uint8_t(Ellensegfajta::ufo), 0, ufobitmapkep.bmWidth,
                              ufobitmapkep.bmHeight);
    const Kepmeret aknasufobitmapkep = merete(j.kepek, leiras(Ellensegfajta::aknasufo));
    a.ellensegek.emplace_back(a.ablakszel + aknasufobitmapkep.bmWidth,
                              helyhuzas(a.veletlen, a.ablakmag) - aknasufobitmapkep.bmHeight,
                              std::uint8_t(Ellensegfajta::aknasufo), 1, aknasufobitmapkep.bmWidth,
                              aknasufobitmapkep.bmHeight);
}

// A fresh game's tank, score and lives, and the ship at the field's centre
// (its top-left corner there).
void kezdoertekek(Allapot& a) {
    a.jatuzemanyaga = 100;
    a.jatekospontjai = 0;
    a.jatekoseletei = 3;
    a.jatekos.xhely = a.ablakszel / 2;
    a.jatekos.yhely = a.ablakmag / 2;
}

void kilepes(Jatek& j) {
    j.a.kilepesablaka = j.host.message_box(kilepeskerdes, kerdescim);
    if (j.a.kilepesablaka == platform::Answer::yes) {
        j.host.destroy_window();
    }
}

void ujrakezdes(Jatek& j) {
    Allapot& a = j.a;
    palyatorles(a);
    a.urhajoletezik = true;
    kezdoertekek(a);
    veletlentoltes(a);
    kezdoellensegek(j);
}

void visszacimlapra(Jatek& j) {
    Allapot& a = j.a;
    palyatorles(a);
    a.jatekallapota = 0;
    j.host.kill_timer(alkepvalto);
    j.host.kill_timer(ellcsinalo);
    kozepretoltes(a);
}

}  // namespace

void billentyulenyomas(Jatek& j, std::uint32_t billentyu) {
    if (j.a.jatekallapota == 1) {
        if (billentyu == vk::control) {
            loves(j);
        } else if (billentyu == vk::escape) {
            kilepes(j);
        }
    } else if (billentyu == vk::escape) {
        j.host.destroy_window();
    } else {
        ujjatek(j);
    }
}

// The ship's facing, sub-image and pending turn, and the fuel flag, carry
// over from the game before; no list but the stars is touched.
void ujjatek(Jatek& j) {
    Allapot& a = j.a;
    a.jatekallapota = 1;
    a.urhajoletezik = true;
    j.host.set_timer(alkepvalto, alkepvaltoperiodus);
    j.host.set_timer(ellcsinalo, ellcsinaloperiodus);
    kezdoertekek(a);
    szetszoras(a);
    kezdoellensegek(j);
}

// The score starts again from 0 with every new life, and the ship comes back
// where it was lost.
void jatekosvisszateres(Jatek& j) {
    Allapot& a = j.a;
    j.host.kill_timer(jatekosvisszater);
    if (a.jatekoseletei != 0) {
        a.urhajoletezik = true;
        a.jatuzemanyaga = 100;
        a.jatekospontjai = 0;
        return;
    }
    a.kilepesablaka = j.host.message_box(jatekvegekerdes, kerdescim);
    if (a.kilepesablaka == platform::Answer::yes) {
        ujrakezdes(j);
    } else if (a.kilepesablaka == platform::Answer::no) {
        visszacimlapra(j);
    }
}
