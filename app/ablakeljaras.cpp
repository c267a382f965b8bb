/*
 * Routes window messages through two tables, one by message kind and, for timer messages, a second
 * by timer id. The handlers work on the Alkalmazas they are given and hand game code a Jatek made
 * from it for that one call. Creation seeds the generator, starts the first timer and loads the
 * pictures; destruction stops the timers and then posts the quit message. A kind that is not in
 * the table goes to the host's default procedure, whose answer is returned.
 */
#include <array>
#include <iostream>

#include "app/alkalmazas.h"
#include "game/csillagok.h"
#include "game/ellensegek.h"
#include "game/jatekmenet.h"
#include "game/repules.h"

namespace {

using platform::Message;
using platform::MessageKind;

Jatek jatek(Alkalmazas& p) {
    return Jatek{p.allapot, p.kepek, p.host};
}

void letrehozas(Alkalmazas& p, const Message&) {
    p.allapot.veletlen.srand(std::uint32_t(p.host.time_seconds()));
    // Of the five timers in the table below, this handler starts just this one.
    p.host.set_timer(idozito, idozitoperiodus);
    spritekepites(p.kepek);
    kepbetoltes(p.kepek, std::cerr);
    kozepretoltes(p.allapot);
}

void rajzolas(Alkalmazas& p, const Message&) {
    kepkocka(p);
}

void billentyu(Alkalmazas& p, const Message& m) {
    Jatek j = jatek(p);
    billentyulenyomas(j, m.param);
}

void t_idozito(Alkalmazas& p) {
    Jatek j = jatek(p);
    bemenetiutem(j);
}
void t_alkepvalto(Alkalmazas& p) {
    alkepvaltas(p.allapot);
}
void t_jatekosvisszater(Alkalmazas& p) {
    Jatek j = jatek(p);
    jatekosvisszateres(j);
}
void t_ellcsinalo(Alkalmazas& p) {
    Jatek j = jatek(p);
    ellenseggyartas(j);
}
void t_jatuzemanyaglevono(Alkalmazas& p) {
    uzemanyagengedes(p.allapot);
}

struct Idozitokezelo {
    std::uint32_t azonosito;
    void (*kezelo)(Alkalmazas&);
};

// The five timers by id; any other id does nothing.
constexpr std::array<Idozitokezelo, 5> idozitotabla = {{
    {idozito, t_idozito},
    {alkepvalto, t_alkepvalto},
    {jatekosvisszater, t_jatekosvisszater},
    {ellcsinalo, t_ellcsinalo},
    {jatuzemanyaglevono, t_jatuzemanyaglevono},
}};

void idozites(Alkalmazas& p, const Message& m) {
    for (const Idozitokezelo& sor : idozitotabla) {
        // For a timer message param carries the timer's id, where billentyu passes it on as the
        // key.
        if (sor.azonosito == m.param) {
            sor.kezelo(p);
            return;
        }
    }
}

// The game has always stopped its timers in this order, 1, 2, 4, 3, 5, not
// by id: the trace of every close shows it, and recorded runs compare it.
void megszunes(Alkalmazas& p, const Message&) {
    for (std::uint32_t azonosito :
         {idozito, alkepvalto, ellcsinalo, jatekosvisszater, jatuzemanyaglevono}) {
        // Each id is stopped without asking whether its timer is running.
        p.host.kill_timer(azonosito);
    }
    p.host.post_quit_message(0);
}

struct Uzenetkezelo {
    MessageKind uzenet;
    void (*kezelo)(Alkalmazas&, const Message&);
};

// The five messages the game handles itself; the platform has the rest.
constexpr std::array<Uzenetkezelo, 5> uzenettabla = {{
    {MessageKind::create, letrehozas},
    {MessageKind::paint, rajzolas},
    {MessageKind::key_down, billentyu},
    {MessageKind::timer, idozites},
    {MessageKind::destroy, megszunes},
}};

}  // namespace

long WindowProcedure(Alkalmazas& program, const Message& message) {
    for (const Uzenetkezelo& sor : uzenettabla) {
        if (sor.uzenet == message.kind) {
            sor.kezelo(program, message);
            // A handled kind answers 0 whatever its handler did, so a timer message with an
            // unknown id never reaches the default procedure.
            return 0;
        }
    }
    return program.host.default_window_procedure(message);
}
