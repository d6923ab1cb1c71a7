/*
 * Remembers where the movable swingarm piece sits at start, then places it and picks the visible
 * extension piece for a given level. start has to run before siirra, which measures from the
 * remembered position.
 */
#include "game/riding/siirtopalat.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"

namespace game {

// A rig without one of its pieces keeps the swingarm as modelled.
void siirtopalat::start() {
    engine::guard(this, "swingarm start", [&] {
        siirtopalanalkupaikka = engine::need(siirrettavaosa.get()).localPosition();
    });
}

void siirtopalat::siirra(int maara) {
    if (maara < 0 || maara > 2) return;
    engine::guard(this, "swingarm level", [&] {
        // Counted from the start position, not the present one, so repeated calls don't add up:
        // level 2 is 0.1 along z whatever level came before.
        engine::need(siirrettavaosa.get())
            .setLocalPosition(siirtopalanalkupaikka + engine::Vec3{0, 0, 0.05f * maara});
        engine::GameObject& pieces = engine::need(takapalaparent.get());
        // Child 0 belongs to level 1 and child 1 to level 2; level 0 hides both.
        engine::need(pieces.child(0)).setActive(maara == 1);
        engine::need(pieces.child(1)).setActive(maara == 2);
    });
}

REGISTER_COMPONENT(siirtopalat) {
    using S = siirtopalat;
    c.field("siirrettavaosa", &S::siirrettavaosa);
    c.field("takapalaparent", &S::takapalaparent);
    c.field("jatkopalaparent", &S::jatkopalaparent);
    c.field("siirtopalanalkupaikka", &S::siirtopalanalkupaikka);
    c.field("siirtopalanalkupaikka2", &S::siirtopalanalkupaikka2);
    c.method("siirra", &S::siirra);
}

}  // namespace game
