// The game in a web page (index.html?record writes it down as it is played,
// a script that replays it exactly), again and again from the page's "Play
// again"; or a recording, fetched from beside the page (index.html?replay=NAME,
// &fast to race it) or dropped onto it, watched there to the state it ends in.
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "app/sim/recorded_game.h"
#include "app/sim/run_sim.h"
#include "assets/beepitett.h"
#include "model/allapot.h"
#include "platform/base/program_name.h"
#include "platform/intl/catalogues.h"
#include "platform/loop/recorder.h"
#include "platform/web/page.h"
#include "platform/web/recording_buffer.h"
#include "platform/web/replay_view.h"
#include "platform/web/web_host.h"

namespace {

constexpr std::string_view felvetelfejlec =
    "# A game of Mirvanto, recorded in a web page (index.html?record). It replays\n"
    "# exactly: mirvanto-sim FILE checks every expect line (exit 1 at the first that\n"
    "# does not hold), and index.html?replay=FILE shows it again.\n";

// The catalogues are built into the page, under /locale: no path of the
// machine that built it can reach the player.
intl::Catalogues katalogusok() {
    return intl::Catalogues(MIRVANTO_TEXT_DOMAIN, MIRVANTO_OWN_LANGUAGE, "/locale");
}

// The player's words in the language the page asks for; the game's own
// where that cannot be had.
intl::Catalogue szavak() {
    intl::ReadCatalogue olvasott = katalogusok().load(web::page_language());
    return olvasott.catalogue ? std::move(*olvasott.catalogue) : intl::Catalogue{};
}

void jatek(bool felvesz) {
    web::RecordingBuffer puffer;
    std::ostream fajl(&puffer);
    std::optional<loop::Recorder> rogzito;
    // Start (a pad's, the touch controls', a tap) begins a game on the title
    // screen, and asks to leave in play.
    const Allapot* futo = nullptr;
    const auto host = std::make_unique<web::WebHost>(
        beepitettfajlok(), [&futo] { return futo != nullptr && futo->jatekallapota != 1; });
    host->set_words(szavak());
    if (felvesz) {
        rogzito.emplace(fajl);
        host->record(*rogzito);
    }
    web::game_started();
    simtool::play_recorded(*host, rogzito ? &*rogzito : nullptr, felvetelfejlec, &futo);
    fajl.flush();
    web::game_ended();
    if (rogzito) {
        web::offer_recording("mirvanto.rec");
    }
}

// A recording is named as a file beside the page: no address of another
// place, no folder above it.
bool fajlnev_a_lap_mellett(std::string_view nev) {
    if (nev.empty() || nev.front() == '.') {
        return false;
    }
    for (const char c : nev) {
        const bool jo = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!jo) {
            return false;
        }
    }
    return true;
}

// Nobody reads a replayed script's own output in the page; a script that
// asks for a state line is still a good script.
class Semmibe final : public std::streambuf {
  protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The final state line, then what went wrong, as mirvanto-sim says it.
void visszajatszas(const std::string& felvetel, bool gyors) {
    web::show_text("state", "");
    web::say(gyors ? "replayingFast" : "replaying");
    std::istringstream szkript(felvetel);
    Semmibe semmi;
    std::ostream kimenet(&semmi);
    std::ostringstream hibak;
    web::ReplayView nezet(gyors);
    const int kod = simtool::run_sim(szkript, kimenet, hibak, &nezet, katalogusok());
    std::string pontok;
    for (const web::ReplayView::Point& p : nezet.points()) {
        pontok += "frame " + p.frame + "\nstate " + p.state + "\n";
    }
    web::show_text("points", pontok);
    web::show_text("state", nezet.final_state() + "\n" + hibak.str());
    web::say(kod == 2 ? "badRecording" : "replayed",
             "exit " + std::to_string(kod) + ", " + std::to_string(int(nezet.real_ms())) + " ms");
}

}  // namespace

int main() {
    platform::set_program_name("mirvanto");
    const bool gyors = web::query("fast").has_value();
    if (const auto nev = web::query("replay")) {
        if (!fajlnev_a_lap_mellett(*nev)) {
            web::show_text("state", "replay: '" + *nev + "' is not a file name beside the page");
        } else if (const web::Fetched f = web::fetch_beside(*nev); f.text) {
            visszajatszas(*f.text, gyors);
        } else {
            web::show_text("state", "replay: " + *nev + ": " + f.error);
        }
    } else {
        jatek(web::query("record").has_value());
    }
    // A recording dropped onto the page meanwhile, or after, plays next;
    // "Play again" starts a new game. What came before either is taken
    // first: keys after the game are nobody's, and the drop's own notice
    // must not stop the replay it starts.
    for (;;) {
        bool ujra = false;
        for (web::PageEvent e = web::next_event(); e.kind != web::PageEvent::Kind::none;
             e = web::next_event()) {
            ujra = ujra || e.kind == web::PageEvent::Kind::play_again;
        }
        if (const auto felvetel = web::take_dropped()) {
            visszajatszas(*felvetel, gyors);
        } else if (ujra) {
            jatek(web::query("record").has_value());
        } else {
            web::sleep_for(-1);
        }
    }
}
