/*
 * Counts a random number of physics steps on graphics level 2 or higher, then makes one draw and
 * stops counting.
 */
#include "game/modes/props/mopospawnii.h"

#include "engine/assets/fields.h"
#include "engine/core/random.h"
#include "game/modes/props/graphics_level.h"

namespace game {

void mopospawnii::start() {
    if (graphicsLevel(*this) < 2) return;
    laskeeko = 1;
    aikajollonalkaa = static_cast<float>(random().range(50, 1500));
}

void mopospawnii::fixedUpdate() {
    if (laskeeko != 1) return;
    aika += 1;
    if (aika <= aikajollonalkaa) return;
    laskeeko = 0;
    // Of the values 0 to 99, 0 to 49 show child 0, 81 to 99 show child 1 and 50 to 80 show
    // nothing.
    const int r = random().range(0, 100);
    if (r <= 49)
        switchChild(gameObject(), 0, true);
    else if (r >= 81)
        switchChild(gameObject(), 1, true);
}

REGISTER_COMPONENT(mopospawnii) {
    REGISTER_FIELD(aikajollonalkaa);
    REGISTER_FIELD(aika);
    REGISTER_FIELD(laskeeko);
}

}  // namespace game
