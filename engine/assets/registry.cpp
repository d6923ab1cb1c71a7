/*
 * Holds two process-wide tables: component classes, found by name or C++ type, and asset kinds,
 * found by type together with their loader. Registration fills them through add(); file readers
 * then look up classes and fields by name, and load() passes an asset name to the loader of its
 * type. A pointer lookup that finds nothing returns null and leaves the error to the caller.
 */
#include "engine/assets/registry.h"

#include <algorithm>

#include "engine/assets/asset.h"

namespace engine {

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

Registry& Registry::get() {
    // Built on the first call, so static initializers in other source files can register whatever
    // order they run in.
    static Registry r;
    return r;
}

bool Registry::knowsMethod(std::string_view name) const {
    // A class's methods must be filled in before the next question, because the set is not rebuilt
    // until another add().
    if (methodNamesStale_) {
        methodNames_.clear();
        for (auto& [n, info] : byName_)
            for (auto& m : info->methods) methodNames_.insert(m.name);
        methodNamesStale_ = false;
    }
    return methodNames_.count(std::string(name)) > 0;
}

ClassInfo& Registry::add(std::string name, std::type_index type) {
    methodNamesStale_ = true;
    // A name added again keeps its ClassInfo object and only resets the contents, so a ClassInfo
    // pointer from find() stays valid.
    auto& slot = byName_[name];
    if (!slot) slot = std::make_unique<ClassInfo>();
    *slot = ClassInfo{};
    slot->name = std::move(name);
    slot->type = type;
    byType_[type] = slot.get();
    return *slot;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::classNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    // The map has no defined order; sorting gives callers a stable list.
    std::sort(out.begin(), out.end());
    return out;
}

AssetKinds& AssetKinds::get() {
    static AssetKinds k;
    return k;
}

void AssetKinds::add(std::type_index type, std::string kind, Loader loader) {
    entries_[type] = Entry{std::move(kind), std::move(loader)};
}

const std::string* AssetKinds::kindOf(std::type_index type) const {
    auto it = entries_.find(type);
    return it == entries_.end() ? nullptr : &it->second.kind;
}

bool AssetKinds::hasLoader(std::type_index type) const {
    return entries_.count(type) != 0;
}

std::shared_ptr<void> AssetKinds::load(std::type_index type, const std::string& name) const {
    auto it = entries_.find(type);
    return it == entries_.end() ? nullptr : it->second.loader(name);
}

}  // namespace engine
