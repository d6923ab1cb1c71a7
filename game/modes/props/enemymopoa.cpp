/*
 * Moves a passing moped a fixed length each physics step and uses its z position to time its sound
 * and its removal.
 */
#include "game/modes/props/enemymopoa.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioSource.h"

namespace game {

void enemymopoa::fixedUpdate() {
    if (obj().destroyed()) return;
    obj().translate({0, 0, mopoiso == 1 ? kFast : kSlow}, engine::Space::Self);
    const float z = obj().position().z;
    // soitti lets the clip start once; without it every step past z 25 would restart it.
    if (mopoiso == 1 && z > kFlyBy && soitti == 0) {
        soitti = 1;
        if (auto* a = getComponent<engine::AudioSource>()) {
            a->stop();
            a->clip = fastpass;
            a->play();
        }
    }
    if (z > kGone) destroy(gameObject());
}

REGISTER_COMPONENT(enemymopoa) {
    REGISTER_FIELD(mopoiso);
    REGISTER_FIELD(fastpass);
    REGISTER_FIELD(soitti);
}

}  // namespace game
