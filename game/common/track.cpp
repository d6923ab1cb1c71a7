/*
 * Builds a ride's track by turning the map id and detail flag into a template name and
 * instantiating it at the given pose.
 */
#include "game/common/track.h"

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/common/maps.h"

namespace game {

engine::GameObject* makeTrack(engine::Scene& scene, int mapId, bool detailed, engine::Vec3 position,
                              engine::Quat rotation) {
    std::string name = trackTemplateName(mapId, detailed);
    if (!scene.engine().templates().exists(name)) {
        // The fallback keeps the detail flag, so a detailed ride gets the detailed map-1 track.
        std::string fallback = trackTemplateName(maps::first, detailed);
        engine::log("no track for map ", mapId, " (", name, "); riding ", fallback);
        name = fallback;
    }
    return scene.instantiate(name, position, rotation);
}

}  // namespace game
