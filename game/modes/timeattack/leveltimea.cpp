#include "game/modes/timeattack/leveltimea.h"

#include "engine/assets/fields.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "game/common/labels.h"

namespace game {

namespace {
constexpr const char* kSurvival = "survival";
}

void leveltimea::start() {
    ennatyss = prefs().getFloat(kSurvival);
}

void leveltimea::fixedUpdate() {
    if (ready != 1) return;
    timer += 0.02f;
    setLabel(*kelloa, engine::formatPattern(timer, "#"));
}

void leveltimea::sammu() {
    ready = 0;
    // Compared with the best read at the start: a ride only ever raises it.
    if (timer > ennatyss) prefs().setFloat(kSurvival, timer);
}

REGISTER_COMPONENT(leveltimea) {
    using L = leveltimea;
    REGISTER_FIELD(timer);
    REGISTER_FIELD(kelloa);
    REGISTER_FIELD(ready);
    REGISTER_FIELD(ennatyss);
    c.method("sammu", &L::sammu);
}

}  // namespace game
