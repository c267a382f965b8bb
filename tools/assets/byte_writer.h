#pragma once
// Little-endian file building, as both bitmap and wave headers want it.
#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen {

class ByteWriter {
  public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v) {
        u8(std::uint8_t(v));
        u8(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(std::uint16_t(v));
        u16(std::uint16_t(v >> 16));
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void text(std::string_view s) {
        for (char c : s) {
            u8(static_cast<std::uint8_t>(c));
        }
    }
    void zeros(std::uint32_t n) { bytes_.insert(bytes_.end(), n, 0); }

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

// A bitmap file's header and the first 40 bytes of its info header, which
// is `info_bytes` long in all; rows run bottom-up. The rest of the info
// header and the rows follow.
inline void bmp_headers(ByteWriter& out, int width, int height, std::uint16_t bits,
                        std::uint32_t compression, std::uint32_t info_bytes,
                        std::uint32_t image_bytes) {
    const std::uint32_t file_header = 14;
    out.text("BM");
    out.u32(file_header + info_bytes + image_bytes);
    out.u32(0);  // reserved
    out.u32(file_header + info_bytes);
    out.u32(info_bytes);
    out.i32(width);
    out.i32(height);  // positive: rows run bottom-up
    out.u16(1);       // planes
    out.u16(bits);
    out.u32(compression);
    out.u32(image_bytes);
    out.i32(2835);  // 72 dots per inch, in dots per metre
    out.i32(2835);
    out.u32(0);  // no colour table
    out.u32(0);
}

}  // namespace assetgen
