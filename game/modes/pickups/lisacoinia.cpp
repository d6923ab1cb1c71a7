/*
 * Ages a pickup by one per physics step and removes it once aika exceeds maxaika. With maxaika at
 * 1000 the fade begins at step 801 and the pickup vanishes at step 1001; with the default of 200
 * it fades from its first step.
 */
#include "game/modes/pickups/lisacoinia.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/material.h"
#include "game/common/keys.h"

namespace game {

void lisacoinia::start() {
    if (prefs().getInt(keys::shadow2) > 1)
        if (engine::GameObject* detail = obj().child(2)) detail->setActive(true);
}

void lisacoinia::fixedUpdate() {
    if (onkomulticoin != 0 || obj().destroyed()) return;
    aika += 1;
    if (aika > maxaika - kFadeSteps) {
        // The fade branch runs on every remaining step; jokosoi keeps the sound from restarting
        // each time.
        if (!jokosoi) {
            jokosoi = 1;
            if (auto* a = getComponent<engine::AudioSource>()) a->play();
        }
        // A pickup with onkocoin at 1 has its mesh on the object itself, any other kind on child
        // 3.
        engine::GameObject* fading = onkocoin == 1 ? gameObject() : obj().child(3);
        if (auto* r = fading ? fading->getComponent<engine::MeshRenderer>() : nullptr)
            r->material()->color = engine::Color{1, 1, 1, 0.5f};
    }
    if (aika > maxaika) {
        instantiate("vanish2", obj().position(), obj().rotation());
        destroy(gameObject());
    }
}

REGISTER_COMPONENT(lisacoinia) {
    REGISTER_FIELD(maxaika);
    REGISTER_FIELD(aika);
    REGISTER_FIELD(onkomulticoin);
    REGISTER_FIELD(onkocoin);
    REGISTER_FIELD(jokosoi);
}

}  // namespace game
