#pragma once
// Which class a component is, without a dynamic_cast in the frame: every component carries
// the key of its own class, and whether a class is a T (and where the T part sits inside it)
// is worked out once per class and remembered.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>

namespace engine::detail {

template <class T>
inline constexpr char kTypeKey = 0;

// One address per class, the same in every file of the program.
template <class T>
constexpr const void* typeKey() {
    return &kTypeKey<T>;
}

// The offset of the T part inside objects of each class asked about (or kNotA).
class CastCache {
  public:
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    template <class F>
    std::ptrdiff_t offset(const void* key, F&& work) {
        if (key == lastKey_) return lastOffset_;
        auto it = known_.find(key);
        std::ptrdiff_t off = it != known_.end() ? it->second : (known_[key] = work());
        lastKey_ = key;
        lastOffset_ = off;
        return off;
    }

  private:
    std::unordered_map<const void*, std::ptrdiff_t> known_;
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
