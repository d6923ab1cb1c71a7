/*
 * Picks a cry at random when the lying pedestrian starts and raises a total kept in the
 * preferences.
 */
#include "game/modes/props/katumies.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"

namespace game {

namespace {
constexpr const char* kKnockDowns = "kaato";
}

void katumies::start() {
    const int pick = random().range(0, 2);
    if (auto* a = getComponent<engine::AudioSource>()) {
        a->clip = pick == 0 ? huuto0 : huuto1;
        a->play();
    }
    // kaatunum becomes the stored total including this one: a stored 4 gives 5, which is written
    // back.
    kaatunum = prefs().getInt(kKnockDowns) + 1;
    prefs().setInt(kKnockDowns, kaatunum);
}

REGISTER_COMPONENT(katumies) {
    REGISTER_FIELD(huuto0);
    REGISTER_FIELD(huuto1);
    REGISTER_FIELD(kaatunum);
}

}  // namespace game
