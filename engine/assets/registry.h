#pragma once
// The class registry: every component class registers its name, the fields that scene and
// template files may set, and the public methods that messages, sequences by name, repeated
// calls and button bindings reach. Registration lives next to each class:
//
//   REGISTER_COMPONENT(bikespawn) {
//       REGISTER_FIELD(coins);                  // c.field("coins", &bikespawn::coins)
//       c.method("makeloading", &bikespawn::makeloading);
//       c.method("odota", &bikespawn::odota);   // a method returning Sequence starts it
//   }
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class LoadContext;

// Maps every object and component of a cloned tree to its copy.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
    template <class T>
    T* remap(T* p) const {
        if (!p) return nullptr;
        auto it = map.find(p);
        return it == map.end() ? p : dynamic_cast<T*>(it->second);
    }
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(const Component& src, Component& dst, const CloneMap&)> copy;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const Arg&)> call;
    bool sequence = false;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    const void* typeKey = nullptr;  // detail::typeKey of the class
    std::function<std::unique_ptr<Component>()> create;
    uint8_t steps = 7;  // StepBits: which steps the class has its own version of
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

class Registry {
  public:
    static Registry& get();
    ClassInfo& add(std::string name, std::type_index type);
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    std::vector<std::string> classNames() const;
    // Whether any registered class has a method (or sequence) of this name.
    bool knowsMethod(std::string_view name) const;

  private:
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
    // Every method name, built on the first question after a class was added (a class's
    // methods are filled in right after add()).
    mutable std::unordered_set<std::string> methodNames_;
    mutable bool methodNamesStale_ = true;
};

}  // namespace engine
