/*
 * Switches the main camera's BikeCamera in and out of spectator mode on each press, then shows or
 * hides the first two sticks to match onkospecpaalla. Without the camera or its BikeCamera the
 * press changes nothing.
 */
#include "game/riding/spectatornappi.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "game/common/names.h"
#include "game/riding/BikeCamera.h"

namespace game {

void spectatornappi::painaamua() {
    auto camObj = find(names::mainCamera);
    if (!camObj) return;
    auto* cam = camObj->getComponent<BikeCamera>();
    if (!cam) return;
    if (onkospecpaalla == 1) {
        cam->suljespectaatoor();
        onkospecpaalla = 0;
    } else {
        cam->aktivoispectaatoor();
        // Detached, the camera no longer follows a parent's movement.
        camObj->setParent(nullptr);
        onkospecpaalla = 1;
    }
    auto sticks = find(names::joystickparent);
    if (!sticks) return;
    for (int i = 0; i < 2 && i < sticks->childCount(); ++i)
        sticks->child(i)->setActive(onkospecpaalla == 1);
}

REGISTER_COMPONENT(spectatornappi) {
    c.field("onkospecpaalla", &spectatornappi::onkospecpaalla);
    c.method("painaamua", &spectatornappi::painaamua);
}

}  // namespace game
