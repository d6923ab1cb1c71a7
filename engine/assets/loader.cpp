#include "engine/assets/loader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

using nlohmann::json;

json readJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path.string() + ": cannot be read");
    std::stringstream buf;
    buf << in.rdbuf();
    try {
        return json::parse(buf.str());
    } catch (const json::parse_error& e) {
        throw AssetError(path.string() + ": not valid JSON: " + e.what());
    }
}

namespace {

// How many levels of objects a tree may have, templates' own levels counted where they are
// placed. The game's deepest moped is about a dozen; a limit keeps a broken or hostile file
// from running the reader (and every walk over the tree later) out of stack.
constexpr int kMaxObjectDepth = 64;

// Levels of `o`'s tree (1 for a leaf), counting no further than `limit`.
int treeDepth(const GameObject& o, int limit) {
    if (limit <= 1) return 1;
    int deepest = 0;
    for (const GameObject* c : o.children()) deepest = std::max(deepest, treeDepth(*c, limit - 1));
    return 1 + deepest;
}

const std::set<std::string>& objectKeys() {
    static const std::set<std::string> keys = {"name",       "id",       "tag",      "layer",
                                               "active",     "position", "rotation", "scale",
                                               "components", "children", "template"};
    return keys;
}

// Object keys are read with the key as the field, so an error names it.
Vec3 readVec(const json& j, LoadContext& ctx, const char* key) {
    ctx.field = key;
    Vec3 v;
    FieldCodec<Vec3>::read(v, j, ctx);
    ctx.field.clear();
    return v;
}

std::string readText(const json& j, LoadContext& ctx, const char* key) {
    ctx.field = key;
    if (!j.is_string()) ctx.fail("expected a text");
    ctx.field.clear();
    return j.get<std::string>();
}

bool readFlag(const json& obj, LoadContext& ctx, const char* key, bool fallback) {
    if (!obj.contains(key)) return fallback;
    ctx.field = key;
    if (!obj[key].is_boolean()) ctx.fail("expected true or false");
    ctx.field.clear();
    return obj[key].get<bool>();
}

int readWhole(const json& j, LoadContext& ctx, const char* key) {
    ctx.field = key;
    int v = 0;
    FieldCodec<int>::read(v, j, ctx);
    ctx.field.clear();
    return v;
}

void readComponents(GameObject* o, const json& list, LoadContext& ctx) {
    if (!list.is_array()) ctx.fail("\"components\" must be a list");
    for (const json& cj : list) {
        ctx.field.clear();
        if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string())
            ctx.fail("a component needs a \"class\"");
        std::string cls = cj["class"].get<std::string>();
        const ClassInfo* info = Registry::get().find(cls);
        if (!info) ctx.fail("unknown component class \"" + cls + "\"");
        // Reuse the template instance's component of that class when the object came from one.
        Component* c = nullptr;
        if (readFlag(cj, ctx, "override", false)) c = o->getComponent(cls);
        if (!c) c = o->addComponent(cls);
        if (cj.contains("enabled")) c->setEnabled(readFlag(cj, ctx, "enabled", true));
        if (cj.contains("fields")) {
            if (!cj["fields"].is_object()) ctx.fail("\"fields\" of " + cls + " must be an object");
            for (auto& [fname, value] : cj["fields"].items()) {
                ctx.field = fname;
                const FieldInfo* f = info->field(fname);
                if (!f) ctx.fail("unknown field of " + cls);
                f->read(*c, value, ctx);
            }
        }
        ctx.field.clear();
    }
}

// Builds one object and its children. A root is built inactive (activeOut gets the activity
// the file asks for) so that nothing is set up before the whole file is read.
GameObject* readObject(Scene& scene, const json& j, GameObject* parent, LoadContext& ctx,
                       const std::string& parentPath, bool* activeOut, int depth = 1) {
    ctx.object = parentPath;
    if (depth > kMaxObjectDepth)
        ctx.fail("objects nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    if (!j.is_object()) ctx.fail("an object must be a JSON object");
    std::string name = j.contains("name") ? readText(j["name"], ctx, "name") : std::string();
    ctx.object = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.field.clear();
    for (auto& [k, _] : j.items())
        if (!objectKeys().count(k)) {
            ctx.field = k;
            ctx.fail("unknown object key");
        }

    GameObject* o = nullptr;
    bool active = true;
    if (j.contains("template")) {
        ctx.field = "template";
        Template t;
        FieldCodec<Template>::read(t, j["template"], ctx);
        const GameObject* found = nullptr;
        try {
            found = &scene.engine().templates().get(t.name);
        } catch (const AssetError& e) {
            ctx.fail(e.what());  // said from where it was placed
        }
        const GameObject& proto = *found;
        if (depth - 1 + treeDepth(proto, kMaxObjectDepth) > kMaxObjectDepth)
            ctx.fail("template \"" + t.name + "\" placed here nests objects more than " +
                     std::to_string(kMaxObjectDepth) + " levels deep");
        ctx.field.clear();
        active = readFlag(j, ctx, "active", proto.activeSelf());
        o = scene.instantiateInactive(proto, parent);
        if (!activeOut) o->setActive(active);
        if (!name.empty()) o->setName(name);
    } else {
        active = readFlag(j, ctx, "active", true);
        o = scene.create(name, parent, !activeOut && active);
    }
    if (activeOut) *activeOut = active;
    if (j.contains("id")) ctx.addId(readText(j["id"], ctx, "id"), o);
    ctx.addId(name, o, false);  // a name works as a reference when it is unique in the file
    if (j.contains("tag")) o->setTag(readText(j["tag"], ctx, "tag"));
    if (j.contains("layer")) o->setLayer(readWhole(j["layer"], ctx, "layer"));
    if (j.contains("position")) o->setLocalPosition(readVec(j["position"], ctx, "position"));
    if (j.contains("rotation")) o->setLocalEulerAngles(readVec(j["rotation"], ctx, "rotation"));
    if (j.contains("scale")) o->setLocalScale(readVec(j["scale"], ctx, "scale"));
    if (j.contains("components")) readComponents(o, j["components"], ctx);
    std::string path = ctx.object;
    if (j.contains("children")) {
        if (!j["children"].is_array()) ctx.fail("\"children\" must be a list");
        for (const json& cj : j["children"])
            readObject(scene, cj, o, ctx, path, nullptr, depth + 1);
    }
    return o;
}

// Builds the roots inactive, resolves references, then activates them in file order so that
// every set-up sees a complete scene.
std::vector<GameObject*> buildAll(Scene& scene, const json& list, LoadContext& ctx) {
    std::vector<std::pair<GameObject*, bool>> roots;
    for (const json& oj : list) {
        bool active = true;
        GameObject* o = readObject(scene, oj, nullptr, ctx, "", &active);
        roots.emplace_back(o, active);
    }
    ctx.resolve();
    std::vector<GameObject*> out;
    for (auto& [o, active] : roots) {
        o->setActive(active);
        out.push_back(o);
    }
    return out;
}

// A malformed value the readers did not check for still names where it was found.
template <class F>
auto located(LoadContext& ctx, F&& f) {
    try {
        return f();
    } catch (const json::exception& e) {
        ctx.fail(e.what());
    }
}

}  // namespace

void loadSceneJson(Scene& scene, const json& doc, const std::string& label) {
    LoadContext ctx(&scene.engine(), label);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        ctx.fail("a scene file holds {\"objects\": [...]}");
    located(ctx, [&] { return buildAll(scene, doc["objects"], ctx); });
}

void loadSceneFile(Scene& scene, const std::filesystem::path& path) {
    loadSceneJson(scene, readJsonFile(path), path.string());
}

GameObject* loadTemplateJson(Scene& store, const json& doc, const std::string& label) {
    LoadContext ctx(&store.engine(), label);
    if (!doc.is_object() || !doc.contains("object"))
        ctx.fail("a template file holds {\"object\": {...}}");
    return located(ctx, [&] {
        bool active = true;
        GameObject* root = readObject(store, doc["object"], nullptr, ctx, "", &active);
        ctx.resolve();
        root->setActive(active);
        return root;
    });
}

std::vector<std::string> readBuildList(const std::filesystem::path& assetDir) {
    auto path = assetDir / "scenes" / "build.json";
    json j = readJsonFile(path);
    LoadContext ctx(nullptr, path.string());
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        ctx.fail("the build list holds {\"scenes\": [\"name\", ...]}");
    std::vector<std::string> out;
    for (auto& s : j["scenes"]) {
        if (!s.is_string()) ctx.fail("scene names are texts");
        out.push_back(s.get<std::string>());
    }
    return out;
}

}  // namespace engine
