#pragma once
// A list kept in a fixed order (scene order, creation order) whose entries are freed in any
// order. Freeing leaves a hole found by binary search on the entry's key, so it costs nothing
// in proportion to the list; the holes are squeezed out between frames once they make up half
// of it. Walk it by index and skip holes: entries added while walking land behind the end
// seen when the walk began (or, for keys inside the list, move what follows them).
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct SlotKey {
    uint64_t major = 0, minor = 0;
    auto operator<=>(const SlotKey&) const = default;
};

template <class T>  // a pointer or a unique_ptr: a null one is a hole
class SlotList {
  public:
    struct Slot {
        SlotKey key;
        T item;
    };

    void insert(SlotKey key, T item) {
        if (slots_.empty() || slots_.back().key < key) {
            slots_.push_back({key, std::move(item)});
            return;
        }
        auto it = std::upper_bound(slots_.begin(), slots_.end(), key,
                                   [](const SlotKey& k, const Slot& s) { return k < s.key; });
        slots_.insert(it, Slot{key, std::move(item)});
    }

    // Takes the entry out, leaving a hole; returns it (null when there was none).
    T take(SlotKey key) {
        auto it = std::lower_bound(slots_.begin(), slots_.end(), key,
                                   [](const Slot& s, const SlotKey& k) { return s.key < k; });
        if (it == slots_.end() || it->key != key || !it->item) return T{};
        T out = std::move(it->item);
        it->item = T{};
        ++holes_;
        return out;
    }

    // Squeezes the holes out once they are half of the list (between frames only).
    void squeeze() {
        if (holes_ == 0 || holes_ * 2 < slots_.size()) return;
        std::erase_if(slots_, [](const Slot& s) { return !s.item; });
        holes_ = 0;
    }

    size_t slots() const { return slots_.size(); }  // holes included
    size_t size() const { return slots_.size() - holes_; }
    const T& operator[](size_t i) const { return slots_[i].item; }
    void clear() {
        slots_.clear();
        holes_ = 0;
    }

  private:
    std::vector<Slot> slots_;
    size_t holes_ = 0;
};

}  // namespace engine
