#include "game/modes/props/lisaaja.h"

#include "engine/assets/fields.h"
#include "engine/nav/NavSurface.h"

namespace game {

void lisaaja::start() {
    obj().addComponent<engine::NavSurface>();
}

REGISTER_COMPONENT(lisaaja) {}

}  // namespace game
