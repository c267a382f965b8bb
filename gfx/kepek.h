#pragma once
// The game's pictures: the seven 1-bit sprites built from pixel tables, and
// the bitmaps loaded from files, each with its mask. Made once, at window
// creation, and kept for the whole run.
#include <iosfwd>
#include <string_view>

#include "platform/gdi/gdi.h"

// The colour that marks transparent pixels in the files: red 63, green 72, blue 204.
constexpr gdi::ColorRef kulcsszin = 0xCC483F;

struct Kepek {
    gdi::Bitmap jaturhbalra1kep;
    gdi::Bitmap jaturhjobbra1kep;
    gdi::Bitmap jaturhbalra2kep;
    gdi::Bitmap jaturhjobbra2kep;
    gdi::Bitmap jaturhelolrolkep;
    gdi::Bitmap robb1kep;
    gdi::Bitmap robb2kep;

    gdi::Bitmap aknakkepe, aknakkepemaszk;
    gdi::Bitmap eletkepe, eletkepemaszk;
    gdi::Bitmap uatartkepe, uatartkepemaszk;
    gdi::Bitmap ufokepe, ufokepemaszk;
    gdi::Bitmap aknasufokepe1, aknasufokepemaszk1;
    gdi::Bitmap aknasufokepe2, aknasufokepemaszk2;
    gdi::Bitmap meduzakepe1, meduzakepemaszk1;
    gdi::Bitmap meduzakepe2, meduzakepemaszk2;
};

// An image loaded from a file, and its mask.
struct Kepespar {
    gdi::Bitmap Kepek::*kep;
    gdi::Bitmap Kepek::*maszk;
};

// A bitmap file: its name, the same in the working directory and among the
// copies built into the program (assets/), where it is loaded to, and what
// it shows, for the manual.
struct Kepfajl {
    std::string_view fajl;
    Kepespar helye;
    std::string_view szerepe;
};

// The bitmap files, in loading order; the state line lists them so too.
inline constexpr Kepfajl kepfajlok[] = {
    {"akna.bmp", {&Kepek::aknakkepe, &Kepek::aknakkepemaszk}, "the mine"},
    {"pluszelet.bmp", {&Kepek::eletkepe, &Kepek::eletkepemaszk}, "the extra-life pickup"},
    {"pluszuzemanyag.bmp", {&Kepek::uatartkepe, &Kepek::uatartkepemaszk}, "the fuel pickup"},
    {"ufo.bmp", {&Kepek::ufokepe, &Kepek::ufokepemaszk}, "the UFO"},
    {"aknazoufo1.bmp",
     {&Kepek::aknasufokepe1, &Kepek::aknasufokepemaszk1},
     "the mine-layer, its first picture"},
    {"aknazoufo2.bmp",
     {&Kepek::aknasufokepe2, &Kepek::aknasufokepemaszk2},
     "the mine-layer, its second picture"},
    {"meduza1.bmp",
     {&Kepek::meduzakepe1, &Kepek::meduzakepemaszk1},
     "the jellyfish, its first picture"},
    {"meduza2.bmp",
     {&Kepek::meduzakepe2, &Kepek::meduzakepemaszk2},
     "the jellyfish, its second picture"},
};

struct Kepmeret {
    int bmWidth = 0;
    int bmHeight = 0;
};

// The size of a loaded image, read the moment an entity is made.
inline Kepmeret kepmeret(const gdi::Bitmap& kep) {
    return {kep.width(), kep.height()};
}

// Builds the seven sprites, in their order.
void spritekepites(Kepek& kepek);

// Loads the files, each followed at once by its mask. A file that cannot be
// used, or that would take the files beyond the images' memory budget, is
// reported on `jelentes` and the built-in copy stands in.
void kepbetoltes(Kepek& kepek, std::ostream& jelentes);

// Derives the 1-bit mask of a colour image: 1 where the image holds the key
// colour, which becomes black in the image.
gdi::Bitmap CreateBitmapMask(gdi::Bitmap& hbmColour, gdi::ColorRef crTransparent);
