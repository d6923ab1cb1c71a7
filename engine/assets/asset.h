#pragma once
// References from asset files to named resources of other layers: materials, sound clips,
// sprites, meshes. Each layer registers a loader for its kind; a field of type Asset<K>
// then reads {"<kind>": "name"} (or a plain "name").
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

class AssetKinds {
  public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& name)>;
    static AssetKinds& get();
    void add(std::type_index type, std::string kind, Loader loader);
    const std::string* kindOf(std::type_index type) const;
    // nullptr when no loader is registered for the type or the loader finds nothing.
    std::shared_ptr<void> load(std::type_index type, const std::string& name) const;
    bool hasLoader(std::type_index type) const;

  private:
    struct Entry {
        std::string kind;
        Loader loader;
    };
    std::unordered_map<std::type_index, Entry> entries_;
};

template <class K>
struct Asset {
    std::string name;
    std::shared_ptr<K> ptr;
    K* get() const { return ptr.get(); }
    K* operator->() const { return ptr.get(); }
    explicit operator bool() const { return static_cast<bool>(ptr); }
    bool operator==(const Asset& o) const { return name == o.name && ptr == o.ptr; }
    static Asset load(const std::string& name) {
        return {name, std::static_pointer_cast<K>(AssetKinds::get().load(typeid(K), name))};
    }
};

// Registers the loader of a kind from a static initialiser:
//   static const bool clipKind = engine::registerAssetKind<AudioClip>("clip", loadClip);
template <class K, class F>
bool registerAssetKind(std::string kind, F loader) {
    AssetKinds::get().add(
        typeid(K), std::move(kind),
        [loader](const std::string& n) -> std::shared_ptr<void> { return loader(n); });
    return true;
}

}  // namespace engine
