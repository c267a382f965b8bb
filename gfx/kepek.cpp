// The bitmap files and their masks.
#include "gfx/kepek.h"

#include <ostream>

#include "assets/beepitett.h"
#include "platform/base/program_name.h"
#include "platform/gdi/image.h"

namespace {

// Only when even the built-in copy is unusable: a plain grey square keeps
// every entity of that kind visible and the same size on every machine.
gdi::Bitmap potkep() {
    gdi::Bitmap kep = gdi::Bitmap::color(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            kep.set_pixel(x, y, 0x808080);
        }
    }
    return kep;
}

gdi::Bitmap betoltes(std::string_view fajl, gdi::ImageBudget& keret, std::ostream& jelentes) {
    std::optional<gdi::Bitmap> kep = gdi::load_image(fajl, beepitettfajlok(), keret, jelentes);
    if (!kep) {
        jelentes << platform::program_name() << ": " << fajl
                 << ": no usable copy; a grey square stands in\n";
        return potkep();
    }
    return std::move(*kep);
}

}  // namespace

gdi::Bitmap CreateBitmapMask(gdi::Bitmap& hbmColour, gdi::ColorRef crTransparent) {
    const Kepmeret bm = kepmeret(hbmColour);
    gdi::Bitmap hbmMask = gdi::Bitmap::mono(bm.bmWidth, bm.bmHeight);
    gdi::Context hdcMem;
    gdi::Context hdcMem2;
    hdcMem.select(&hbmColour);
    hdcMem2.select(&hbmMask);
    hdcMem.set_bk_color(crTransparent);
    // Colour to 1 bit: the key colour, the source's background, gives 1.
    gdi::bit_blt(hdcMem2, 0, 0, bm.bmWidth, bm.bmHeight, hdcMem, 0, 0, gdi::Rop::srccopy);
    // 1 bit to colour: 1 becomes the key colour again, and XOR turns it black.
    gdi::bit_blt(hdcMem, 0, 0, bm.bmWidth, bm.bmHeight, hdcMem2, 0, 0, gdi::Rop::srcinvert);
    return hbmMask;
}

// The files share one budget: files that declare huge images cannot
// together take more than it, whatever each one is within the limits.
void kepbetoltes(Kepek& kepek, std::ostream& jelentes) {
    gdi::ImageBudget keret;
    for (const Kepfajl& f : kepfajlok) {
        gdi::Bitmap& kep = kepek.*f.helye.kep;
        kep = betoltes(f.fajl, keret, jelentes);
        kepek.*f.helye.maszk = CreateBitmapMask(kep, kulcsszin);
    }
}
