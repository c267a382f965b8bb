#pragma once
// The seven entity records: plain records with public fields, one
// constructor and one draw operation each.
#include <cstdint>

#include "model/veletlen.h"
#include "platform/gdi/gdi.h"

// An explosion: a 15 x 15 sprite that lives 200 play passes.
struct Robbanas {
    std::int32_t xhely;
    std::int32_t yhely;
    std::int32_t alkepe;
    std::int32_t letezikido;
    std::int32_t alkepvaltido;

    Robbanas(std::int32_t xh, std::int32_t yh, Veletlen& veletlen);
    void kirajzol(gdi::Context& grafkez, gdi::Context& kepkez, gdi::Bitmap& kepe) const;
};

// The kinds, by the numbers the records carry in `fajta`, which the state
// line and every recording hold; game/fajtak.h says what each kind is.
enum class Ellensegfajta : std::uint8_t { ufo = 0, aknasufo = 1, meduza = 2 };
enum class Cuccfajta : std::uint8_t { pluszelet = 0, pluszuzemanyag = 1 };

// An enemy, of an Ellensegfajta. What its kind gives it is in the kind's
// row, so it is made with the kinds (game/fajtak.cpp).
struct Ellenseg {
    std::int32_t xh;
    std::int32_t yh;
    std::int32_t kepszel;
    std::int32_t kepmag;
    std::uint8_t fajta;
    std::uint8_t alkepdb;
    std::uint8_t alkepe;
    std::uint8_t alkepvaltido;
    std::uint8_t iranya;
    std::uint8_t pontoter;

    Ellenseg(std::int32_t xhelye, std::int32_t yhelye, std::uint8_t fajtaja, std::uint8_t irany,
             std::int32_t kszel, std::int32_t kmag);
    void kirajzol(gdi::Context& grafkez, gdi::Context& kepkez, int kepszel, int kepmag,
                  gdi::Bitmap& alkep, gdi::Bitmap& kepmaszk) const;
};

// A pickup, of a Cuccfajta.
struct Cucc {
    std::int32_t xh;
    std::int32_t yh;
    std::int32_t kepszel;
    std::int32_t kepmag;
    std::uint8_t iranya;
    std::uint8_t fajta;

    // The kind comes before the direction here, the other way round in the fields.
    Cucc(std::int32_t xhelye, std::int32_t yhelye, std::uint8_t fajtaja, std::uint8_t irany,
         std::int32_t kszel, std::int32_t kmag);
    void kirajzol(gdi::Context& grafkez, gdi::Context& kepkez, int kepszel, int kepmag,
                  gdi::Bitmap& a_kepe, gdi::Bitmap& kepmaszk) const;
};

// The player's ship, 30 x 15.
struct JatekosUrhajoja {
    std::int32_t xhely;
    std::int32_t yhely;
    std::int32_t iranya;     // 0 faces right, 180 left
    std::int32_t alkepe;     // 1 no flame, -1 flame, 0 front view
    std::int32_t mitcsinal;  // 0 nothing, 1 turn left, -1 turn right

    JatekosUrhajoja(std::int32_t xh, std::int32_t yh);
    void kirajzol(gdi::Context& grafkez, gdi::Context& kepkez, gdi::Bitmap& kepe) const;
};

// A shot of the player's ship.
struct JatUrhLov {
    std::int32_t xhely;
    std::int32_t yhely;
    std::int32_t iranya;

    JatUrhLov(std::int32_t xh, std::int32_t yh, std::int32_t ir);
    void kirajzol(gdi::Context& grafkez) const;
};

// A star: a dot or a plus, white or yellow.
struct Csillag {
    std::int32_t xhely;
    std::int32_t yhely;
    std::uint8_t fajta;
    std::uint8_t szin;
    std::int8_t xseb;
    std::int8_t yseb;

    Csillag(std::int32_t xh, std::int32_t yh, Veletlen& veletlen);
    void kirajzol(gdi::Context& grafkez) const;
};

// A star's speed along one axis: 1 to 8, negated on an even second draw.
std::int8_t csillagsebesseg(Veletlen& veletlen);

// A mine.
struct AknakKeppel {
    std::int32_t xh;
    std::int32_t yh;
    std::int32_t kepszel;
    std::int32_t kepmag;

    AknakKeppel(std::int32_t xhelye, std::int32_t yhelye, std::int32_t kszel, std::int32_t kmag);
    void kirajzol(gdi::Context& grafkez, gdi::Context& kepkez, int kepszel, int kepmag,
                  gdi::Bitmap& aknakep, gdi::Bitmap& kepmaszk) const;
};
