/*
 * No put area is set, so output arrives at `overflow` or `xsputn`, gathers in `pending_`, and goes
 * to the page when a newline or a flush comes.
 */
#include "platform/web/recording_buffer.h"

#include "platform/web/page.h"

namespace web {

int RecordingBuffer::overflow(int c) {
    if (c != traits_type::eof()) {
        pending_.push_back(char(c));
        if (c == '\n') {
            sync();
        }
    }
    // Returning eof itself would report failure.
    return traits_type::not_eof(c);
}

std::streamsize RecordingBuffer::xsputn(const char* s, std::streamsize n) {
    pending_.append(s, std::size_t(n));
    if (pending_.find('\n') != std::string::npos) {
        sync();
    }
    return n;
}

int RecordingBuffer::sync() {
    if (!pending_.empty()) {
        append_recording(pending_);
        pending_.clear();
    }
    return 0;
}

}  // namespace web
