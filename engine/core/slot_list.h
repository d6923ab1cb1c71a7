#pragma once
// A list kept in a fixed order (scene order, creation order) whose entries are freed in any
// order. Freeing leaves a hole found by binary search on the entry's key (or at once, for a list
// that keeps each entry's place in its item), so it costs nothing in proportion to the list; the holes are squeezed out between frames once they make up half
// of it. Walk it by index and skip holes: entries added while walking land behind the end
// seen when the walk began (or, for keys inside the list, move what follows them).
#include <algorithm>
#include <compare>
#include <type_traits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct SlotKey {
    uint64_t major = 0, minor = 0;
    auto operator<=>(const SlotKey&) const = default;
};

// T is a pointer or a unique_ptr: a null one is a hole. Place, when given, is a uint32_t member
// of what T points to where the list writes the entry's index whenever it lands or moves; the
// holder passes it back to take() as a hint. A hint gone stale is caught by its key.
template <class T, auto Place = nullptr>
class SlotList {
  public:
    struct Slot {
        SlotKey key;
        T item;
    };
    static constexpr size_t kNoHint = static_cast<size_t>(-1);

    void insert(SlotKey key, T item) {
        if (slots_.empty() || slots_.back().key < key) {
            slots_.push_back({key, std::move(item)});
            place(slots_.size() - 1);
            return;
        }
        auto it = std::upper_bound(slots_.begin(), slots_.end(), key,
                                   [](const SlotKey& k, const Slot& s) { return k < s.key; });
        size_t at = static_cast<size_t>(it - slots_.begin());
        slots_.insert(it, Slot{key, std::move(item)});
        for (size_t i = at; i < slots_.size(); ++i) place(i);
    }

    // Takes the entry out, leaving a hole; returns it (null when there was none).
    T take(SlotKey key, size_t hint = kNoHint) {
        size_t at = hint < slots_.size() && slots_[hint].key == key ? hint : find(key);
        if (at == slots_.size() || slots_[at].key != key || !slots_[at].item) return T{};
        T out = std::move(slots_[at].item);
        slots_[at].item = T{};
        ++holes_;
        return out;
    }

    // Squeezes the holes out once they are half of the list (between frames only).
    void squeeze() {
        if (holes_ == 0 || holes_ * 2 < slots_.size()) return;
        std::erase_if(slots_, [](const Slot& s) { return !s.item; });
        holes_ = 0;
        for (size_t i = 0; i < slots_.size(); ++i) place(i);
    }

    size_t slots() const { return slots_.size(); }  // holes included
    size_t size() const { return slots_.size() - holes_; }
    const T& operator[](size_t i) const { return slots_[i].item; }
    void clear() {
        slots_.clear();
        holes_ = 0;
    }

  private:
    size_t find(const SlotKey& key) const {
        auto it = std::lower_bound(slots_.begin(), slots_.end(), key,
                                   [](const Slot& s, const SlotKey& k) { return s.key < k; });
        return static_cast<size_t>(it - slots_.begin());
    }
    void place(size_t i) {
        if constexpr (!std::is_null_pointer_v<decltype(Place)>)
            if (slots_[i].item) (*slots_[i].item).*Place = static_cast<uint32_t>(i);
    }

    std::vector<Slot> slots_;
    size_t holes_ = 0;
};

}  // namespace engine
