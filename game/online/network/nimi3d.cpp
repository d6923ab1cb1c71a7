/*
 * Finds the moped's owner through the network view on the parent object, writes the name once at
 * start and then copies the main camera's rotation on each update.
 */
#include "game/online/network/nimi3d.h"

#include <cstdio>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextMesh.h"
#include "game/online/network/netride.h"
#include "game/online/network/verkkonakyma.h"
#include "services/rooms/client/Rooms.h"

namespace game {

// The cut is by position, not by content: "#07 '" is exactly five characters, so only the closing
// quote remains. Three-digit actors shift the text by one, which leaves the opening quote too.
std::string nimi3d::tagText(int actor, const std::string& nickname) {
    char number[16];
    std::snprintf(number, sizeof number, "#%02d", actor);
    std::string description = std::string(number) + " '" + nickname + "'";
    return description.size() > 5 ? description.substr(5) : std::string();
}

void nimi3d::start() {
    engine::GameObject* parent = obj().parent();
    auto* view = parent ? parent->getComponent<verkkonakyma>() : nullptr;
    const services::RoomPlayer* owner = nullptr;
    // The rooms service is asked only in a network ride scene; elsewhere owner stays null.
    if (view && netride::keepsNetworkViews(scene().buildIndex()))
        owner = netride::rooms(*this).player(view->ownerActor);
    if (!owner) return;  // no owner: no text, the template's place
    if (auto* text = getComponent<engine::TextMesh>()) text->text = tagText(owner->actor, owner->nickname);
    obj().setLocalPosition({0, 2, 0});
}

void nimi3d::update() {
    // The tag takes the camera's rotation as a whole, so the text stays parallel to the screen
    // rather than aiming at the camera's position.
    if (auto* cam = engine::Camera::main(scene())) obj().setRotation(cam->obj().rotation());
}

REGISTER_COMPONENT(nimi3d) {}

}  // namespace game
