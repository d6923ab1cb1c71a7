/*
 * Copies a scene file's render values from a component into the scene's RenderSettings system,
 * which buildDrawList reads.
 */
#include "engine/render/SceneRenderSettings.h"

#include "engine/core/scene.h"
#include "engine/render/render_fields.h"

namespace engine {

RenderSettings& RenderSettings::of(Scene& s) {
    return s.system<RenderSettings>();
}

// The values are copied only here, so a field changed later has no effect until setup() runs
// again.
void SceneRenderSettings::setup() {
    RenderSettings& r = RenderSettings::of(scene());
    r.fog = fog;
    r.fogMode = fogMode;
    r.fogColor = fogColor;
    r.fogDensity = fogDensity;
    r.fogStartDistance = fogStartDistance;
    r.fogEndDistance = fogEndDistance;
    r.ambientLight = ambientLight;
    r.groundColor = groundColor;
    r.groundBounce = groundBounce;
    r.exposure = exposure;
    r.shadowDistance = shadowDistance;
}

// A new setting needs a line here to be registered and one in setup() to take effect.
REGISTER_COMPONENT(SceneRenderSettings) {
    REGISTER_FIELD(fog);
    REGISTER_FIELD(fogMode);
    REGISTER_FIELD(fogColor);
    REGISTER_FIELD(fogDensity);
    REGISTER_FIELD(fogStartDistance);
    REGISTER_FIELD(fogEndDistance);
    REGISTER_FIELD(ambientLight);
    REGISTER_FIELD(groundColor);
    REGISTER_FIELD(groundBounce);
    REGISTER_FIELD(exposure);
    REGISTER_FIELD(shadowDistance);
}

}  // namespace engine
