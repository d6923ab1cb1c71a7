#include "engine/assets/loader.h"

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

const std::set<std::string>& objectKeys() {
    static const std::set<std::string> keys = {"name",       "id",       "tag",      "layer",
                                               "active",     "position", "rotation", "scale",
                                               "components", "children", "template"};
    return keys;
}

Vec3 readVec(const json& j, LoadContext& ctx, const char* key) {
    Vec3 v;
    FieldCodec<Vec3>::read(v, j, ctx);
    (void)key;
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
        if (cj.value("override", false)) c = o->getComponent(cls);
        if (!c) c = o->addComponent(cls);
        if (cj.contains("enabled")) c->setEnabled(cj["enabled"].get<bool>());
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

GameObject* readObject(Scene& scene, const json& j, GameObject* parent, LoadContext& ctx,
                       const std::string& parentPath, bool forceInactive) {
    if (!j.is_object()) ctx.fail("an object must be a JSON object");
    std::string name = j.value("name", std::string());
    ctx.object = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.field.clear();
    for (auto& [k, _] : j.items())
        if (!objectKeys().count(k)) {
            ctx.field = k;
            ctx.fail("unknown object key");
        }

    GameObject* o = nullptr;
    if (j.contains("template")) {
        ctx.field = "template";
        Template t;
        FieldCodec<Template>::read(t, j["template"], ctx);
        ctx.field.clear();
        const GameObject& proto = scene.engine().templates().get(t.name);
        o = scene.instantiateInactive(proto, parent);
        if (!forceInactive) o->setActive(j.value("active", proto.activeSelf()));
        if (!name.empty()) o->setName(name);
    } else {
        o = scene.create(name, parent, !forceInactive && j.value("active", true));
    }
    if (j.contains("id")) ctx.addId(j["id"].get<std::string>(), o);
    ctx.addId(name, o, false);  // a name works as a reference when it is unique in the file
    if (j.contains("tag")) o->setTag(j["tag"].get<std::string>());
    if (j.contains("layer")) o->setLayer(j["layer"].get<int>());
    if (j.contains("position")) o->setLocalPosition(readVec(j["position"], ctx, "position"));
    if (j.contains("rotation")) o->setLocalEulerAngles(readVec(j["rotation"], ctx, "rotation"));
    if (j.contains("scale")) o->setLocalScale(readVec(j["scale"], ctx, "scale"));
    if (j.contains("components")) readComponents(o, j["components"], ctx);
    std::string path = ctx.object;
    if (j.contains("children")) {
        if (!j["children"].is_array()) ctx.fail("\"children\" must be a list");
        for (const json& cj : j["children"]) readObject(scene, cj, o, ctx, path, false);
    }
    return o;
}

// Builds the roots inactive, resolves references, then activates them in file order so that
// every set-up sees a complete scene.
std::vector<GameObject*> buildAll(Scene& scene, const json& list, LoadContext& ctx) {
    std::vector<std::pair<GameObject*, bool>> roots;
    for (const json& oj : list) {
        bool active = oj.is_object() ? oj.value("active", true) : true;
        if (oj.is_object() && oj.contains("template") && !oj.contains("active") &&
            oj["template"].is_string())
            active = scene.engine().templates().get(oj["template"].get<std::string>()).activeSelf();
        roots.emplace_back(readObject(scene, oj, nullptr, ctx, "", true), active);
    }
    ctx.resolve();
    std::vector<GameObject*> out;
    for (auto& [o, active] : roots) {
        o->setActive(active);
        out.push_back(o);
    }
    return out;
}

}  // namespace

void loadSceneJson(Scene& scene, const json& doc, const std::string& label) {
    LoadContext ctx(&scene.engine(), label);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        ctx.fail("a scene file holds {\"objects\": [...]}");
    buildAll(scene, doc["objects"], ctx);
}

void loadSceneFile(Scene& scene, const std::filesystem::path& path) {
    loadSceneJson(scene, readJsonFile(path), path.string());
}

GameObject* loadTemplateJson(Scene& store, const json& doc, const std::string& label) {
    LoadContext ctx(&store.engine(), label);
    if (!doc.is_object() || !doc.contains("object"))
        ctx.fail("a template file holds {\"object\": {...}}");
    bool active = doc["object"].is_object() ? doc["object"].value("active", true) : true;
    GameObject* root = readObject(store, doc["object"], nullptr, ctx, "", true);
    ctx.resolve();
    root->setActive(active);
    return root;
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
