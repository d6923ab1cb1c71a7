/*
 * Turns template files into prototype trees and keeps them in a scene of their own, so a file that
 * loaded once is not read again. get() looks in loaded_, checks the name, then builds the tree
 * through loadTemplateJson(). A template placed inside that file leads back into get(), and
 * loading_ holds the chain of names open at that moment. define() enters a tree built in code into
 * the same table, where get() finds it before looking on disk.
 */
#include "engine/assets/template.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/load_context.h"
#include "engine/assets/loader.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

const GameObject& Template::prototype() const {
    if (name.empty()) throw MissingObject("template field is empty");
    return Engine::current().templates().get(name);
}

TemplateStore::TemplateStore(Engine& engine, std::filesystem::path dir)
    : engine_(engine),
      dir_(std::move(dir)),
      store_(std::make_unique<Scene>(engine, "templates", -1, true)) {}

TemplateStore::~TemplateStore() = default;

bool TemplateStore::exists(std::string_view name) const {
    if (loaded_.count(std::string(name))) return true;
    // With an error_code, a failed file check counts as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(dir_ / (std::string(name) + ".json"), ec);
}

const GameObject& TemplateStore::get(std::string_view name) {
    std::string key(name);
    if (auto it = loaded_.find(key); it != loaded_.end()) return *it->second;
    if (key.empty() || key.find('/') != std::string::npos || key.find("..") != std::string::npos)
        throw AssetError("no template named \"" + key + "\"");
    auto path = dir_ / (key + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw AssetError("no template named \"" + key + "\"");
    // Reading a template reads the templates it places, so a ring of them would never end.
    const bool ring = std::find(loading_.begin(), loading_.end(), key) != loading_.end();
    // If a places b and b places a, loading_ is {a, b} when a is asked for again, and the message
    // shows a -> b -> a. loaded_ cannot reveal this, since a name enters it only after its whole
    // tree is built.
    if (ring || loading_.size() >= kMaxNesting) {
        std::string chain;
        for (const std::string& n : loading_) chain += n + " -> ";
        throw AssetError(
            path.string() + ": " +
            (ring ? "template \"" + key + "\" includes itself ("
                  : "templates placed more than " + std::to_string(kMaxNesting) + " deep (") +
            chain + key + ")");
    }
    loading_.push_back(key);
    GameObject* proto = nullptr;
    try {
        proto = loadTemplateJson(*store_, readJsonFile(path), path.string());
    } catch (...) {
        // Left in place after a failure, the name would make the next try look like a ring.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    loaded_[key] = proto;
    return *proto;
}

GameObject& TemplateStore::define(std::string name) {
    GameObject* o = store_->create(name, nullptr, true);
    loaded_[std::move(name)] = o;
    return *o;
}

}  // namespace engine
