#include "engine/render/SceneRenderSettings.h"

#include "engine/core/scene.h"
#include "engine/render/render_fields.h"

namespace engine {

RenderSettings& RenderSettings::of(Scene& s) {
    return s.system<RenderSettings>();
}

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

REGISTER_COMPONENT(SceneRenderSettings) {
    c.field("fog", &SceneRenderSettings::fog);
    c.field("fogMode", &SceneRenderSettings::fogMode);
    c.field("fogColor", &SceneRenderSettings::fogColor);
    c.field("fogDensity", &SceneRenderSettings::fogDensity);
    c.field("fogStartDistance", &SceneRenderSettings::fogStartDistance);
    c.field("fogEndDistance", &SceneRenderSettings::fogEndDistance);
    c.field("ambientLight", &SceneRenderSettings::ambientLight);
    c.field("groundColor", &SceneRenderSettings::groundColor);
    c.field("groundBounce", &SceneRenderSettings::groundBounce);
    c.field("exposure", &SceneRenderSettings::exposure);
    c.field("shadowDistance", &SceneRenderSettings::shadowDistance);
}

}  // namespace engine
