#pragma once
// For the drawing operations: when the context records, each one adds itself
// to the recording, with the state it would draw with, and draws nothing.
// True when it did. Inline, so that a recorded blit costs about what keeping
// its few bytes costs.
#include <string_view>

#include "platform/gdi/gdi.h"

namespace gdi {

inline bool recorded_blit(Context& dst, int x, int y, int w, int h, const Context& src, int sx,
                          int sy, Rop rop) {
    Recording* recording = dst.recording();
    if (recording == nullptr) {
        return false;
    }
    Recording::Op& op = recording->add();
    op.kind = Recording::Op::Kind::blit;
    op.rop = rop;
    op.from_itself = &src == &dst || (src.bitmap() != nullptr && src.bitmap() == dst.bitmap());
    op.source_bk = src.bk_color();
    op.x = x, op.y = y, op.w = w, op.h = h, op.sx = sx, op.sy = sy;
    op.source = src.bitmap();
    op.text = dst.text_color(), op.bk = dst.bk_color();
    return true;
}

inline bool recorded_pixel(Context& dc, int x, int y, ColorRef color) {
    Recording* recording = dc.recording();
    if (recording == nullptr) {
        return false;
    }
    Recording::Op& op = recording->add();
    op.kind = Recording::Op::Kind::pixel;
    op.x = x, op.y = y, op.text = color;
    return true;
}

inline bool recorded_rectangle(Context& dc, int left, int top, int right, int bottom) {
    Recording* recording = dc.recording();
    if (recording == nullptr) {
        return false;
    }
    Recording::Op& op = recording->add();
    op.kind = Recording::Op::Kind::rectangle;
    op.x = left, op.y = top, op.w = right, op.h = bottom;
    op.text = dc.pen_color(), op.bk = dc.brush_color();
    return true;
}

inline bool recorded_text(Context& dc, int x, int y, std::string_view text) {
    Recording* recording = dc.recording();
    if (recording == nullptr) {
        return false;
    }
    const int kept = recording->keep(text, dc.font());
    Recording::Op& op = recording->add();
    op.kind = Recording::Op::Kind::text;
    op.x = x, op.y = y;
    op.sx = kept;
    op.text = dc.text_color(), op.bk = dc.bk_color();
    return true;
}

}  // namespace gdi
