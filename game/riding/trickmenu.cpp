/*
 * Shows and hides the stunt buttons and passes the chosen stunt number to the main camera's
 * BikeCamera. start has to find the camera first, since naytamenu and sendtrick do nothing without
 * it. nayttaanyt records whether the menu is open.
 */
#include "game/riding/trickmenu.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "game/common/names.h"
#include "game/riding/BikeCamera.h"

namespace game {

namespace {

BikeCamera* cameraOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->getComponent<BikeCamera>() : nullptr;
}

}  // namespace

void trickmenu::start() {
    cameraa = find(names::mainCamera);
}

void trickmenu::showButtons(bool on) {
    // Stops at the last child if there are fewer than four.
    for (int i = 0; i < 4 && i < obj().childCount(); ++i) obj().child(i)->setActive(on);
}

void trickmenu::naytamenu() {
    BikeCamera* cam = cameraOf(cameraa);
    if (!cam) return;
    cam->BikeStuntnew(0);
    nayttaanyt = nayttaanyt ? 0 : 1;
    showButtons(nayttaanyt == 1);
}

void trickmenu::sendtrick(int number) {
    BikeCamera* cam = cameraOf(cameraa);
    if (!cam) return;
    // The menu closes after the choice, so the next naytamenu call opens it again.
    cam->BikeStuntnew(number);
    nayttaanyt = 0;
    showButtons(false);
}

// Needs no camera and leaves the current stunt alone.
void trickmenu::sulje() {
    nayttaanyt = 0;
    showButtons(false);
}

REGISTER_COMPONENT(trickmenu) {
    c.field("nayttaanyt", &trickmenu::nayttaanyt);
    c.field("cameraa", &trickmenu::cameraa);
    c.method("naytamenu", &trickmenu::naytamenu);
    c.method("sendtrick", &trickmenu::sendtrick);
    c.method("sulje", &trickmenu::sulje);
}

}  // namespace game
