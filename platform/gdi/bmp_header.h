#pragma once
// The checks a bitmap file passes before any decoder sees its bytes.
#include <span>
#include <string>

namespace gdi {

// Empty when the headers are sound and everything they declare lies inside
// the file; otherwise a short reason for a user.
std::string check_bmp(std::span<const unsigned char> bytes);

}  // namespace gdi
