#include "platform/gdi/damage.h"

#include <algorithm>
#include <limits>

namespace gdi {

namespace {

std::int64_t area(const Rect& r) {
    return r.empty() ? 0 : std::int64_t(r.width()) * std::int64_t(r.height());
}

// The pixels of the union that neither box covers.
std::int64_t waste(const Rect& a, const Rect& b) {
    return area(platform::bounding_box(a, b)) - area(a) - area(b) +
           area(platform::intersection(a, b));
}

}  // namespace

Damage::Damage(int limit, std::int64_t near)
    : limit_(std::clamp(limit, 1, capacity)), near_(std::max<std::int64_t>(near, 0)) {}

bool Damage::mergeable(const Rect& a, const Rect& b) const {
    return !platform::intersection(a, b).empty() || waste(a, b) <= near_;
}

void Damage::add(const Rect& box) {
    if (box.empty()) {
        return;
    }
    Rect merged = box;
    for (int i = 0; i < count_;) {
        if (boxes_[std::size_t(i)].contains(merged)) {
            return;
        }
        if (mergeable(boxes_[std::size_t(i)], merged)) {
            // The union may now meet a box that it passed: look again from the start.
            merged = platform::bounding_box(merged, boxes_[std::size_t(i)]);
            remove(i);
            i = 0;
        } else {
            ++i;
        }
    }
    if (count_ < limit_) {
        boxes_[std::size_t(count_++)] = merged;
        return;
    }
    int least = 0;
    std::int64_t least_waste = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < count_; ++i) {
        const std::int64_t w = waste(boxes_[std::size_t(i)], merged);
        if (w < least_waste) {
            least = i;
            least_waste = w;
        }
    }
    const Rect grown = platform::bounding_box(boxes_[std::size_t(least)], merged);
    remove(least);
    add(grown);
}

void Damage::add(const Damage& other) {
    for (const Rect& box : other) {
        add(box);
    }
}

Rect Damage::bounds() const {
    Rect around{};
    for (const Rect& box : *this) {
        around = platform::bounding_box(around, box);
    }
    return around;
}

}  // namespace gdi
