/*
 * Keeps drawing operations as a list and carries them out later on a bitmap. The strings to draw
 * share one letter buffer, and a text operation refers to its string by index. Playing goes
 * through the list in order, sets up contexts from the colours each operation kept and calls the
 * ordinary drawing functions.
 */
#include "platform/gdi/gdi.h"
#include "platform/gdi/recorder.h"

namespace gdi {

void Recording::start(int width, int height) {
    started_ = true;
    width_ = width;
    height_ = height;
    ops_.clear();
    texts_.clear();
    letters_.clear();
}

// start() sets started_, so the flag has to be cleared after the call.
void Recording::reset() {
    start(0, 0);
    started_ = false;
}

// Offsets are stored, not views, because a later append may move the letters. Keeping "AB" and
// then "CDE" stores {0, 2} and {2, 3} and returns 0 and 1. The font is held by address and must
// outlive the recording.
int Recording::keep(std::string_view text, const Font& font) {
    texts_.push_back({letters_.size(), text.size(), &font});
    letters_.append(text);
    return int(texts_.size() - 1);
}

// Only for text operations, whose sx is the index from keep(); the view ends with the next keep()
// or start().
std::string_view Recording::text(const Op& op) const {
    const Text& t = texts_[std::size_t(op.sx)];
    return std::string_view(letters_).substr(t.at, t.size);
}

Context target_context(const Recording::Op& op, Bitmap& target) {
    Context dc;
    dc.select(&target);
    dc.set_text_color(op.text);
    dc.set_bk_color(op.bk);
    return dc;
}

Context source_context(const Recording::Op& op, Bitmap* source) {
    Context src;
    src.select(source);
    src.set_bk_color(op.source_bk);
    return src;
}

// Each operation runs again through the drawing operations themselves, on
// contexts set as they were.
void play(const Recording& recording, Bitmap& target) {
    using Kind = Recording::Op::Kind;
    for (const Recording::Op& op : recording.ops()) {
        Context dc = target_context(op, target);
        switch (op.kind) {
            case Kind::blit: {
                // A blit from its own bitmap must read the bitmap now being drawn, not the one
                // recorded on.
                const Context src = source_context(op, op.from_itself ? &target : op.source);
                bit_blt(dc, op.x, op.y, op.w, op.h, src, op.sx, op.sy, op.rop);
                break;
            }
            case Kind::pixel:
                set_pixel(dc, op.x, op.y, op.text);
                break;
            case Kind::rectangle:
                dc.set_pen_color(op.text);
                dc.set_brush_color(op.bk);
                // For a rectangle, w and h hold the right and bottom edges.
                rectangle(dc, op.x, op.y, op.w, op.h);
                break;
            case Kind::text:
                dc.select(&recording.font(op));
                text_out(dc, op.x, op.y, recording.text(op));
                break;
        }
    }
}

}  // namespace gdi
