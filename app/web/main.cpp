// The game in a web page, written down as it is played (a script that
// replays it exactly) and kept among the page's games (index.html?record
// offers it as a file too), again and again from the page's "Play again";
// or a recording, carried by the address (index.html#rec=...), fetched from
// beside the page (index.html?replay=NAME; &fast races either) or dropped
// onto it, watched there to the state it ends in.
#include <istream>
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
    "# A game of Mirvanto, recorded in a web page. It replays\n"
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

void jatek(bool felajanl) {
    web::set_activity(web::Activity::playing);
    web::begin_recording();
    web::RecordingBuffer puffer;
    std::ostream fajl(&puffer);
    loop::Recorder rogzito(fajl);
    // On the title screen P does not pause, and Start (a pad's, the touch
    // controls', a tap) begins a game; in play it asks to leave.
    const Allapot* futo = nullptr;
    const auto host = std::make_unique<web::WebHost>(
        beepitettfajlok(), [&futo] { return futo != nullptr && futo->jatekallapota != 1; });
    host->set_words(szavak());
    host->record(rogzito);
    web::game_started();
    simtool::play_recorded(*host, &rogzito, felvetelfejlec, &futo);
    fajl.flush();
    web::end_recording();
    web::set_activity(web::Activity::idle);
    web::game_ended();
    if (felajanl) {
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

// A recording read where it lies, without a copy.
class Olvaso final : public std::streambuf {
  public:
    explicit Olvaso(std::string_view bajtok) {
        char* eleje = const_cast<char*>(bajtok.data());
        setg(eleje, eleje, eleje + bajtok.size());
    }
};

// The final state line, then what went wrong, as mirvanto-sim says it.
void visszajatszas(const web::Fetched& felvetel, bool gyors) {
    web::show_text("points", "");
    if (!felvetel.bytes) {
        web::show_text("state", "replay: " + felvetel.name + ": " + felvetel.error);
        web::say("notReplayed", felvetel.name);
        return;
    }
    web::set_activity(web::Activity::replaying);
    web::show_text("state", "");
    web::say(gyors ? "replayingFast" : "replaying");
    Olvaso olvaso(felvetel.bytes->view());
    std::istream szkript(&olvaso);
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
    web::set_activity(web::Activity::idle);
}

}  // namespace

int main() {
    platform::set_program_name("mirvanto");
    web::limit_recordings(simtool::max_script_bytes);
    const bool gyors = web::query("fast").has_value();
    if (const auto megosztott = web::shared_recording()) {
        visszajatszas(*megosztott, gyors);
    } else if (const auto nev = web::query("replay")) {
        if (!fajlnev_a_lap_mellett(*nev)) {
            web::show_text("state", "replay: '" + *nev + "' is not a file name beside the page");
        } else {
            visszajatszas(web::fetch_beside(*nev), gyors);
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
