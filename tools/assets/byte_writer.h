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

}  // namespace assetgen
