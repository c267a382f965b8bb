#pragma once
// What drawing changed in a bitmap, as a few boxes.
#include <array>
#include <cstdint>
#include <span>

#include "platform/base/rect.h"

namespace gdi {

using platform::Rect;

// A box that overlaps another, or lies so close that their union adds at most
// `near` pixels to them, merges with it; past `limit` boxes a new one merges
// with the box that it grows least. So the boxes never overlap, and each one
// is worth its own copy or request. Held in place: adding allocates nothing.
class Damage {
  public:
    static constexpr int capacity = 32;

    // `limit` is clamped to 1..capacity.
    explicit Damage(int limit = capacity, std::int64_t near = 0);

    void add(const Rect& box);
    void add(const Damage& other);
    void clear() { count_ = 0; }

    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    const Rect* begin() const { return boxes_.data(); }
    const Rect* end() const { return boxes_.data() + count_; }
    std::span<const Rect> boxes() const { return {begin(), end()}; }
    // The one box around them all.
    Rect bounds() const;

  private:
    bool mergeable(const Rect& a, const Rect& b) const;
    void remove(int index) { boxes_[std::size_t(index)] = boxes_[std::size_t(--count_)]; }

    std::array<Rect, capacity> boxes_{};
    int count_ = 0;
    int limit_;
    std::int64_t near_;
};

}  // namespace gdi
