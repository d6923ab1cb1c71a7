#include "game/menus/ride_pause.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/common/names.h"
#include "game/menus/showoptions2.h"
#include "game/riding/BikeControl.h"

namespace game::ride_pause {

namespace {

BikeControl& moped(const showoptions2& from, engine::GameObject*& o) {
    o = &engine::need(from.find(names::mopo).get(), "no moped to pause");
    return engine::need(o->getComponent<BikeControl>(), "the moped has no BikeControl");
}

// The moped the open pause froze: only that one is released again. (Opener and closer are
// different buttons; a moped the pause left alone must not be revived by the close.)
engine::Ref<engine::GameObject> g_frozen;

}  // namespace

bool keepsRiding(int buildIndex) {
    return buildIndex == 3 || buildIndex == 5 || buildIndex == 6 || buildIndex == 8;
}

void freeze(const showoptions2& from, bool hideRig) {
    engine::GameObject* o = nullptr;
    BikeControl& b = moped(from, o);
    // Stopped after the release: a crash or a goal holds the moped as it wants it.
    if (b.alko == 1 && b.ready == 0) return;
    g_frozen = o;
    b.wheelieoli = b.Wheelie;
    b.ready = 0;
    b.olipaussil = 1;
    b.input.accelFwd = 0;
    if (hideRig) o->child(0)->setActive(false);
    b.setEnabled(false);
    engine::need(o->getComponent<engine::Rigidbody>(), "the moped has no body").isKinematic =
        from.enabled();
}

void release(const showoptions2& from) {
    engine::AudioListener::volume = 1;
    engine::GameObject* o = nullptr;
    BikeControl& b = moped(from, o);
    if (g_frozen.get() != o) {
        // Nothing was frozen: the moped stays as the ride holds it.
        from.time().timeScale = 1;
        return;
    }
    g_frozen = nullptr;
    b.setEnabled(true);
    engine::need(o->getComponent<engine::Rigidbody>(), "the moped has no body").isKinematic =
        false;
    o->child(0)->setActive(true);
    b.ready = 1;
    b.Wheelie = b.wheelieoli;
    from.time().timeScale = 1;
}

}  // namespace game::ride_pause
