// What a paint costs the drawing layer: the desktop-sized frame cleared and
// copied to the window 40 times a second, small blits for every entity, and
// the HUD's text.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/memset_ratio.h"
#include "platform/gdi/gdi.h"

namespace {

using bench::frame_h;
using bench::frame_w;

void BM_ClearAndPresent(benchmark::State& state) {
    gdi::Bitmap frame = gdi::Bitmap::color(frame_w, frame_h);
    // A window surface whose rows are padded, as a real one may be.
    const int pitch_pixels = frame_w + 16;
    std::vector<gdi::Pixel> surface(std::size_t(pitch_pixels) * frame_h);
    gdi::Bitmap window =
        gdi::Bitmap::view(surface.data(), frame_w, frame_h, pitch_pixels * int(sizeof(gdi::Pixel)));
    gdi::Context memhdc, windowdc;
    memhdc.select(&frame);
    windowdc.select(&window);
    for (auto _ : state) {
        frame.clear();
        gdi::bit_blt(windowdc, 0, 0, frame_w, frame_h, memhdc, 0, 0, gdi::Rop::srccopy);
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 2 * std::int64_t(frame_w) * frame_h *
                            std::int64_t(sizeof(gdi::Pixel)));
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMicrosecond);

// An enemy: its mask with AND, then its image with OR, at a place that
// changes so that nothing stays in one cache line.
void BM_MaskedDraw(benchmark::State& state) {
    gdi::Bitmap frame = gdi::Bitmap::color(frame_w, frame_h);
    gdi::Bitmap image = gdi::Bitmap::color(32, 20);
    gdi::Bitmap mask = gdi::Bitmap::mono(32, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 32; ++x) {
            image.set_pixel(x, y, 0x3F48CC + gdi::Pixel(x));
            mask.set_bit(x, y, (x + y) % 3 == 0);
        }
    }
    gdi::Context grafkez, kepkez;
    grafkez.select(&frame);
    int x = 0;
    for (auto _ : state) {
        x = (x + 37) % (frame_w - 32);
        kepkez.select(&mask);
        gdi::bit_blt(grafkez, x, 500, 32, 20, kepkez, 0, 0, gdi::Rop::srcand);
        kepkez.select(&image);
        gdi::bit_blt(grafkez, x, 500, 32, 20, kepkez, 0, 0, gdi::Rop::srcpaint);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MaskedDraw);

// The ship: a 1-bit sprite ORed in white.
void BM_SpriteOrCopy(benchmark::State& state) {
    gdi::Bitmap frame = gdi::Bitmap::color(frame_w, frame_h);
    gdi::Bitmap sprite = gdi::Bitmap::mono(30, 15);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 30; ++x) {
            sprite.set_bit(x, y, x >= y);
        }
    }
    gdi::Context grafkez, kepkez;
    grafkez.select(&frame);
    kepkez.select(&sprite);
    int x = 0;
    for (auto _ : state) {
        x = (x + 37) % (frame_w - 30);
        gdi::bit_blt(grafkez, x, 300, 30, 15, kepkez, 0, 0, gdi::Rop::srcpaint);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpriteOrCopy);

// The whole HUD: three labels, two numbers and the fuel bar.
void BM_HudText(benchmark::State& state) {
    gdi::Bitmap frame = gdi::Bitmap::color(frame_w, frame_h);
    gdi::Context memhdc;
    memhdc.select(&frame);
    for (auto _ : state) {
        gdi::text_out(memhdc, 4, 4, "ÉLETEID:");
        gdi::text_out(memhdc, 4, 32, "3");
        gdi::text_out(memhdc, 80, 4, "PONTJAID:");
        gdi::text_out(memhdc, 80, 32, "1250");
        gdi::text_out(memhdc, frame_w / 2, 4, "ÜZEMANYAG:");
        gdi::rectangle(memhdc, frame_w / 2, 32, frame_w / 2 + 100, 40);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HudText)->Unit(benchmark::kMicrosecond);

// A title line in the 28-pixel font, measured and drawn as the title does.
void BM_TitleLine(benchmark::State& state) {
    gdi::Bitmap frame = gdi::Bitmap::color(frame_w, frame_h);
    const gdi::FontHandle title = gdi::create_font({.height = 28, .face = "Asimov"});
    gdi::Context memhdc;
    memhdc.select(&frame);
    memhdc.select(title.get());
    const char* line = "Nyomj le egy gombot a kezdéshez!";
    for (auto _ : state) {
        const int w = gdi::text_extent(memhdc, line).cx;
        gdi::text_out(memhdc, frame_w / 2 - w / 2, 40, line);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TitleLine)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
