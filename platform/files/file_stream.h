#pragma once
// A stream's buffer over a file descriptor, for text read as it arrives (a
// script from a pipe, or from a file opened by the files layer). Unlike the
// standard input of the C library, it tells a read error from the end: the
// stream it feeds goes bad.
#include <array>
#include <streambuf>

#include "platform/files/builtin_files.h"

namespace files {

class InputBuffer : public std::streambuf {
  public:
    // Reads `fd`, which stays the caller's.
    explicit InputBuffer(int fd) : fd_(fd) {}
    // Reads the open file, and keeps it.
    explicit InputBuffer(OpenFile file);

  protected:
    int_type underflow() override;

  private:
    OpenFile file_;
    int fd_;
    std::array<char, 1 << 16> buffer_{};
};

}  // namespace files
