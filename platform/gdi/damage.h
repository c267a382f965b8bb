#pragma once
// What drawing changed in a bitmap, as boxes.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/rect.h"

namespace gdi {

using platform::Rect;

// Boxes as they were noted, up to a limit. A box that the last one holds adds
// nothing (a mask and its picture cover the same box), and one that lies
// against it joins it when their union adds only a few pixels (the five
// pixels of a star); past the limit all become one box, which then grows with
// every new one, so noting stays cheap however much is drawn. Room for the limit is made once:
// noting allocates nothing, and neither does swapping two of them.
class Damage {
  public:
    Damage() = default;  // no room: for a bitmap that notes nothing
    explicit Damage(int limit);

    void add(const Rect& box);
    void clear() {
        boxes_.clear();
        whole_ = false;
    }
    // Few boxes, each worth a request of its own: merges boxes that overlap,
    // or lie so close that their union adds at most `near` pixels to them,
    // and lets that distance grow until at most `limit` are left. Past 64
    // boxes, those that lie in one cell of an 8 x 8 grid over them all are
    // merged first.
    void coalesce(std::int64_t near, int limit);

    bool empty() const { return boxes_.empty(); }
    int size() const { return int(boxes_.size()); }
    const Rect* begin() const { return boxes_.data(); }
    const Rect* end() const { return boxes_.data() + boxes_.size(); }
    std::span<const Rect> boxes() const { return boxes_; }
    // The one box around them all.
    Rect bounds() const;

  private:
    static constexpr int grid = 8;

    bool merge_close(std::int64_t near);
    void gather(int cells);

    std::vector<Rect> boxes_;
    std::size_t limit_ = 0;
    bool whole_ = false;  // past the limit: one box
};

}  // namespace gdi
