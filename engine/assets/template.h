#pragma once
// A model template: a tree of objects kept in a prototype store, instantiated by name or
// through a template field. Template files live in assets/templates/<name>.json.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Scene;

struct Template {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const Template&) const = default;
    // The prototype tree (loaded on first use); throws AssetError if the file is bad.
    const GameObject& prototype() const;
};

class TemplateStore {
  public:
    TemplateStore(Engine& engine, std::filesystem::path dir);
    ~TemplateStore();
    bool exists(std::string_view name) const;
    // Loads on first use; throws AssetError when the template is missing or malformed, or
    // when templates place each other in a ring (a template that includes itself) or more than
    // kMaxNesting deep.
    const GameObject& get(std::string_view name);
    // Registers a prototype built in code (tests, generated content).
    GameObject& define(std::string name);
    Scene& store() { return *store_; }
    const std::filesystem::path& dir() const { return dir_; }

    static constexpr size_t kMaxNesting = 16;

  private:
    Engine& engine_;
    std::filesystem::path dir_;
    std::unique_ptr<Scene> store_;
    std::unordered_map<std::string, GameObject*> loaded_;
    std::vector<std::string> loading_;  // the templates being read, outermost first
};

}  // namespace engine
