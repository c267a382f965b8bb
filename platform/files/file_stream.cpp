#include "platform/files/file_stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace files {

InputBuffer::InputBuffer(OpenFile file) : file_(std::move(file)), fd_(file_.descriptor()) {}

// A stream catches what its buffer throws and goes bad; the end of the
// input is no exception.
InputBuffer::int_type InputBuffer::underflow() {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.data(), buffer_.size());
        if (got > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
            return traits_type::to_int_type(buffer_[0]);
        }
        if (got == 0) {
            return traits_type::eof();
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A descriptor someone else made non-blocking: wait as a blocking one would.
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, -1);
        } else if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category());
        }
    }
}

}  // namespace files
