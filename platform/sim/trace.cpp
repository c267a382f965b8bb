/*
 * Lines collect in one half until it is full, then that half takes the other's place.
 */
#include "platform/sim/trace.h"

#include <ostream>

namespace sim {

void Trace::add(std::string_view line) {
    newer_.append(line);
    newer_.push_back('\n');
    if (++newer_lines_ < kept_) {
        return;
    }
    dropped_ += older_lines_;
    older_.swap(newer_);
    older_lines_ = newer_lines_;
    newer_.clear();
    newer_lines_ = 0;
}

void Trace::print(std::ostream& out) {
    if (dropped_ > 0) {
        out << "dropped " << dropped_ << " earlier events\n";
    }
    out << older_ << newer_;
    older_.clear();
    newer_.clear();
    older_lines_ = 0;
    newer_lines_ = 0;
    dropped_ = 0;
}

}  // namespace sim
