/*
 * Creates, copies, moves and clears bitmaps of two formats: color, with rows of Pixel that lie
 * pitch_ bytes apart, and mono, with one byte a pixel in bits_. Color rows are reached through
 * color_base_, which points into owned_ or at foreign memory, so code that replaces owned_ has to
 * set it again. For a mono bitmap, expand fills a reusable buffer of color pixels, which counts
 * only while its valid flag is set. changed_ records that the content may no longer match the last
 * identity handed out.
 */
#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

#include "platform/gdi/area.h"
#include "platform/gdi/fill.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/mono.h"

namespace gdi {

std::uint64_t detail::next_identity() {
    // Counting starts from 1, as fetch_add returns the value before the addition. Relaxed order is
    // enough, since the numbers need only differ and guard no other data.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

Bitmap Bitmap::color(int width, int height) {
    Bitmap b;
    if (width <= 0 || height <= 0) {
        return b;
    }
    b.format_ = Format::color;
    b.width_ = width;
    b.height_ = height;
    b.pitch_ = std::ptrdiff_t(width) * std::ptrdiff_t(sizeof(Pixel));
    // Both factors are widened before they are multiplied. The vector is longer than the picture
    // by spare_pixels, so its size is not the pixel count.
    b.owned_.assign(std::size_t(width) * std::size_t(height) + spare_pixels, 0);
    b.color_base_ = reinterpret_cast<unsigned char*>(b.owned_.data());
    return b;
}

Bitmap Bitmap::mono(int width, int height) {
    Bitmap b;
    if (width <= 0 || height <= 0) {
        return b;
    }
    b.format_ = Format::mono;
    b.width_ = width;
    b.height_ = height;
    b.bits_.assign(std::size_t(width) * std::size_t(height), 0);
    b.reserve_expansion();
    return b;
}

Bitmap Bitmap::view(Pixel* pixels, int width, int height, int pitch) {
    Bitmap b;
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return b;
    }
    b.format_ = Format::color;
    b.width_ = width;
    b.height_ = height;
    // Counted in bytes, not pixels, and it may exceed the width of a row. owned_ stays empty,
    // which is how rebase recognizes a view.
    b.pitch_ = pitch;
    b.color_base_ = reinterpret_cast<unsigned char*>(pixels);
    return b;
}

// Room for the expansion from the start, so that drawing a sprite for the
// first time in the middle of a game asks nothing of the heap.
void Bitmap::reserve_expansion() {
    if (format_ == Format::mono) {
        // The same size that expand asks for, so its resize stays within this capacity.
        expansion_.pixels.reserve(bits_.size() + spare_pixels);
    }
}

// The row pointer of an owned bitmap points into its own vector, so a copy
// must point into the copy's; a view keeps pointing at the foreign memory.
void Bitmap::rebase(const Bitmap& from) {
    if (from.owned_.empty()) {
        color_base_ = from.color_base_;
    } else {
        color_base_ = reinterpret_cast<unsigned char*>(owned_.data());
    }
}

// Leaves color_base_ for rebase to set and does not copy the expansion, which can be made again
// from the bits. Copying a view gives a second view of the same pixels.
Bitmap::Bitmap(const Bitmap& other)
    : format_(other.format_),
      width_(other.width_),
      height_(other.height_),
      pitch_(other.pitch_),
      owned_(other.owned_),
      bits_(other.bits_),
      damage_(other.damage_),
      tracking_(other.tracking_) {
    rebase(other);
    reserve_expansion();
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this != &other) {
        changed_ = true;
        format_ = other.format_;
        width_ = other.width_;
        height_ = other.height_;
        pitch_ = other.pitch_;
        owned_ = other.owned_;
        bits_ = other.bits_;
        damage_ = other.damage_;
        tracking_ = other.tracking_;
        // The expansion still shows the old bits, so it must not be used again before expand has
        // refilled it.
        expansion_.valid = false;
        reserve_expansion();
        // Has to come after owned_ is assigned, since that may move its buffer.
        rebase(other);
    }
    return *this;
}

// Moving a vector hands over its buffer, so the row pointer stays valid.
Bitmap::Bitmap(Bitmap&& other) noexcept
    : format_(other.format_),
      width_(other.width_),
      height_(other.height_),
      pitch_(other.pitch_),
      owned_(std::move(other.owned_)),
      color_base_(other.color_base_),
      bits_(std::move(other.bits_)),
      damage_(std::move(other.damage_)),
      tracking_(other.tracking_),
      expansion_(std::move(other.expansion_)) {
    // Uses the move assignment to leave the source empty; otherwise its row pointer would still
    // lead to pixels that now belong to this bitmap.
    other = Bitmap();
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this != &other) {
        changed_ = true;
        // The source loses its content, so its old identity no longer fits either.
        other.changed_ = true;
        format_ = other.format_;
        width_ = other.width_;
        height_ = other.height_;
        pitch_ = other.pitch_;
        owned_ = std::move(other.owned_);
        color_base_ = other.color_base_;
        bits_ = std::move(other.bits_);
        damage_ = std::move(other.damage_);
        tracking_ = other.tracking_;
        expansion_ = std::move(other.expansion_);
        // Moving the struct only copies its plain members, so without this the source could keep a
        // valid flag for pixels it has given away.
        other.expansion_ = Expansion();
        other.format_ = Format::color;
        other.width_ = 0;
        other.height_ = 0;
        other.pitch_ = 0;
        other.owned_.clear();
        other.color_base_ = nullptr;
        other.bits_.clear();
        other.damage_.clear();
        other.tracking_ = false;
    }
    return *this;
}

Pixel Bitmap::pixel(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    if (format_ == Format::mono) {
        return bits_row(y)[x] ? white_pixel : 0;
    }
    return row(y)[x];
}

void Bitmap::set_pixel(int x, int y, Pixel p) {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    if (format_ == Format::mono) {
        // A mono bitmap keeps only the nearer of the two colors, so reading the pixel back gives 0
        // or white_pixel, not necessarily `p`.
        bits_row(y)[x] = nearer_is_white(p) ? 1 : 0;
    } else {
        row(y)[x] = p;
    }
}

bool Bitmap::bit(int x, int y) const {
    assert(format_ == Format::mono && x >= 0 && x < width_ && y >= 0 && y < height_);
    return bits_row(y)[x] != 0;
}

void Bitmap::set_bit(int x, int y, bool on) {
    assert(format_ == Format::mono && x >= 0 && x < width_ && y >= 0 && y < height_);
    bits_row(y)[x] = on ? 1 : 0;
}

// Every paint clears a desktop-sized frame, so this is one memset whenever
// the rows lie back to back.
void Bitmap::clear() {
    if (empty()) {
        return;
    }
    changed_ = true;
    if (format_ == Format::mono) {
        std::fill(bits_.begin(), bits_.end(), std::uint8_t{0});
        expansion_.valid = false;
        return;
    }
    const std::size_t row_bytes = std::size_t(width_) * sizeof(Pixel);
    if (pitch_ == std::ptrdiff_t(row_bytes)) {
        std::memset(color_base_, 0, row_bytes * std::size_t(height_));
        return;
    }
    // The rows of a view may have other memory between them, which must stay untouched, so each is
    // cleared by itself.
    for (int y = 0; y < height_; ++y) {
        std::memset(row(y), 0, row_bytes);
    }
}

void Bitmap::clear(const Rect& box) {
    // The box may reach past the edges: on a bitmap 10 wide, left -5 and right 20 become 0 and 10.
    fill_box(*this, clip_to(*this, box.left, box.top, box.right, box.bottom), 0);
}

// Clearing changed_ ties the new number to the content as it is now; a later change sets the flag
// again. It can be const because the picture itself stays the same.
std::uint64_t Bitmap::new_identity() const {
    identity_ = detail::next_identity();
    changed_ = false;
    return identity_;
}

const Pixel* Bitmap::expand(Pixel one, Pixel zero) const {
    assert(format_ == Format::mono);
    Expansion& e = expansion_;
    e.pixels.resize(bits_.size() + spare_pixels);
    // Runs over the bits only, so the spare pixels at the end get no color from here.
    for (std::size_t i = 0; i < bits_.size(); ++i) {
        e.pixels[i] = bits_[i] ? one : zero;
    }
    // The buffer suits just this pair of colors, so the pair is stored along with the valid flag.
    e.one = one;
    e.zero = zero;
    e.valid = true;
    return e.pixels.data();
}

}  // namespace gdi
