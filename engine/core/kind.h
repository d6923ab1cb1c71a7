#pragma once
// Which class a component is, without a dynamic_cast in the frame: every component carries
// the key of its own class, and whether a class is a T (and where the T part sits inside it)
// is worked out once per class and remembered.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine::detail {

template <class T>
inline constexpr char kTypeKey = 0;

// One address per class, the same in every file of the program.
template <class T>
constexpr const void* typeKey() {
    return &kTypeKey<T>;
}

// The offset of the T part inside objects of each class asked about (or kNotA): a small
// open-addressed table keyed by class, in front of it the last class asked about.
class CastCache {
  public:
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    template <class F>
    std::ptrdiff_t offset(const void* key, F&& work) {
        if (key == lastKey_) return lastOffset_;
        std::ptrdiff_t off;
        if (const Entry* e = lookup(key))
            off = e->offset;
        else
            insert(key, off = work());
        lastKey_ = key;
        lastOffset_ = off;
        return off;
    }

  private:
    struct Entry {
        const void* key = nullptr;  // null: empty
        std::ptrdiff_t offset = kNotA;
    };
    static size_t hash(const void* key) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> 40);
    }
    const Entry* lookup(const void* key) const {
        if (table_.empty()) return nullptr;
        const size_t mask = table_.size() - 1;
        for (size_t i = hash(key) & mask;; i = (i + 1) & mask) {
            if (table_[i].key == key) return &table_[i];
            if (!table_[i].key) return nullptr;
        }
    }
    void insert(const void* key, std::ptrdiff_t off) {
        if ((used_ + 1) * 2 > table_.size()) {
            std::vector<Entry> old(std::max<size_t>(16, table_.size() * 2));
            old.swap(table_);
            used_ = 0;
            for (const Entry& e : old)
                if (e.key) place(e);
        }
        place({key, off});
    }
    void place(const Entry& e) {
        const size_t mask = table_.size() - 1;
        size_t i = hash(e.key) & mask;
        while (table_[i].key) i = (i + 1) & mask;
        table_[i] = e;
        ++used_;
    }
    std::vector<Entry> table_;  // a power of two long, at most half full
    size_t used_ = 0;
    const void* lastKey_ = nullptr;
    std::ptrdiff_t lastOffset_ = kNotA;
};

// The T part of p, whose own class has the given key; null when it is no T. P is the base
// every such object derives from (Component); T may be a class derived from it or an
// interface beside it (no virtual bases anywhere).
template <class T, class P>
T* castByKey(P* p, const void* key) {
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<P, T>) {
        if (key == typeKey<T>()) return static_cast<T*>(p);
        if constexpr (std::is_final_v<T>)
            if (key) return nullptr;
    }
    if (!key) return dynamic_cast<T*>(p);
    static CastCache cache;
    std::ptrdiff_t off = cache.offset(key, [p] {
        T* t = dynamic_cast<T*>(p);
        return t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(p) : CastCache::kNotA;
    });
    return off == CastCache::kNotA ? nullptr
                                   : reinterpret_cast<T*>(reinterpret_cast<char*>(p) + off);
}

}  // namespace engine::detail
