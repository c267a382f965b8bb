#pragma once
// A frame kept from pass to pass and drawn from recordings, so that a pass
// costs what changed since the pass before, not all that it draws.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi {

// Each pass records its drawing into next(); draw() then makes the frame
// exactly what play() makes of that recording on a black frame of its size.
//
// Every operation but a blit within the frame itself changes only pixels of
// its own box, each from what lay there and from its source. So the two
// passes' operations are paired in order, the same operation with the same
// source, font and colours; a pixel that no unpaired operation of either
// pass reaches is met by the same operations in the same order in both, and
// keeps its value. Only the tiles that unpaired operations reach are drawn
// again, and in each only the rows they reach. Room once made is kept:
// passes that record no more than before allocate nothing.
class KeptFrame {
  public:
    // Where the next pass records; start() it at the frame's size.
    Recording& next() { return now_.recording; }
    // Brings its own frame up to the recording, and gives the boxes outside
    // which its pixels are what the previous draw left. A new size makes a
    // new frame, all of it changed.
    std::span<const Rect> draw();
    // The same in `target`, as play() makes the recording on a black bitmap
    // of the target's size: a window's own picture, drawn in place and not
    // copied. Only where the passes differ while it is the bitmap that the
    // last draw brought up; another bitmap, or another size, starts from
    // black. A target that tracks damage gets the boxes as its damage.
    std::span<const Rect> draw(Bitmap& target);
    // Its own frame as the last draw() left it.
    Bitmap& frame() { return own_; }
    // The next draw starts from black, and all of it changes. Whatever else
    // draws into the bitmap that the last draw brought up must call this.
    void forget() { kept_ = false; }

  private:
    struct Pass {
        Recording recording;
        std::vector<Rect> reach;                // by operation: where it may change pixels
        std::vector<std::uint64_t> identities;  // by operation: its source's or font's
    };

    void fit_tiles(int width, int height);
    void measure(std::size_t i);
    bool same(std::size_t now, std::size_t before) const;
    bool pair_operations();
    std::pair<std::size_t, std::size_t> realign(std::size_t i, std::size_t j,
                                                std::size_t reach) const;
    bool unpaired(std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1);
    void unmark_all();
    void mark(const Rect& box);
    bool any_row_marked(const Rect& box) const;
    void redraw();
    void gather_boxes();
    void draw_whole();
    Rect marked_rows(int tx, int ty) const;
    void each_changed_run(const Rect& box, auto&& run) const;

    Pass now_;
    Pass before_;
    Bitmap own_;
    Bitmap* frame_ = nullptr;       // while drawing: where
    const Bitmap* last_ = nullptr;  // what the last draw brought up
    bool kept_ = false;             // which holds what before_ draws
    int width_ = 0;                 // the size the tiles cover
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    // The rows of a tile that changes reach, from its top: [top, bottom).
    // An unmarked tile's is empty, top past bottom, so that marking only
    // widens it.
    struct Span {
        std::uint8_t top = 0xFF, bottom = 0;
    };

    std::vector<std::uint64_t> changed_;  // a bit for each tile, row after row
    std::vector<Span> spans_;             // by tile, while it is marked
    std::vector<Rect> boxes_;             // what draw() gives
    // By row of tiles, and one past the last: where its boxes start.
    std::vector<std::uint32_t> row_boxes_;
};

}  // namespace gdi
