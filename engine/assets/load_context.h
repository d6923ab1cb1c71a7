#pragma once
// What a field reader sees while a scene or template file is read: where it is (for errors)
// and how to resolve references to objects of the same file, templates and other assets.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Engine;

// A scene or template file that cannot be used as written.
class AssetError : public std::runtime_error {
  public:
    explicit AssetError(const std::string& what) : std::runtime_error(what) {}
};

class LoadContext {
  public:
    LoadContext(Engine* engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    Engine* engine() const { return engine_; }
    std::string object;  // name path of the object being read
    std::string field;   // field being read

    [[noreturn]] void fail(const std::string& message) const;

    // {"ref": "id"} (optionally "component": "Class"): resolved once the whole file is built.
    void deferObject(const nlohmann::json& v, std::function<void(GameObject*)> set);
    void deferComponent(const nlohmann::json& v, std::function<bool(Component*)> accept);

    // Registered ids of the file, and the resolution pass.
    void addId(const std::string& id, GameObject* o, bool explicitId = true);
    void resolve();

  private:
    struct Pending {
        std::string object, field, id, component;
        std::function<void(GameObject*)> setObject;
        std::function<bool(Component*)> accept;
    };
    Engine* engine_;
    std::string file_;
    struct Id {
        std::string id;
        GameObject* object;
        bool explicitId;
    };
    std::vector<Id> ids_;
    std::vector<Pending> pending_;
};

}  // namespace engine
