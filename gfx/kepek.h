#pragma once
// The game's pictures: the seven 1-bit sprites built from pixel tables, and
// the eight bitmaps loaded from files, each with its mask. Made once, at
// window creation, and kept for the whole run.
#include <array>
#include <iosfwd>
#include <string_view>

#include "platform/gdi/gdi.h"

// The bitmap files, in loading order.
constexpr std::array<std::string_view, 8> kepfajlok = {
    "akna.bmp",       "pluszelet.bmp",  "pluszuzemanyag.bmp", "ufo.bmp",
    "aknazoufo1.bmp", "aknazoufo2.bmp", "meduza1.bmp",        "meduza2.bmp",
};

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

    // The image loaded from one of the files, by its name.
    const gdi::Bitmap* fajlkep(std::string_view fajl) const;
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

// Loads the eight files, each followed at once by its mask. A file that
// cannot be used, or that would take the files beyond the images' memory
// budget, is reported on `jelentes` and the built-in copy stands in.
void kepbetoltes(Kepek& kepek, std::ostream& jelentes);

// Derives the 1-bit mask of a colour image: 1 where the image holds the key
// colour, which becomes black in the image.
gdi::Bitmap CreateBitmapMask(gdi::Bitmap& hbmColour, gdi::ColorRef crTransparent);
