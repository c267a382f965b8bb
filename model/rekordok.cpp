/*
 * Builds the records from the caller's values and, for explosions and stars, from draws on the
 * generator passed in. Each draw moves that generator on, so adding, dropping or reordering one
 * shifts the values that later draws yield.
 */
#include "model/rekordok.h"

// One draw picks the first sub-image: 7 is odd and gives 1, 8 gives 2.
Robbanas::Robbanas(std::int32_t xh, std::int32_t yh, Veletlen& veletlen)
    : xhely(xh),
      yhely(yh),
      alkepe(veletlen.rand() % 2 == 1 ? 1 : 2),
      letezikido(200),
      alkepvaltido(10) {}

Cucc::Cucc(std::int32_t xhelye, std::int32_t yhelye, std::uint8_t fajtaja, std::uint8_t irany,
           std::int32_t kszel, std::int32_t kmag)
    : xh(xhelye), yh(yhelye), kepszel(kszel), kepmag(kmag), iranya(irany), fajta(fajtaja) {}

JatekosUrhajoja::JatekosUrhajoja(std::int32_t xh, std::int32_t yh)
    : xhely(xh), yhely(yh), iranya(0), alkepe(1), mitcsinal(0) {}

JatUrhLov::JatUrhLov(std::int32_t xh, std::int32_t yh, std::int32_t ir)
    : xhely(xh), yhely(yh), iranya(ir) {}

std::int8_t csillagsebesseg(Veletlen& veletlen) {
    // With draws from 0 up, the added 1 rules out a speed of 0: draws of 10 and 4 give 3, then -3.
    auto seb = std::int8_t(veletlen.rand() % 8 + 1);
    if (veletlen.rand() % 2 == 0) {
        seb = std::int8_t(-seb);
    }
    return seb;
}

// Six draws in a fixed order: shape, colour, then each speed with its sign.
Csillag::Csillag(std::int32_t xh, std::int32_t yh, Veletlen& veletlen)
    : xhely(xh), yhely(yh), fajta(0), szin(0), xseb(0), yseb(0) {
    fajta = std::uint8_t(veletlen.rand() % 2);
    szin = std::uint8_t(veletlen.rand() % 2);
    xseb = csillagsebesseg(veletlen);
    yseb = csillagsebesseg(veletlen);
}

AknakKeppel::AknakKeppel(std::int32_t xhelye, std::int32_t yhelye, std::int32_t kszel,
                         std::int32_t kmag)
    : xh(xhelye), yh(yhelye), kepszel(kszel), kepmag(kmag) {}
