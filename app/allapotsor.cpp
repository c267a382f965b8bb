/*
 * Builds one JSON object by appending parts to a single stream, and turns the differences between
 * two states into short phrases. The parts share their punctuation: futasiras opens the brace,
 * what follows is led in by a comma, and allapotsor closes the brace, so no part can be moved
 * ahead of the first. Fields are written by walking the field tables. The phrases come from
 * Kronikas, which compares the state it is given with four values of the state before.
 */
#include "app/allapotsor.h"

#include <cstdio>
#include <sstream>
#include <string_view>

#include "app/allapotmezok.h"

namespace {

// Bytes from 0x80 up pass through unchanged, so UTF-8 text stays whole. The cast keeps them out of
// the control range where char is signed and they would be negative.
void szovegiras(std::ostream& out, std::string_view szoveg) {
    out << '"';
    for (char c : szoveg) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out << escaped;
        } else {
            out << c;
        }
    }
    out << '"';
}

// The comma comes before each field, so a member must already stand in the object; an empty table
// adds nothing.
template <class R>
void mezokiras(std::ostream& out, const R& rekord, Mezok<R> mezok) {
    for (const Mezo<R>& mezo : mezok) {
        out << ",\"" << mezo.nev << "\":";
        mezoiras(out, rekord, mezo);
    }
}

void teglalapiras(std::ostream& out, const platform::Rect& r) {
    out << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
}

void futasiras(std::ostream& out, const platform::RunState& futas) {
    out << "{\"time\":" << futas.time_ms << ",\"running\":" << (futas.running ? "true" : "false")
        << ",\"exit_code\":";
    if (futas.exit_code) {
        out << *futas.exit_code;
    } else {
        out << "null";
    }
}

void idozitokiras(std::ostream& out, const platform::RunState& futas) {
    out << ",\"timers\":{";
    // Empty before the first entry and a comma after it, so no comma trails. The ids are quoted
    // because JSON keys must be strings: id 1 with period 40 gives "1":40.
    const char* elvalaszto = "";
    for (const auto& [azonosito, periodus] : futas.timers) {
        out << elvalaszto << '"' << azonosito << "\":" << periodus;
        elvalaszto = ",";
    }
    out << "},\"questions\":[";
    // Reset, or the array would begin with a comma whenever a timer is set.
    elvalaszto = "";
    for (const std::string& kerdes : futas.questions) {
        out << elvalaszto;
        szovegiras(out, kerdes);
        elvalaszto = ",";
    }
    out << ']';
}

// The images exist once the window's creation handler has loaded them.
void kepekiras(std::ostream& out, const platform::RunState& futas, const Kepek& kepek) {
    out << ",\"images\":{";
    if (futas.started) {
        const char* elvalaszto = "";
        for (const Kepfajl& f : kepfajlok) {
            const gdi::Bitmap& kep = kepek.*f.helye.kep;
            out << elvalaszto << '"' << f.fajl << "\":[" << kep.width() << ',' << kep.height()
                << ']';
            elvalaszto = ",";
        }
    }
    out << '}';
}

}  // namespace

std::string allapotsor(const Alkalmazas& program, const platform::RunState& futas) {
    const Allapot& a = program.allapot;
    std::ostringstream out;
    futasiras(out, futas);
    mezokiras(out, a, Mezok<Allapot>(elsoskalarok));
    out << ",\"kijelzo\":";
    teglalapiras(out, a.kijelzo);
    mezokiras(out, a, Mezok<Allapot>(meretskalarok));
    out << ",\"ablak\":";
    teglalapiras(out, a.ablak);
    out << ",\"jatekos\":";
    rekordiras(out, a.jatekos, Mezok<JatekosUrhajoja>(jatekosmezok));
    idozitokiras(out, futas);
    kepekiras(out, futas, program.kepek);
    // The lambda is generic because each list brings its own member pointer and field table.
    listankent([&](std::string_view nev, const auto lista, const auto mezok) {
        out << ",\"" << nev << "\":[";
        const auto& elemek = a.*lista;
        for (std::size_t i = 0; i < elemek.size(); ++i) {
            if (i) {
                out << ',';
            }
            rekordiras(out, elemek[i], mezok);
        }
        out << ']';
    });
    out << '}';
    return out.str();
}

std::vector<std::string> Kronikas::ujdonsagok(const Allapot& a) {
    std::vector<std::string> hirek;
    // The second case is a restart between two calls that both see play: lives going from 0 to 3,
    // say. It is tested first, or that rise would be told as an extra life.
    const bool ujjatek =
        (a.jatekallapota == 1 && jatekallapota_ == 0) ||
        (a.jatekallapota == 1 && a.jatekoseletei > jatekoseletei_ && jatekoseletei_ == 0);
    if (ujjatek) {
        hirek.push_back("a new game");
    } else if (a.jatekallapota == 0 && jatekallapota_ == 1) {
        hirek.push_back("the title screen again");
    } else if (a.jatekallapota == 1) {
        if (urhajoletezik_ && !a.urhajoletezik) {
            // With its score, which the next life starts again from 0.
            hirek.push_back("the ship is lost at " + std::to_string(a.jatekospontjai) +
                            " points, " + std::to_string(a.jatekoseletei) +
                            (a.jatekoseletei == 1 ? " life" : " lives") + " left");
        } else if (!urhajoletezik_ && a.urhajoletezik) {
            hirek.push_back("the ship is back");
        }
        if (a.jatekoseletei > jatekoseletei_) {
            hirek.push_back("an extra life");
        }
        // A pickup's 10 units, or what is left of them up to a full tank; a
        // ship back with a full tank is no pickup.
        if (a.jatuzemanyaga > jatuzemanyaga_ && a.urhajoletezik == urhajoletezik_) {
            hirek.push_back("fuel picked up");
        }
    }
    // Stored whichever branch was taken, so the next call tells only what changed after this one.
    jatekallapota_ = a.jatekallapota;
    urhajoletezik_ = a.urhajoletezik;
    jatekoseletei_ = a.jatekoseletei;
    jatuzemanyaga_ = a.jatuzemanyaga;
    return hirek;
}
