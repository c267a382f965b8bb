#pragma once
// The kinds of enemies and of pickups: one row each, in the order of the
// numbers their records carry in `fajta`, with all that the game does
// differently by kind. The names are for reading; the records hold only the
// numbers.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "gfx/kepek.h"
#include "model/allapot.h"
#include "sound/hangok.h"

struct Cuccleiras {
    Cuccfajta fajta;
    std::string_view neve;
    Kepespar kepe;  // its size is the pickup's
    // Collected, it adds `mennyit` to one of the game's counts, unless that
    // would take the count beyond `legfeljebb`: then it is worth points.
    std::uint8_t Allapot::*mihez;
    std::uint8_t mennyit;
    std::uint8_t legfeljebb;
};

inline constexpr Cuccleiras cuccfajtak[] = {
    {.fajta = Cuccfajta::pluszelet,
     .neve = "extra-life pickup",
     .kepe = {&Kepek::eletkepe, &Kepek::eletkepemaszk},
     .mihez = &Allapot::jatekoseletei,
     .mennyit = 1,
     .legfeljebb = 254},
    {.fajta = Cuccfajta::pluszuzemanyag,
     .neve = "fuel pickup",
     .kepe = {&Kepek::uatartkepe, &Kepek::uatartkepemaszk},
     .mihez = &Allapot::jatuzemanyaga,
     .mennyit = 10,
     .legfeljebb = 100},
};

struct Ellensegleiras {
    Ellensegfajta fajta;
    std::string_view neve;
    std::uint8_t pontoter;   // what a shot earns
    std::uint8_t alkepdb;    // with 2 it animates, between its two images
    std::int32_t sebessege;  // pixels a play pass
    Kepespar elsokep;        // its size is the enemy's, with either image
    Kepespar masodikkep;     // shown while `alkepe` is 1, when it animates
    bool aknarako;           // it lays mines
    Hang hangja;             // hit by a shot, or by the ship
    Cuccfajta zsakmanya;     // what a shot may make it leave

    constexpr bool animalt() const { return alkepdb > 1; }
};

inline constexpr Ellensegleiras ellensegfajtak[] = {
    {.fajta = Ellensegfajta::ufo,
     .neve = "UFO",
     .pontoter = 15,
     .alkepdb = 1,
     .sebessege = 4,
     .elsokep = {&Kepek::ufokepe, &Kepek::ufokepemaszk},
     .masodikkep = {&Kepek::ufokepe, &Kepek::ufokepemaszk},
     .aknarako = false,
     .hangja = utkozeshang,
     .zsakmanya = Cuccfajta::pluszuzemanyag},
    {.fajta = Ellensegfajta::aknasufo,
     .neve = "mine-layer",
     .pontoter = 10,
     .alkepdb = 2,
     .sebessege = 2,
     .elsokep = {&Kepek::aknasufokepe1, &Kepek::aknasufokepemaszk1},
     .masodikkep = {&Kepek::aknasufokepe2, &Kepek::aknasufokepemaszk2},
     .aknarako = true,
     .hangja = utkozeshang,
     .zsakmanya = Cuccfajta::pluszuzemanyag},
    {.fajta = Ellensegfajta::meduza,
     .neve = "jellyfish",
     .pontoter = 10,
     .alkepdb = 2,
     .sebessege = 2,
     .elsokep = {&Kepek::meduzakepe1, &Kepek::meduzakepemaszk1},
     .masodikkep = {&Kepek::meduzakepe2, &Kepek::meduzakepemaszk2},
     .aknarako = false,
     .hangja = placcshang,
     .zsakmanya = Cuccfajta::pluszelet},
};

// Each row stands at its own number.
constexpr bool sorrendben(const auto& tabla) {
    for (std::size_t i = 0; i < std::size(tabla); ++i) {
        if (std::size_t(tabla[i].fajta) != i) {
            return false;
        }
    }
    return true;
}
static_assert(sorrendben(cuccfajtak) && sorrendben(ellensegfajtak));

constexpr const Ellensegleiras& leiras(Ellensegfajta f) {
    return ellensegfajtak[std::size_t(f)];
}

constexpr const Cuccleiras& leiras(Cuccfajta f) {
    return cuccfajtak[std::size_t(f)];
}

// The row of a record's kind; none for a number that no kind has, which
// only a script can give a record.
constexpr const Ellensegleiras* fajtaleiras(const Ellenseg& e) {
    return e.fajta < std::size(ellensegfajtak) ? &ellensegfajtak[e.fajta] : nullptr;
}

constexpr const Cuccleiras* fajtaleiras(const Cucc& c) {
    return c.fajta < std::size(cuccfajtak) ? &cuccfajtak[c.fajta] : nullptr;
}

// The size of a kind's records, read when one is made: its first image's.
inline Kepmeret merete(const Kepek& kepek, const Ellensegleiras& f) {
    return kepmeret(kepek.*f.elsokep.kep);
}

inline Kepmeret merete(const Kepek& kepek, const Cuccleiras& f) {
    return kepmeret(kepek.*f.kepe.kep);
}
