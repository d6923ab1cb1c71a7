/*
 * Collects ids and references while a scene or template file is read, and connects them once its
 * objects exist. Readers keep `object` and `field` current, so fail() can say where a value stood
 * and each deferred reference remembers its own place. addId() fills ids_, the two defer calls
 * fill pending_, and resolve() hands each target to the stored callback. It must run after the
 * last addId(), since a reference may point further down the file.
 */
#include "engine/assets/load_context.h"

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

void LoadContext::fail(const std::string& message) const {
    std::string where = file_;
    if (!object.empty()) where += ": object \"" + object + "\"";
    if (!field.empty()) where += ", field \"" + field + "\"";
    throw AssetError(where + ": " + message);
}

void LoadContext::addId(const std::string& id, GameObject* o, bool explicitId) {
    ids_.push_back({id, o, explicitId});
}

void LoadContext::deferObject(const nlohmann::json& v, std::function<void(GameObject*)> set) {
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
        fail("expected a reference {\"ref\": \"id\"}");
    // An entry carries one callback, and resolve() tells object references from component
    // references by whether setObject is filled.
    pending_.push_back({object, field, v["ref"].get<std::string>(), "", std::move(set), nullptr});
}

void LoadContext::deferComponent(const nlohmann::json& v, std::function<bool(Component*)> accept) {
    if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
        fail("expected a reference {\"ref\": \"id\", \"component\": \"Class\"}");
    std::string comp = v.contains("component") && v["component"].is_string()
                           ? v["component"].get<std::string>()
                           : std::string();
    pending_.push_back(
        {object, field, v["ref"].get<std::string>(), comp, nullptr, std::move(accept)});
}

void LoadContext::resolve() {
    for (auto& p : pending_) {
        // Puts back the place where the reference was written, so an error below names that place
        // and not the last object read.
        object = p.object;
        field = p.field;
        // Ids first; then a name that only one object of the file carries.
        GameObject* target = nullptr;
        for (auto& id : ids_)
            if (id.explicitId && id.id == p.id) {
                target = id.object;
                break;
            }
        // Names count only when no explicit id matched. Two objects named "wheel" bring named to 2
        // and the reference is refused, while an explicit id "wheel" would have settled it above.
        if (!target) {
            int named = 0;
            for (auto& id : ids_)
                if (!id.explicitId && id.id == p.id) {
                    target = id.object;
                    ++named;
                }
            if (named > 1)
                fail("\"" + p.id + "\" names several objects of this file: give one an id");
        }
        if (!target) fail("no object with id \"" + p.id + "\" in this file");
        if (p.setObject) {
            p.setObject(target);
            continue;
        }
        bool done = false;
        // Without a class name, accept alone decides, and the first component it takes wins.
        for (auto& c : target->components()) {
            if (!p.component.empty() && c->className() != p.component) continue;
            if (p.accept(c.get())) {
                done = true;
                break;
            }
        }
        if (!done)
            fail(
                "object \"" + p.id + "\" has no " +
                (p.component.empty() ? std::string("component of the field's type") : p.component));
    }
    object.clear();
    field.clear();
    pending_.clear();
}

}  // namespace engine
