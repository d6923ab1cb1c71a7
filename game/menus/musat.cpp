/*
 * Plays one of three clips through the AudioSource on the same object and keeps the turn in the
 * prefs, so it carries over from scene to scene. Both start and seuraavabiisi choose the clip
 * before they call play.
 */
#include "game/menus/musat.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/prefs/prefs.h"
#include "game/menus/settings_kit.h"

namespace game {

using settings::kMusa;

namespace {

engine::AudioSource& source(const engine::Component& c) {
    return engine::need(c.getComponent<engine::AudioSource>(), "the music has no source");
}

}  // namespace

void musat::start() {
    engine::guard(this, "musat start", [&] {
        if (prefs().hasKey(kMusa))
            rotate();
        else
            prefs().setInt(kMusa, 3);  // the scene's own clip plays first
        source(*this).play();
    });
}

void musat::seuraavabiisi() {
    engine::guard(this, "seuraavabiisi", [&] {
        rotate();
        source(*this).play();
    });
}

// The stored number is the next turn, with 3 wrapping to 0: stored 3 plays musa3 and stores 1,
// then comes musa1 storing 2, then musa2 storing 3.
void musat::rotate() {
    int n = prefs().getInt(kMusa);
    if (n >= 3) n = 0;
    musanumero = n;
    prefs().setInt(kMusa, n + 1);
    source(*this).clip = n == 1 ? musa1 : n == 2 ? musa2 : musa3;
}

REGISTER_COMPONENT(musat) {
    REGISTER_FIELD(musa1);
    REGISTER_FIELD(musa2);
    REGISTER_FIELD(musa3);
    REGISTER_FIELD(musanumero);
    c.method("seuraavabiisi", &musat::seuraavabiisi);
}

}  // namespace game
