/*
 * Plays its clip as a one-shot, so repeated shots overlap instead of cutting each other off.
 */
#include "game/ridestart/sound5.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioSource.h"

namespace game {

void sound5::soitafire() {
    engine::need(getComponent<engine::AudioSource>(), "sound5 has no audio source")
        .playOneShot(fire);
}

REGISTER_COMPONENT(sound5) {
    REGISTER_FIELD(fire);
    c.method("soitafire", &sound5::soitafire);
}

}  // namespace game
