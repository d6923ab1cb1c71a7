/*
 * At start, the scene's camera is asked for its renderer effects, the one that is exactly a
 * LightShafts is kept in feature, and it is turned off. Without a camera or such an effect,
 * feature is null and nothing is switched.
 */
#include "game/menus/ultrataipois.h"

#include <typeinfo>

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LightShafts.h"

namespace game {

namespace {

// Exactly the given type: an effect built on top of it is a different effect.
template <class T>
engine::RenderFeature* findFeatureByType(const std::vector<engine::RenderFeature*>& features) {
    // typeid of the dereferenced pointer compares the run-time class, so a subclass of T does not
    // match as it would with dynamic_cast; entries must not be null, since typeid throws on one.
    for (engine::RenderFeature* f : features)
        if (typeid(*f) == typeid(T)) return f;
    return nullptr;
}

}  // namespace

std::vector<engine::RenderFeature*> ultrataipois::FindAllFeatures(const engine::Camera* camera) {
    if (!camera) {
        engine::log("Can't find features for renderer of camera null");
        return {};
    }
    return camera->rendererFeatures();
}

void ultrataipois::start() {
    const auto* camera = scene().findComponent<engine::Camera>();
    feature = findFeatureByType<engine::LightShafts>(FindAllFeatures(camera));
    if (feature) feature->setActive(false);
}

REGISTER_COMPONENT(ultrataipois) {}

}  // namespace game
