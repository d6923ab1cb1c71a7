/*
 * Runs an endless chain of pickup draws: start sends spawnaanyt, which places at most one pickup,
 * waits kPeriod and sends itself the same message. The first draw therefore comes without a delay.
 */
#include "game/modes/pickups/coinspawner.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/common/messages.h"

namespace game {

void coinspawner::start() {
    obj().sendMessage(messages::spawnaanyt);
}

engine::Sequence coinspawner::spawnaanyt() {
    const int r = random().range(0, 100);
    paikkanumero = random().range(0, kPlaces);
    // The draw covers kPlaces whatever the list holds: with five places filled in, a draw of 6
    // gives null here instead of reading past the end.
    engine::GameObject* place =
        paikkanumero < static_cast<int>(spawnpaikat.size()) ? spawnpaikat[paikkanumero].get()
                                                            : nullptr;
    if (!place) {
        // A spawner short of places skips this draw and keeps its rhythm.
        engine::log("coinspawner: no spawn place ", paikkanumero);
    } else if (engine::GameObject* p = instantiate(r < 10 ? "arkku" : "lisacoin",
                                                   place->position(), place->rotation())) {
        // Parented first, so the offset, rotation and scale below are relative to the spawn place.
        p->setParent(place, true);
        p->setLocalPosition({0, 0.4f, 0});
        p->setLocalEulerAngles({0, 0, 0});
        p->setLocalScale({kScale, kScale, kScale});
    }
    co_await engine::waitSeconds(kPeriod);
    obj().sendMessage(messages::spawnaanyt);
}

REGISTER_COMPONENT(coinspawner) {
    REGISTER_FIELD(spawnpaikat);
    REGISTER_FIELD(paikkanumero);
    c.method("spawnaanyt", &coinspawner::spawnaanyt);
}

}  // namespace game
