/*
 * Lights the stars in two stages: aktivoiny switches their objects on at once, then the viiveel2
 * message starts a sequence that replays their animations one by one. Both stages read howmany, so
 * it is stored before the message goes out. The rise and the removal run apart from this, counted
 * in physics steps by fixedUpdate.
 */
#include "game/ridestart/kehu.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/core/object.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/ridestart/sound1.h"

namespace game {

engine::GameObject& kehu::star(int k) {
    return engine::need(engine::need(obj().child(1), "praise without stars").child(k),
                        "praise star missing");
}

void kehu::shootingSound() {
    engine::need(engine::need(sound1.get(), "no sound1").getComponent<game::sound1>(),
                 "no sound1 player")
        .soitashooting();
}

void kehu::shine(int k) {
    engine::GameObject& s = star(k);
    // A star without an animator or a current state skips the replay but still gets its sound.
    if (auto* a = s.getComponent<engine::Animator>())
        if (!a->currentState().empty()) a->play(a->currentState());
    shootingSound();
}

void kehu::start() {
    sound1 = find(names::sound1);
}

void kehu::fixedUpdate() {
    laskuri += 1;
    obj().setPosition(obj().position() + obj().up() * 0.2f);
    if (laskuri > maxlaskuri) destroy(gameObject());
}

void kehu::aktivoiny(int maara) {
    howmany = maara;
    star(0).setActive(true);
    // Looked up here as well, so the sound below does not depend on start having run.
    sound1 = find(names::sound1);
    shootingSound();
    if (howmany < 1) return;
    // Star 0 is already on, so howmany 2 shows stars 0 to 2; the cap of 4 keeps a higher level
    // within the five stars.
    for (int k = 1; k <= std::min(howmany, 4); ++k) star(k).setActive(true);
    obj().sendMessage(messages::viiveel2);
}

engine::Sequence kehu::viiveel2() {
    co_await engine::waitSeconds(0.3f);
    for (int k = 1; k <= 4; ++k) {
        // With howmany 2, star 1 shines after 0.3 s, star 2 after 0.6 s, and k = 3 ends the
        // sequence.
        if (howmany < k) co_return;
        if (k > 1) co_await engine::waitSeconds(0.3f);
        shine(k);
    }
}

REGISTER_COMPONENT(kehu) {
    REGISTER_FIELD(maxlaskuri);
    REGISTER_FIELD(laskuri);
    REGISTER_FIELD(howmany);
    REGISTER_FIELD(sound1);
    c.method("aktivoiny", &kehu::aktivoiny);
    c.method("viiveel2", &kehu::viiveel2);
}

}  // namespace game
