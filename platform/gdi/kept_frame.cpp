#include "platform/gdi/kept_frame.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/gdi/drawing.h"
#include "platform/gdi/transfer.h"

namespace gdi {

namespace {

using Op = Recording::Op;
using Kind = Op::Kind;

// Tiles of 16 x 16 pixels, about a sprite's size: a pass that moves a few
// sprites leaves most of a full field alone, and a bit for each tile of the
// largest desktop is still little to clear and scan.
constexpr int tile_shift = 4;
constexpr int tile_side = 1 << tile_shift;

// How far ahead in either pass the pairing looks for the operation it has
// lost: as many as a pass adds or drops at one place (a burst of explosions,
// a few shots), few enough that a run of changed operations costs little.
constexpr std::size_t lookahead = 16;

bool from_frame(const Op& op, const Bitmap& frame) {
    return op.kind == Kind::blit && (op.from_itself || op.source == &frame);
}

// Where an operation may change pixels of the frame: empty where nowhere.
Rect reach(const Recording& r, const Op& op, const Bitmap& frame) {
    switch (op.kind) {
        case Kind::blit: {
            if (op.source == nullptr || op.source->empty()) {
                return {};
            }
            detail::Copy c{op.x, op.y, op.w, op.h, op.sx, op.sy};
            if (!detail::clip(c, frame, *op.source)) {
                return {};
            }
            return {c.x, c.y, c.x + c.w, c.y + c.h};
        }
        case Kind::pixel:
            return whole(frame).contains(op.x, op.y) ? Rect{op.x, op.y, op.x + 1, op.y + 1}
                                                     : Rect{};
        case Kind::rectangle:
            return op.w <= op.x || op.h <= op.y ? Rect{} : clip_to(frame, op.x, op.y, op.w, op.h);
        case Kind::text:
            return detail::text_reach(whole(frame), *op.font, op.x, op.y, r.text(op));
    }
    return {};
}

std::uint64_t identity(const Op& op) {
    if (op.kind == Kind::blit) {
        return op.source == nullptr ? 0 : op.source->identity();
    }
    return op.kind == Kind::text ? op.font->identity() : 0;
}

// The same operation with the same colours; the identities of what they
// draw from are compared apart.
bool same_drawing(const Op& a, const Recording& ra, const Op& b, const Recording& rb) {
    if (a.kind != b.kind || a.x != b.x || a.y != b.y || a.text != b.text || a.bk != b.bk) {
        return false;
    }
    switch (a.kind) {
        case Kind::blit:
            return a.rop == b.rop && a.w == b.w && a.h == b.h && a.sx == b.sx && a.sy == b.sy &&
                   a.source == b.source && a.source_bk == b.source_bk;
        case Kind::pixel:
            return true;
        case Kind::rectangle:
            return a.w == b.w && a.h == b.h && a.pen == b.pen && a.brush == b.brush;
        case Kind::text:
            return a.font == b.font && ra.text(a) == rb.text(b);
    }
    return false;
}

// The operation as it draws inside `area`, which lies within its reach.
void draw_within(const Recording& r, const Op& op, const Rect& area, Bitmap& frame) {
    Context dc;
    dc.select(&frame);
    dc.set_text_color(op.text);
    dc.set_bk_color(op.bk);
    switch (op.kind) {
        case Kind::blit: {
            Context src;
            src.select(op.source);
            src.set_bk_color(op.source_bk);
            // The source moves with the target, whichever way it was clipped.
            const auto sx = int(std::int64_t(op.sx) + area.left - op.x);
            const auto sy = int(std::int64_t(op.sy) + area.top - op.y);
            bit_blt(dc, area.left, area.top, area.width(), area.height(), src, sx, sy, op.rop);
            break;
        }
        case Kind::pixel:
            set_pixel(dc, op.x, op.y, op.text);
            break;
        case Kind::rectangle:
            detail::draw_rectangle(frame, area, op.x, op.y, op.w, op.h, to_pixel(op.pen),
                                   to_pixel(op.brush));
            break;
        case Kind::text:
            detail::draw_text(frame, area, *op.font, op.x, op.y, r.text(op), to_pixel(op.text),
                              to_pixel(op.bk));
            break;
    }
}

// Room to spare, so that a pass a little busier than the last allocates
// nothing.
template <class T>
void fit(std::vector<T>& v, std::size_t n) {
    if (v.capacity() < n) {
        v.reserve(n + n / 2 + 64);
    }
    v.resize(n);
}

}  // namespace

void KeptFrame::resize(int width, int height) {
    frame_ = Bitmap::color(width, height);
    columns_ = (width + tile_side - 1) >> tile_shift;
    rows_ = (height + tile_side - 1) >> tile_shift;
    const std::size_t tiles = std::size_t(columns_) * std::size_t(rows_);
    changed_.assign((tiles + 63) / 64, 0);
    boxes_.reserve(tiles);
    kept_ = false;
}

// Where each operation may draw, and from what. False when one of them reads
// the frame itself.
bool KeptFrame::measure(Pass& pass) {
    const std::vector<Op>& ops = pass.recording.ops();
    fit(pass.reach, ops.size());
    fit(pass.identities, ops.size());
    bool local = true;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        local = local && !from_frame(ops[i], frame_);
        pass.reach[i] = reach(pass.recording, ops[i], frame_);
        pass.identities[i] = identity(ops[i]);
    }
    return local;
}

bool KeptFrame::same(std::size_t now, std::size_t before) const {
    return now_.identities[now] == before_.identities[before] &&
           same_drawing(now_.recording.ops()[now], now_.recording, before_.recording.ops()[before],
                        before_.recording);
}

void KeptFrame::mark(const Rect& box) {
    if (box.empty()) {
        return;
    }
    for (int ty = box.top >> tile_shift; ty <= (box.bottom - 1) >> tile_shift; ++ty) {
        for (int tx = box.left >> tile_shift; tx <= (box.right - 1) >> tile_shift; ++tx) {
            const auto t = std::size_t(ty) * std::size_t(columns_) + std::size_t(tx);
            changed_[t / 64] |= std::uint64_t(1) << (t % 64);
        }
    }
}

// Walks both passes in order, pairing equal operations. Where they part, the
// nearest place where they meet again within the lookahead is taken: some
// operations dropped, some added, or as many changed in place; where none is
// near, the two operations count as changed and the walk goes on. Within a
// run of changed operations (stars that all moved) only every eighth step
// looks all the way ahead, so that the run costs little; an operation paired
// late is only drawn again. Whatever stays unpaired marks the tiles it
// reaches.
void KeptFrame::pair_operations() {
    std::fill(changed_.begin(), changed_.end(), 0);
    const std::size_t n = now_.reach.size();
    const std::size_t m = before_.reach.size();
    auto unpaired = [&](std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1) {
        for (std::size_t i = i0; i < i1; ++i) {
            mark(now_.reach[i]);
        }
        for (std::size_t j = j0; j < j1; ++j) {
            mark(before_.reach[j]);
        }
    };
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t changed_run = 0;
    while (i < n && j < m) {
        if (same(i, j)) {
            ++i;
            ++j;
            changed_run = 0;
            continue;
        }
        const std::size_t reach = changed_run++ % 8 == 0 ? lookahead : 1;
        std::size_t di = 1;
        std::size_t dj = 1;
        for (std::size_t d = 1; d <= reach; ++d) {
            if (j + d < m && same(i, j + d)) {
                di = 0, dj = d;
                break;
            }
            if (i + d < n && same(i + d, j)) {
                di = d, dj = 0;
                break;
            }
            if (i + d < n && j + d < m && same(i + d, j + d)) {
                di = d, dj = d;
                break;
            }
        }
        unpaired(i, i + di, j, j + dj);
        i += di;
        j += dj;
    }
    unpaired(i, n, j, m);
}

// Calls `run` with each box of marked tiles side by side in a row, within
// `box`, row by row.
void KeptFrame::each_changed_run(const Rect& box, auto&& run) const {
    if (box.empty()) {
        return;
    }
    const int last_column = (box.right - 1) >> tile_shift;
    for (int ty = box.top >> tile_shift; ty <= (box.bottom - 1) >> tile_shift; ++ty) {
        const std::size_t row = std::size_t(ty) * std::size_t(columns_);
        for (int tx = box.left >> tile_shift; tx <= last_column; ++tx) {
            auto marked = [&](int x) {
                const std::size_t t = row + std::size_t(x);
                return (changed_[t / 64] >> (t % 64)) & 1;
            };
            if (!marked(tx)) {
                continue;
            }
            const int first = tx;
            while (tx < last_column && marked(tx + 1)) {
                ++tx;
            }
            const Rect tiles{first << tile_shift, ty << tile_shift, (tx + 1) << tile_shift,
                             (ty + 1) << tile_shift};
            run(platform::intersection(tiles, box));
        }
    }
}

// The marked tiles start black again, and every operation that reaches one
// draws there, in its order.
void KeptFrame::redraw() {
    boxes_.clear();
    for (std::size_t w = 0; w < changed_.size(); ++w) {
        for (std::uint64_t bits = changed_[w]; bits != 0; bits &= bits - 1) {
            const std::size_t t = w * 64 + std::size_t(std::countr_zero(bits));
            const int left = int(t % std::size_t(columns_)) << tile_shift;
            const int top = int(t / std::size_t(columns_)) << tile_shift;
            const Rect tile = platform::intersection({left, top, left + tile_side, top + tile_side},
                                                     whole(frame_));
            if (!boxes_.empty() && boxes_.back().right == left && boxes_.back().top == top) {
                boxes_.back().right = tile.right;
            } else {
                boxes_.push_back(tile);
            }
        }
    }
    if (boxes_.empty()) {
        return;
    }
    for (const Rect& run : boxes_) {
        frame_.clear(run);
    }
    const std::vector<Op>& ops = now_.recording.ops();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        each_changed_run(now_.reach[i], [&](const Rect& part) {
            draw_within(now_.recording, ops[i], part, frame_);
        });
    }
}

std::span<const Rect> KeptFrame::draw() {
    const Recording& r = now_.recording;
    if (frame_.width() != r.width() || frame_.height() != r.height()) {
        resize(r.width(), r.height());
    }
    const bool local = measure(now_);
    if (kept_ && local) {
        pair_operations();
        redraw();
    } else {
        // A blit that reads the frame reads what came before it anywhere.
        frame_.clear();
        play(r, frame_);
        boxes_.clear();
        if (!frame_.empty()) {
            boxes_.push_back(whole(frame_));
        }
    }
    kept_ = local;
    std::swap(now_, before_);
    return boxes_;
}

}  // namespace gdi
