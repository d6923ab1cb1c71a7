#pragma once
// The systems of an engine or a scene: one of each type, made on first use with the owner,
// kept in the order they were made (the order their frame hooks run in).
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

template <class Base, class Owner>
class SystemSet {
  public:
    template <class T>
    T& get(Owner& owner) {
        auto it = byType_.find(std::type_index(typeid(T)));
        if (it != byType_.end()) return static_cast<T&>(*it->second);
        auto s = std::make_unique<T>(owner);
        T& ref = *s;
        ordered_.push_back(s.get());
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
        byType_.clear();
    }

  private:
    std::unordered_map<std::type_index, std::unique_ptr<Base>> byType_;
    std::vector<Base*> ordered_;
};

}  // namespace engine
