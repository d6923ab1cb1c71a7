/*
 * Puts a checkpoint arch out and brings it back. RemoveCheckpoint stops the particle systems,
 * hides VFXStop and starts avaa by message, which waits and then undoes both. The two share
 * systems() so that they act on the same set.
 */
#include "game/modes/timeattack/Checkpoint_Remove.h"

#include "engine/assets/fields.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/messages.h"

namespace game {

// An unassigned reference gives a null entry, which the loops over this array skip.
std::array<engine::ParticleSystem*, 7> Checkpoint_Remove::systems() const {
    return {arch.get(),        archGlow.get(),        archSparksA.get(), archSparksB.get(),
            shrinkingArches.get(), shrinkingSparks.get(), archLight.get()};
}

void Checkpoint_Remove::start() {
    portalEndVFX->setActive(false);
}

void Checkpoint_Remove::RemoveCheckpoint() {
    for (engine::ParticleSystem* p : systems())
        if (p) p->stop();
    VFXStop->setActive(false);
    // Each passage runs its own restart: two within 2 s bring the arch back twice.
    obj().sendMessage(messages::avaa);
}

engine::Sequence Checkpoint_Remove::avaa() {
    // Passages at 0 s and 1 s each run this, so the arch is played at 2 s and again at 3 s.
    co_await engine::waitSeconds(2);
    VFXStop->setActive(true);
    for (engine::ParticleSystem* p : systems())
        if (p) p->play();
}

REGISTER_COMPONENT(Checkpoint_Remove) {
    using C = Checkpoint_Remove;
    REGISTER_FIELD(arch);
    REGISTER_FIELD(archGlow);
    REGISTER_FIELD(archSparksA);
    REGISTER_FIELD(archSparksB);
    REGISTER_FIELD(shrinkingArches);
    REGISTER_FIELD(shrinkingSparks);
    REGISTER_FIELD(archLight);
    REGISTER_FIELD(VFXStop);
    REGISTER_FIELD(portalEndVFX);
    c.method("RemoveCheckpoint", &C::RemoveCheckpoint);
    c.method("avaa", &C::avaa);
}

}  // namespace game
