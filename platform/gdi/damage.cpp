#include "platform/gdi/damage.h"

#include <algorithm>

namespace gdi {

namespace {

// The pixels of the union that neither box covers.
std::int64_t waste(const Rect& a, const Rect& b) {
    using platform::area;
    return area(platform::bounding_box(a, b)) - area(a) - area(b) +
           area(platform::intersection(a, b));
}

// Fewer pixels than a box of its own costs to blacken and copy.
constexpr std::int64_t few_pixels = 16;

}  // namespace

Damage::Damage(int limit) : limit_(std::size_t(std::max(limit, 1))) {
    boxes_.reserve(limit_);
}

void Damage::add(const Rect& box) {
    if (box.empty() || limit_ == 0) {
        return;
    }
    if (!boxes_.empty() && waste(boxes_.back(), box) <= few_pixels) {
        boxes_.back() = platform::bounding_box(boxes_.back(), box);
        return;
    }
    if (whole_) {
        boxes_.front() = platform::bounding_box(boxes_.front(), box);
        return;
    }
    if (boxes_.size() == limit_) {
        const Rect around = platform::bounding_box(bounds(), box);
        boxes_.assign(1, around);
        whole_ = true;
        return;
    }
    boxes_.push_back(box);
}

Rect Damage::bounds() const {
    Rect around{};
    for (const Rect& box : boxes_) {
        around = platform::bounding_box(around, box);
    }
    return around;
}

// One sweep over every pair; whether any merged. A grown box is tested
// again against those it passed in the next sweep.
bool Damage::merge_close(std::int64_t near) {
    bool merged = false;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes_.size();) {
            const Rect& a = boxes_[i];
            const Rect& b = boxes_[j];
            if (platform::intersection(a, b).empty() && waste(a, b) > near) {
                ++j;
                continue;
            }
            boxes_[i] = platform::bounding_box(a, b);
            boxes_[j] = boxes_.back();
            boxes_.pop_back();
            merged = true;
        }
    }
    return merged;
}

// Many boxes first go by where they lie: those whose centres share a cell of
// a coarse grid over them all become one, so that the sweeps over pairs stay
// short however much changed.
void Damage::gather(int cells) {
    const Rect around = bounds();
    std::array<Rect, grid * grid> cell{};
    for (const Rect& box : boxes_) {
        const std::int64_t cx = (std::int64_t(box.left) + box.right) / 2 - around.left;
        const std::int64_t cy = (std::int64_t(box.top) + box.bottom) / 2 - around.top;
        const auto col = std::size_t(
            std::clamp<std::int64_t>(cx * cells / std::max(around.width(), 1), 0, cells - 1));
        const auto row = std::size_t(
            std::clamp<std::int64_t>(cy * cells / std::max(around.height(), 1), 0, cells - 1));
        Rect& c = cell[row * grid + col];
        c = platform::bounding_box(c, box);
    }
    boxes_.clear();
    for (const Rect& c : cell) {
        if (!c.empty()) {
            boxes_.push_back(c);
        }
    }
}

void Damage::coalesce(std::int64_t near, int limit) {
    const std::size_t most = std::size_t(std::max(limit, 1));
    if (boxes_.size() > std::size_t(grid * grid)) {
        gather(grid);
    }
    std::int64_t reach = std::max<std::int64_t>(near, 0);
    while (merge_close(reach)) {
    }
    while (boxes_.size() > most) {
        reach = reach * 4 + 1024;
        while (merge_close(reach)) {
        }
    }
}

}  // namespace gdi
