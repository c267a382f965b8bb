#pragma once
// The checks a bitmap file passes before any decoder sees its bytes.
#include <cstdint>
#include <span>
#include <string>

namespace gdi {

// Empty when the headers are sound, everything they declare lies inside the
// file and the image has at most `most_pixels` pixels; otherwise a short
// reason for a user.
std::string check_bmp(std::span<const unsigned char> bytes, std::uint64_t most_pixels);

}  // namespace gdi
