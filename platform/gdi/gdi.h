#pragma once
// The drawing layer: colour and 1-bit bitmaps, drawing contexts, block
// transfers with raster operations, pixels, rectangles and text. It gives the
// effects that a desktop graphics interface of the classic kind gives, so that
// code written against one runs unchanged here.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gdi/damage.h"

namespace gdi {

// A colour as callers name it: 0x00BBGGRR.
using ColorRef = std::uint32_t;
// A pixel as bitmaps hold it in memory: 0x00RRGGBB.
using Pixel = std::uint32_t;

constexpr Pixel to_pixel(ColorRef c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr ColorRef to_colorref(Pixel p) {
    return to_pixel(p);
}  // the swap is its own inverse

enum class Format : std::uint8_t { color, mono };

namespace detail {
// The numbers that bitmaps and fonts give as their identity(), each once.
std::uint64_t next_identity();
}  // namespace detail

// A bitmap of 32-bit colour pixels or of 1-bit pixels. Colour bitmaps start
// black, 1-bit ones with every bit clear.
class Bitmap {
  public:
    Bitmap() = default;
    // Copies own their pixels; a copy of a view is a view of the same memory.
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    // A moved-from bitmap is empty.
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap() = default;

    static Bitmap color(int width, int height);
    static Bitmap mono(int width, int height);
    // A colour bitmap over pixels that someone else owns (a window surface),
    // `pitch` bytes from one row to the next. The memory must outlive it.
    static Bitmap view(Pixel* pixels, int width, int height, int pitch);

    Format format() const { return format_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Colour bitmaps: the pixel; 1-bit bitmaps: 0x000000 or 0xFFFFFF.
    // Coordinates must lie inside.
    Pixel pixel(int x, int y) const;
    void set_pixel(int x, int y, Pixel p);
    // 1-bit bitmaps only.
    bool bit(int x, int y) const;
    void set_bit(int x, int y, bool on);
    // Every pixel black (every bit clear), as a new bitmap starts.
    void clear();
    // The same for the part of a box that lies inside.
    void clear(const Rect& box);
    // Bytes from one colour row to the next.
    std::ptrdiff_t pitch() const { return pitch_; }
    // Owned colour pixels, and every expansion below, are followed by this
    // many spare pixels, so that wide reads may run past the end of a row,
    // even the last one. A view has none.
    static constexpr int spare_pixels = 16;
    bool owns_pixels() const { return !owned_.empty(); }

    Pixel* row(int y) {
        changed_ = true;
        return reinterpret_cast<Pixel*>(color_base_ + std::ptrdiff_t(y) * pitch_);
    }
    const Pixel* row(int y) const {
        return reinterpret_cast<const Pixel*>(color_base_ + std::ptrdiff_t(y) * pitch_);
    }
    // Writing through a row forgets the expansion below.
    std::uint8_t* bits_row(int y) {
        expansion_.valid = false;
        changed_ = true;
        return bits_.data() + std::size_t(y) * std::size_t(width_);
    }
    const std::uint8_t* bits_row(int y) const {
        return bits_.data() + std::size_t(y) * std::size_t(width_);
    }

    // A number that changes whenever the pixels may have changed (any access
    // that may write them counts), and that no other bitmap gives: a source
    // that gives the same number as before still draws the same. The pixels
    // of a view are its owner's to change, so it gives a new one every time.
    std::uint64_t identity() const {
        return changed_ || (format_ == Format::color && owned_.empty()) ? new_identity()
                                                                        : identity_;
    }

    // From now on each drawing operation below notes in damage() the box
    // that it changed in the bitmap, clipped to it, up to `limit` boxes;
    // pixels read or written through the bitmap's own members are not noted.
    // The owner clears what was noted when it has used it.
    void track_damage(int limit) {
        damage_ = Damage(limit);
        tracking_ = true;
    }
    bool tracks_damage() const { return tracking_; }
    // Turns the noting of drawing operations off or back on, keeping what
    // was noted, and gives whether it was on: a drawer that knows what it
    // changed notes that itself.
    bool set_damage_tracking(bool on) { return std::exchange(tracking_, on); }
    Damage& damage() { return damage_; }
    const Damage& damage() const { return damage_; }
    void note_damage(const Rect& box) {
        if (tracking_) {
            damage_.add(box);
        }
    }

    // A 1-bit bitmap as colour pixels, `one` for set bits and `zero` for
    // clear ones, row after row with no gaps. Made on first use and kept
    // until the bits or the colours change, so that a mask or a sprite drawn
    // every paint is expanded once.
    const Pixel* expansion(Pixel one, Pixel zero) const {
        const Expansion& e = expansion_;
        return e.valid && e.one == one && e.zero == zero ? e.pixels.data() : expand(one, zero);
    }

  private:
    void rebase(const Bitmap& from);
    void reserve_expansion();
    const Pixel* expand(Pixel one, Pixel zero) const;
    std::uint64_t new_identity() const;

    struct Expansion {
        std::vector<Pixel> pixels;
        Pixel one = 0;
        Pixel zero = 0;
        bool valid = false;
    };

    Format format_ = Format::color;
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t pitch_ = 0;             // colour bitmaps: bytes per row
    std::vector<Pixel> owned_;             // colour pixels, unless a view
    unsigned char* color_base_ = nullptr;  // first colour row
    std::vector<std::uint8_t> bits_;       // 1-bit pixels, one byte each (0 or 1)
    Damage damage_;
    bool tracking_ = false;
    mutable Expansion expansion_;
    mutable std::uint64_t identity_ = 0;
    mutable bool changed_ = true;  // since identity_ was given
};

// A typeface at one cell height, with the glyphs it has drawn so far.
class Font {
  public:
    struct Face;  // the drawing layer's own
    explicit Font(std::shared_ptr<Face> face);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The cell height in pixels, internal leading included.
    int height() const;
    // The family whose glyphs it draws.
    std::string_view family() const;
    // True when a face built into the program draws it.
    bool built_in() const;
    // No other font, nor any bitmap, gives the same; a font always draws a
    // string the same way.
    std::uint64_t identity() const { return identity_; }

    Face& face() const { return *face_; }

  private:
    std::shared_ptr<Face> face_;  // shared by every font of its face and size
    std::uint64_t identity_;
};

// Fonts are made by `create_font` and released through their owner.
using FontHandle = std::unique_ptr<Font>;

// The stock font that a fresh context uses: a bold proportional face with a
// 16-pixel cell, built into the program.
const Font& system_font();

struct FontRequest {
    int height = 0;  // cell height in pixels, internal leading included
    int weight = 0;  // 0: the face's regular weight
    bool italic = false;
    std::string_view face;  // the family asked of the system's font matching
};

// Asks the system's font matching for the family, where the program uses
// installed families (font_match.h); when it does not, or the answer is
// another family, a proportional face built into the program stands in, at
// the same cell height. Never fails.
FontHandle create_font(const FontRequest& request);

// The characters of a UTF-8 string that the font has no glyph for, each
// once, in the order they first come; empty when it draws them all.
std::u32string missing_characters(const Font& font, std::string_view text);

struct TextSize {
    int cx = 0;  // advance width of the whole string
    int cy = 0;  // the font's cell height
};

enum class Rop : std::uint8_t {
    srccopy,    // D = S
    srcand,     // D = D AND S
    srcpaint,   // D = D OR S
    srcinvert,  // D = D XOR S
};

// Drawing kept as a list of operations instead of pixels, for a window whose
// pictures are seldom looked at: play() draws them later, in order, with the
// same effect as drawing them then. The bitmaps and fonts they name must stay
// as they are until then. Room once made is kept: recording the same amount
// again allocates nothing.
class Recording {
  public:
    // One drawing operation with the state of the contexts it drew with, in
    // few bytes, as a full field makes 14,000 of them a pass.
    struct Op {
        enum class Kind : std::uint8_t { blit, pixel, rectangle, text };
        Kind kind = Kind::pixel;
        Rop rop = Rop::srccopy;
        bool from_itself = false;  // a blit within the bitmap drawn into
        ColorRef source_bk = 0;    // a blit's source background colour
        int x = 0, y = 0;
        int w = 0, h = 0;    // a blit's size; a rectangle's right and bottom
        int sx = 0, sy = 0;  // a blit's source; a text's place among the texts (sx)
        Bitmap* source = nullptr;
        // The target's text and background colours; a pixel's colour (text);
        // a rectangle's pen and brush.
        ColorRef text = 0, bk = 0;
    };

    // Starts a new recording of a frame of this size.
    void start(int width, int height);
    // Empty again, and not started.
    void reset();
    bool started() const { return started_; }
    // A new operation at the end, to be filled in where it lies: an operation
    // made aside and copied in is read back wider than it was written, which
    // stalls the processor on every blit.
    Op& add() { return ops_.emplace_back(); }
    // Keeps a text and its font for an operation: its place among the texts.
    int keep(std::string_view text, const Font& font);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Op>& ops() const { return ops_; }
    // A text operation's string and font.
    std::string_view text(const Op& op) const;
    const Font& font(const Op& op) const { return *texts_[std::size_t(op.sx)].font; }

  private:
    struct Text {
        std::size_t at, size;  // in letters_
        const Font* font;
    };

    bool started_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<Op> ops_;
    std::vector<Text> texts_;
    std::string letters_;
};

// A drawing context. Fresh, it holds no bitmap (drawing changes nothing), the
// text colour black, the background colour white, the system font, a black
// 1-pixel pen and a white brush.
class Context {
  public:
    Context() = default;

    // Each returns what was selected before; inline, as sprites are selected
    // thousands of times a paint. A null font stands for the system font.
    Bitmap* select(Bitmap* bitmap) { return std::exchange(bitmap_, bitmap); }
    // While a recording is given, the drawing operations below add themselves
    // to it instead of drawing into the bitmap.
    void record_into(Recording* recording) { recording_ = recording; }
    Recording* recording() const { return recording_; }
    const Font* select(const Font* font) { return std::exchange(font_, font); }
    ColorRef set_text_color(ColorRef c) { return std::exchange(text_color_, c); }
    ColorRef set_bk_color(ColorRef c) { return std::exchange(bk_color_, c); }
    ColorRef set_pen_color(ColorRef c) { return std::exchange(pen_color_, c); }
    ColorRef set_brush_color(ColorRef c) { return std::exchange(brush_color_, c); }

    Bitmap* bitmap() const { return bitmap_; }
    const Font& font() const { return font_ ? *font_ : system_font(); }
    ColorRef text_color() const { return text_color_; }
    ColorRef bk_color() const { return bk_color_; }
    ColorRef pen_color() const { return pen_color_; }
    ColorRef brush_color() const { return brush_color_; }

  private:
    Bitmap* bitmap_ = nullptr;
    Recording* recording_ = nullptr;
    const Font* font_ = nullptr;
    ColorRef text_color_ = 0x000000;
    ColorRef bk_color_ = 0xFFFFFF;
    ColorRef pen_color_ = 0x000000;
    ColorRef brush_color_ = 0xFFFFFF;
};

// Copies w x h pixels from (sx, sy) of `src` to (x, y) of `dst` through the
// raster operation, clipped to both bitmaps. Between formats: a 1-bit source
// into a colour target gives the target context's text colour for 0 bits and
// its background colour for 1 bits; a colour source into a 1-bit target gives
// 1 where the pixel equals the source context's background colour, else 0.
void bit_blt(Context& dst, int x, int y, int w, int h, const Context& src, int sx, int sy, Rop rop);

// Sets one pixel, when it lies inside the selected bitmap. On a 1-bit bitmap
// the colour becomes the nearer of black and white.
void set_pixel(Context& dc, int x, int y, ColorRef color);

// A 1-pixel outline in the pen colour around an inside in the brush colour,
// covering columns left..right-1 and rows top..bottom-1.
void rectangle(Context& dc, int left, int top, int right, int bottom);

// The size of a UTF-8 string in the context's font.
TextSize text_extent(const Context& dc, std::string_view text);

// Draws a UTF-8 string with the top-left corner of its cell at (x, y): glyphs
// in the text colour on an opaque box of the background colour, the string's
// advance width by the font's cell height.
void text_out(Context& dc, int x, int y, std::string_view text);

// Draws what was recorded into the bitmap, as the operations would have drawn
// into the bitmap they were recorded for.
void play(const Recording& recording, Bitmap& target);
// The contexts an operation drew with, as it was recorded: into `target`,
// and from the bitmap it blitted from.
Context target_context(const Recording::Op& op, Bitmap& target);
Context source_context(const Recording::Op& op, Bitmap* source);

}  // namespace gdi
