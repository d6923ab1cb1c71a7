/*
 * Reads materials from JSON and hands out one shared object per asset directory and name. A lookup
 * tries the cache, then the file, then falls back to a plain material, and whichever comes out is
 * cached, fallbacks included. A change made through the returned pointer therefore shows wherever
 * that material is used; clone() gives a separate copy.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/assets/asset.h"
#include "engine/assets/fields.h"
#include "engine/assets/load_context.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// The texture pointer is copied, not the texture, so both materials still share it.
std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>(*this);
    m->instance = true;
    m->name = name + " (instance)";
    return m;
}

std::shared_ptr<Material> defaultMaterial() {
    static auto m = [] {
        auto d = std::make_shared<Material>();
        d->name = "default";
        return d;
    }();
    return m;
}

namespace {

Color colorOf(const nlohmann::json& j, LoadContext& ctx) {
    Color c;
    FieldCodec<Color>::read(c, j, ctx);
    return c;
}

// Null means only that the file could not be opened; one that opens but fails to parse gives a
// logged plain material.
std::shared_ptr<Material> readMaterial(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file);
    if (!in) return nullptr;
    auto m = std::make_shared<Material>();
    m->name = name;
    try {
        nlohmann::json j;
        in >> j;
        LoadContext ctx(nullptr, file.string());
        if (j.contains("color")) m->color = colorOf(j["color"], ctx);
        if (j.contains("emission")) m->emission = colorOf(j["emission"], ctx);
        if (j.contains("texture")) m->texture = loadTexture(j["texture"].get<std::string>());
        if (j.contains("tiling")) {
            auto t = j["tiling"].get<std::vector<float>>();
            // Any other count keeps the 1, 1 tiling.
            if (t.size() == 2) m->tiling = {t[0], t[1]};
        }
        m->metallic = std::clamp(j.value("metallic", 0.0f), 0.0f, 1.0f);
        m->roughness = std::clamp(j.value("roughness", 0.6f), 0.02f, 1.0f);
        m->clearcoat = std::clamp(j.value("clearcoat", 0.0f), 0.0f, 1.0f);
        m->unlit = j.value("unlit", false);
        m->transparent = j.value("transparent", false);
    } catch (const std::exception& e) {
        log("material \"", name, "\": ", e.what(), "; drawing it plain");
        // Starts afresh because m may already hold fields read before the throw.
        auto plain = std::make_shared<Material>();
        plain->name = name;
        return plain;
    }
    return m;
}

}  // namespace

std::shared_ptr<Material> loadMaterial(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Material>> cache;
    std::filesystem::path dir = Engine::exists() ? Engine::current().config().assetDir : "assets";
    // The directory is part of the key, so the same name under another assetDir is a separate
    // entry.
    std::string key = dir.string() + "|" + name;
    {
        std::lock_guard<std::mutex> g(lock);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    // Read without the lock, so a slow file does not hold up other lookups.
    auto m = readMaterial(dir / "materials" / (name + ".json"), name);
    if (!m) {
        log("material \"", name, "\" not found in ", (dir / "materials").string(),
            "; drawing it plain");
        m = std::make_shared<Material>();
        m->name = name;
    }
    std::lock_guard<std::mutex> g(lock);
    // If another thread stored this key meanwhile, emplace keeps that entry and both callers get
    // the same object.
    return cache.emplace(key, m).first->second;
}

namespace {
[[maybe_unused]] const bool materialKind = registerAssetKind<Material>("material", loadMaterial);
}

}  // namespace engine
