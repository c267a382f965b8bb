/*
 * Gathers what a stream writes in memory and sends it out at each sync, which also makes the file
 * the first time there is something to send. A failure in either step goes through fail, whose
 * flag makes overflow and xsputn drop later text, so nothing piles up.
 */
#include "platform/files/late_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace files {

LateOutput::~LateOutput() {
    sync();
    if (fd_ >= 0) {
        close(fd_);
    }
}

LateOutput::int_type LateOutput::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof()) && !failed_) {
        pending_.push_back(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
}

std::streamsize LateOutput::xsputn(const char* s, std::streamsize n) {
    if (!failed_) {
        pending_.append(s, std::size_t(n));
    }
    return n;
}

int LateOutput::sync() {
    if (failed_ || pending_.empty()) {
        return 0;
    }
    if (fd_ < 0) {
        NewFile made = make_();
        if (made.fd < 0) {
            fail(made.problem);
            return 0;
        }
        fd_ = made.fd;
        path_ = made.path.string();
    }
    // One write may take only part of the text, so the loop goes on from `done` until all is out.
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = write(fd_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            std::string problem = path_;
            problem += ": ";
            problem += n < 0 ? std::strerror(errno) : "nothing could be written";
            fail(problem);
            return 0;
        }
        done += std::size_t(n);
    }
    pending_.clear();
    return 0;
}

void LateOutput::fail(std::string_view problem) {
    // Set before tell_ is called, so that text the listener might write to this stream is dropped.
    failed_ = true;
    pending_.clear();
    pending_.shrink_to_fit();
    tell_(problem);
}

}  // namespace files
