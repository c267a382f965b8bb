#include "platform/gdi/gdi.h"
#include "platform/gdi/recorder.h"

namespace gdi {

bool recorded_blit(Context& dst, int x, int y, int w, int h, const Context& src, int sx, int sy,
                   Rop rop) {
    Recording* recording = dst.recording();
    if (recording == nullptr) {
        return false;
    }
    Recording::Op op;
    op.kind = Recording::Op::Kind::blit;
    op.rop = rop;
    op.from_itself = &src == &dst || (src.bitmap() != nullptr && src.bitmap() == dst.bitmap());
    op.x = x, op.y = y, op.w = w, op.h = h, op.sx = sx, op.sy = sy;
    op.source = src.bitmap();
    op.text = dst.text_color(), op.bk = dst.bk_color(), op.source_bk = src.bk_color();
    recording->add(op);
    return true;
}

bool recorded_pixel(Context& dc, int x, int y, ColorRef color) {
    Recording* recording = dc.recording();
    if (recording == nullptr) {
        return false;
    }
    Recording::Op op;
    op.kind = Recording::Op::Kind::pixel;
    op.x = x, op.y = y, op.text = color;
    recording->add(op);
    return true;
}

bool recorded_rectangle(Context& dc, int left, int top, int right, int bottom) {
    Recording* recording = dc.recording();
    if (recording == nullptr) {
        return false;
    }
    Recording::Op op;
    op.kind = Recording::Op::Kind::rectangle;
    op.x = left, op.y = top, op.w = right, op.h = bottom;
    op.pen = dc.pen_color(), op.brush = dc.brush_color();
    recording->add(op);
    return true;
}

bool recorded_text(Context& dc, int x, int y, std::string_view text) {
    Recording* recording = dc.recording();
    if (recording == nullptr) {
        return false;
    }
    Recording::Op op;
    op.kind = Recording::Op::Kind::text;
    op.x = x, op.y = y;
    op.sx = recording->keep(text);
    op.sy = int(text.size());
    op.font = &dc.font();
    op.text = dc.text_color(), op.bk = dc.bk_color();
    recording->add(op);
    return true;
}

void Recording::start(int width, int height) {
    started_ = true;
    width_ = width;
    height_ = height;
    ops_.clear();
    texts_.clear();
}

void Recording::reset() {
    start(0, 0);
    started_ = false;
}

int Recording::keep(std::string_view text) {
    const int at = int(texts_.size());
    texts_.append(text);
    return at;
}

std::string_view Recording::text(const Op& op) const {
    return std::string_view(texts_).substr(std::size_t(op.sx), std::size_t(op.sy));
}

// Each operation runs again through the drawing operations themselves, on
// contexts set as they were.
void play(const Recording& recording, Bitmap& target) {
    using Kind = Recording::Op::Kind;
    for (const Recording::Op& op : recording.ops()) {
        Context dc;
        dc.select(&target);
        dc.set_text_color(op.text);
        dc.set_bk_color(op.bk);
        switch (op.kind) {
            case Kind::blit: {
                Context src;
                src.select(op.from_itself ? &target : op.source);
                src.set_bk_color(op.source_bk);
                bit_blt(dc, op.x, op.y, op.w, op.h, src, op.sx, op.sy, op.rop);
                break;
            }
            case Kind::pixel:
                set_pixel(dc, op.x, op.y, op.text);
                break;
            case Kind::rectangle:
                dc.set_pen_color(op.pen);
                dc.set_brush_color(op.brush);
                rectangle(dc, op.x, op.y, op.w, op.h);
                break;
            case Kind::text:
                dc.select(op.font);
                text_out(dc, op.x, op.y, recording.text(op));
                break;
        }
    }
}

}  // namespace gdi
