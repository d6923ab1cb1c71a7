/*
 * Copies the main camera's x, z and heading onto its own object at each update, keeping its own
 * height and a fixed 90 degree downward pitch.
 */
#include "game/menus/seuraakameraa.h"

#include "engine/assets/fields.h"
#include "game/common/names.h"

namespace game {

void seuraakameraa::start() { cameraaa = find(names::mainCamera); }

void seuraakameraa::update() {
    if (!cameraaa) return;
    const engine::Vec3 at = cameraaa->position();
    obj().setPosition({at.x, obj().position().y, at.z});
    obj().setLocalEulerAngles({90, cameraaa->eulerAngles().y, 0});
}

REGISTER_COMPONENT(seuraakameraa) {
    REGISTER_FIELD(cameraaa);
}

}  // namespace game
