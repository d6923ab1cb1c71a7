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

template <class Base, class Owner>
class SystemSet {
  public:
    template <class T>
    T& get(Owner& owner) {
        auto it = byType_.find(std::type_index(typeid(T)));
        if (it != byType_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>(owner);
        T& ref = *s;
        int order = systemOrder<T>();
        auto at = std::upper_bound(orders_.begin(), orders_.end(), order);
        ordered_.insert(ordered_.begin() + (at - orders_.begin()), s.get());
        orders_.insert(at, order);
        byType_.emplace(std::type_index(typeid(T)), std::move(s));
        return ref;
    }
    template <class T>
    T* find() const {
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    const std::vector<Base*>& ordered() const { return ordered_; }
    void clear() {
        ordered_.clear();
        orders_.clear();
        byType_.clear();
    }

  private:
    std::unordered_map<std::type_index, std::unique_ptr<Base>> byType_;
    std::vector<Base*> ordered_;
    std::vector<int> orders_;  // beside ordered_
};

}  // namespace engine
