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
// largest desktop is still little to clear and scan. Within a tile only the
// rows that changes reach are drawn again: a shot is a line one pixel high.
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
            return detail::text_reach(whole(frame), r.font(op), op.x, op.y, r.text(op));
    }
    return {};
}

std::uint64_t identity(const Recording& r, const Op& op) {
    if (op.kind == Kind::blit) {
        return op.source == nullptr ? 0 : op.source->identity();
    }
    return op.kind == Kind::text ? r.font(op).identity() : 0;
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
                   a.source == b.source && a.source_bk == b.source_bk &&
                   a.from_itself == b.from_itself;
        case Kind::pixel:
            return true;
        case Kind::rectangle:
            return a.w == b.w && a.h == b.h;
        case Kind::text:
            return &ra.font(a) == &rb.font(b) && ra.text(a) == rb.text(b);
    }
    return false;
}

// The operation as it draws inside `area`, which lies within its reach.
// Rectangles and texts draw straight into the frame, with no context to set.
void draw_within(const Recording& r, const Op& op, const Rect& area, Bitmap& frame) {
    switch (op.kind) {
        case Kind::blit: {
            Context dc = target_context(op, frame);
            const Context src = source_context(op, op.source);
            // The source moves with the target, whichever way it was clipped.
            const auto sx = int(std::int64_t(op.sx) + area.left - op.x);
            const auto sy = int(std::int64_t(op.sy) + area.top - op.y);
            bit_blt(dc, area.left, area.top, area.width(), area.height(), src, sx, sy, op.rop);
            break;
        }
        case Kind::pixel: {
            Context dc = target_context(op, frame);
            set_pixel(dc, op.x, op.y, op.text);
            break;
        }
        case Kind::rectangle:
            detail::draw_rectangle(frame, area, op.x, op.y, op.w, op.h, to_pixel(op.text),
                                   to_pixel(op.bk));
            break;
        case Kind::text:
            detail::draw_text(frame, area, r.font(op), op.x, op.y, r.text(op), to_pixel(op.text),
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

// Tiles over a frame of this size, none of it kept.
void KeptFrame::fit_tiles(int width, int height) {
    width_ = width;
    height_ = height;
    columns_ = (width + tile_side - 1) >> tile_shift;
    rows_ = (height + tile_side - 1) >> tile_shift;
    const std::size_t tiles = std::size_t(columns_) * std::size_t(rows_);
    changed_.assign((tiles + 63) / 64, 0);
    spans_.assign(tiles, Span{});
    row_boxes_.assign(std::size_t(rows_) + 1, 0);
    boxes_.reserve(tiles);
    kept_ = false;
}

// Where an operation may draw, and from what.
void KeptFrame::measure(std::size_t i) {
    const Op& op = now_.recording.ops()[i];
    now_.reach[i] = reach(now_.recording, op, *frame_);
    now_.identities[i] = identity(now_.recording, op);
}

// The same operation, colours, source and font as one of the pass before.
bool KeptFrame::same(std::size_t now, std::size_t before) const {
    const Op& a = now_.recording.ops()[now];
    return same_drawing(a, now_.recording, before_.recording.ops()[before], before_.recording) &&
           identity(now_.recording, a) == before_.identities[before];
}

// Every tile unmarked again, its span empty.
void KeptFrame::unmark_all() {
    for (std::size_t w = 0; w < changed_.size(); ++w) {
        for (std::uint64_t bits = changed_[w]; bits != 0; bits &= bits - 1) {
            spans_[w * 64 + std::size_t(std::countr_zero(bits))] = Span{};
        }
        changed_[w] = 0;
    }
}

// Without a branch on whether a tile was marked before: a moving shot's two
// boxes overlap, so that it would be mispredicted at every other tile.
void KeptFrame::mark(const Rect& box) {
    if (box.empty()) {
        return;
    }
    for (int ty = box.top >> tile_shift; ty <= (box.bottom - 1) >> tile_shift; ++ty) {
        const int tile_top = ty << tile_shift;
        const auto top = std::uint8_t(std::max(box.top, tile_top) - tile_top);
        const auto bottom = std::uint8_t(std::min(box.bottom, tile_top + tile_side) - tile_top);
        for (int tx = box.left >> tile_shift; tx <= (box.right - 1) >> tile_shift; ++tx) {
            const auto t = std::size_t(ty) * std::size_t(columns_) + std::size_t(tx);
            changed_[t / 64] |= std::uint64_t(1) << (t % 64);
            Span& span = spans_[t];
            span = {std::min(span.top, top), std::max(span.bottom, bottom)};
        }
    }
}

// Walks both passes in order, pairing equal operations; a paired one reaches
// what its pair reached. Where they part, the nearest place where they meet
// again within the lookahead is taken: some operations dropped, some added,
// or as many changed in place; where none is near, the two operations count
// as changed and the walk goes on. Within a run of changed operations (stars
// that all moved) only every eighth step looks all the way ahead, so that
// the run costs little; an operation paired late is only drawn again.
// Whatever stays unpaired marks the tiles it reaches. False, having marked
// what it met so far, at an operation that reads the frame itself.
bool KeptFrame::pair_operations() {
    unmark_all();
    const std::size_t n = now_.recording.ops().size();
    const std::size_t m = before_.recording.ops().size();
    fit(now_.reach, n);
    fit(now_.identities, n);
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t changed_run = 0;
    while (i < n && j < m) {
        if (same(i, j)) {
            now_.reach[i] = before_.reach[j];
            now_.identities[i] = before_.identities[j];
            ++i;
            ++j;
            changed_run = 0;
            continue;
        }
        const auto [di, dj] = realign(i, j, changed_run++ % 8 == 0 ? lookahead : 1);
        if (!unpaired(i, i + di, j, j + dj)) {
            return false;
        }
        i += di;
        j += dj;
    }
    return unpaired(i, n, j, m);
}

// How many operations of each pass, from `i` and `j` on, to take as changed
// before the two meet again: the nearest meeting within `reach`, or one of
// each. Kept out of the walk, which mostly pairs at once.
std::pair<std::size_t, std::size_t> KeptFrame::realign(std::size_t i, std::size_t j,
                                                       std::size_t reach) const {
    const std::vector<Op>& ops = now_.recording.ops();
    const std::vector<Op>& ops_before = before_.recording.ops();
    const std::size_t n = ops.size();
    const std::size_t m = ops_before.size();
    // Looking ahead meets mostly operations of other places: their
    // positions alone tell most of them apart, without the whole comparison.
    auto meet = [&](std::size_t a, std::size_t b) {
        return ops[a].x == ops_before[b].x && ops[a].y == ops_before[b].y && same(a, b);
    };
    for (std::size_t d = 1; d <= reach; ++d) {
        if (j + d < m && meet(i, j + d)) {
            return {0, d};
        }
        if (i + d < n && meet(i + d, j)) {
            return {d, 0};
        }
        if (i + d < n && j + d < m && meet(i + d, j + d)) {
            return {d, d};
        }
    }
    return {1, 1};
}

// Operations [i0, i1) of this pass and [j0, j1) of the one before, changed:
// each marks what it reaches. False at one that reads the frame itself.
bool KeptFrame::unpaired(std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1) {
    const std::vector<Op>& ops = now_.recording.ops();
    for (std::size_t i = i0; i < i1; ++i) {
        if (from_frame(ops[i], *frame_)) {
            return false;
        }
        measure(i);
        mark(now_.reach[i]);
    }
    for (std::size_t j = j0; j < j1; ++j) {
        mark(before_.reach[j]);
    }
    return true;
}

// Whether a row of tiles that `box` crosses holds a changed box: most of a
// full field's operations lie in rows that nothing changed in.
bool KeptFrame::any_row_marked(const Rect& box) const {
    if (box.empty()) {
        return false;
    }
    const auto first = std::size_t(box.top >> tile_shift);
    const auto last = std::size_t((box.bottom - 1) >> tile_shift);
    return row_boxes_[first] != row_boxes_[last + 1];
}

// The rows of a marked tile that changes reach, as a box.
Rect KeptFrame::marked_rows(int tx, int ty) const {
    const Span& span = spans_[std::size_t(ty) * std::size_t(columns_) + std::size_t(tx)];
    const int left = tx << tile_shift;
    const int top = ty << tile_shift;
    return {left, top + span.top, left + tile_side, top + span.bottom};
}

// Calls `run` with each changed box that `box` meets, cut to `box`, row by
// row. A row's boxes lie side by side from left to right, so the first
// that reaches past its left edge is searched for, not walked to.
void KeptFrame::each_changed_run(const Rect& box, auto&& run) const {
    if (box.empty()) {
        return;
    }
    for (int ty = box.top >> tile_shift; ty <= (box.bottom - 1) >> tile_shift; ++ty) {
        const auto first = boxes_.begin() + row_boxes_[std::size_t(ty)];
        const auto last = boxes_.begin() + row_boxes_[std::size_t(ty) + 1];
        auto b = std::partition_point(
            first, last, [&](const Rect& changed) { return changed.right <= box.left; });
        for (; b != last && b->left < box.right; ++b) {
            const Rect part = platform::intersection(*b, box);
            if (!part.empty()) {
                run(part);
            }
        }
    }
}

// The marked rows of the marked tiles start black again, and every operation
// that reaches them draws there, in its order.
void KeptFrame::redraw() {
    gather_boxes();
    if (boxes_.empty()) {
        return;
    }
    for (const Rect& run : boxes_) {
        frame_->clear(run);
    }
    const std::vector<Op>& ops = now_.recording.ops();
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Rect& r = now_.reach[i];
        if (any_row_marked(r)) {
            each_changed_run(
                r, [&](const Rect& part) { draw_within(now_.recording, ops[i], part, *frame_); });
        }
    }
}

// The marked rows of the marked tiles, those side by side in a row with the
// same rows marked as one box, and where each row of tiles' boxes start.
// The tiles come in order, so each one's row is found by walking on from
// the last one's, without a division.
void KeptFrame::gather_boxes() {
    boxes_.clear();
    row_boxes_[0] = 0;
    const Rect frame = whole(*frame_);
    const auto columns = std::size_t(columns_);
    std::size_t row_start = 0;
    int ty = 0;
    for (std::size_t w = 0; w < changed_.size(); ++w) {
        for (std::uint64_t bits = changed_[w]; bits != 0; bits &= bits - 1) {
            const std::size_t t = w * 64 + std::size_t(std::countr_zero(bits));
            while (t >= row_start + columns) {
                row_start += columns;
                row_boxes_[std::size_t(++ty)] = std::uint32_t(boxes_.size());
            }
            const Rect tile = platform::intersection(marked_rows(int(t - row_start), ty), frame);
            Rect* last = boxes_.empty() ? nullptr : &boxes_.back();
            if (last != nullptr && last->right == tile.left && last->top == tile.top &&
                last->bottom == tile.bottom) {
                last->right = tile.right;
            } else {
                boxes_.push_back(tile);
            }
        }
    }
    while (ty < rows_) {
        row_boxes_[std::size_t(++ty)] = std::uint32_t(boxes_.size());
    }
}

// Every operation drawn from black; each reaches where it may draw.
void KeptFrame::draw_whole() {
    const std::vector<Op>& ops = now_.recording.ops();
    fit(now_.reach, ops.size());
    fit(now_.identities, ops.size());
    kept_ = true;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        kept_ = kept_ && !from_frame(ops[i], *frame_);
        measure(i);
    }
    frame_->clear();
    play(now_.recording, *frame_);
    boxes_.clear();
    if (!frame_->empty()) {
        boxes_.push_back(whole(*frame_));
    }
}

std::span<const Rect> KeptFrame::draw() {
    const Recording& r = now_.recording;
    if (own_.width() != r.width() || own_.height() != r.height()) {
        own_ = Bitmap::color(r.width(), r.height());
    }
    return draw(own_);
}

std::span<const Rect> KeptFrame::draw(Bitmap& target) {
    if (&target != last_ || target.width() != width_ || target.height() != height_) {
        fit_tiles(target.width(), target.height());
    }
    frame_ = &target;
    // Its operations would note every part they draw, and a copy would
    // compare what it copies; the boxes say all that changed.
    const bool noting = target.set_damage_tracking(false);
    if (kept_ && pair_operations()) {
        redraw();
    } else {
        // A blit that reads the frame reads what came before it anywhere, so
        // the next pass draws all again too.
        draw_whole();
    }
    target.set_damage_tracking(noting);
    for (const Rect& box : boxes_) {
        target.note_damage(box);
    }
    last_ = &target;
    frame_ = nullptr;
    std::swap(now_, before_);
    return boxes_;
}

}  // namespace gdi
