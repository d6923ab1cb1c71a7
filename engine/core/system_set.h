#pragma once
// The systems of an engine or a scene: one of each type, made on first use with the owner,
// kept in their named order (SystemOrder; the order their frame hooks run in), those of one
// place in the order they were made.
#include <algorithm>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"

namespace engine {

template <class T>
constexpr int systemOrder() {
    if constexpr (requires { T::kOrder; })
        return static_cast<int>(T::kOrder);
    else
        return static_cast<int>(SystemOrder::Other);
}

namespace detail {
// A small number per system class, the same in every engine and scene, so a set finds its
// system of a class by index: the frame asks for systems often.
inline size_t nextSystemSlot() {
    static size_t next = 0;
    return next++;
}
template <class T>
size_t systemSlot() {
    static const size_t slot = nextSystemSlot();
    return slot;
}
}  // namespace detail

template <class Base, class Owner>
class SystemSet {
  public:
    template <class T>
    T& get(Owner& owner) {
        const size_t slot = detail::systemSlot<T>();
        if (slot < bySlot_.size() && bySlot_[slot]) return static_cast<T&>(*bySlot_[slot]);
        auto s = std::make_unique<T>(owner);
        T& ref = *s;
        int order = systemOrder<T>();
        auto at = std::upper_bound(orders_.begin(), orders_.end(), order);
        ordered_.insert(ordered_.begin() + (at - orders_.begin()), s.get());
        orders_.insert(at, order);
        if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
        bySlot_[slot] = s.get();
        byType_.emplace(std::type_index(typeid(T)), std::move(s));
        return ref;
    }
    template <class T>
    T* find() const {
        const size_t slot = detail::systemSlot<T>();
        return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
    }
    const std::vector<Base*>& ordered() const { return ordered_; }
    void clear() {
        ordered_.clear();
        orders_.clear();
        bySlot_.clear();
        byType_.clear();
    }

  private:
    std::unordered_map<std::type_index, std::unique_ptr<Base>> byType_;  // owns them
    std::vector<Base*> bySlot_;  // by detail::systemSlot
    std::vector<Base*> ordered_;
    std::vector<int> orders_;  // beside ordered_
};

}  // namespace engine
