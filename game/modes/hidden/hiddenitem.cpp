/*
 * Switches an item's hints by the moped's distance and records its find in the preferences.
 * checkifgo measures the distance and passes the result to setNear, which drives sound, particles
 * and spin together; avaa and sulkee force the same switch without measuring. koskee writes the
 * find under the item's own key, and start reads that key to remove an item found earlier.
 */
#include "game/modes/hidden/hiddenitem.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/keys.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/modes/hidden/renderpyoritys.h"
#include "game/ridestart/bikespawn.h"

namespace game {

// Item 7 is stored as "hiddenfound7". Items sharing a number share one find, and renumbering an
// item detaches it from its saved one.
std::string hiddenitem::foundKey(int number) {
    return "hiddenfound" + std::to_string(number);
}

void hiddenitem::start() {
    howmanyfound = prefs().getInt(keys::howmanyhiddenfound);
    if (prefs().getInt(foundKey(itemnumber)) == 1) destroy(gameObject());
    obj().sendMessage(messages::findparts);
    if (audioo) audioo->stop();
    if (particlee) particlee->stop();
}

engine::Sequence hiddenitem::findparts() {
    co_await engine::waitSeconds(2);
    mopo = find(names::mopo);
}

void hiddenitem::setNear(bool near) {
    onlahella = near ? 1 : 0;
    if (audioo) near ? audioo->play() : audioo->stop();
    if (particlee) near ? particlee->play() : particlee->stop();
    if (auto* spin = getComponent<renderpyoritys>()) spin->pyorii = near ? 1 : 0;
}

void hiddenitem::avaa() { setNear(true); }
void hiddenitem::sulkee() { setNear(false); }

// Stored before anything that could fail, and gone in the same step: a touch counts once,
// with or without its popup.
void hiddenitem::koskee() {
    if (obj().destroyed()) return;
    prefs().setInt(foundKey(itemnumber), 1);
    // Read again from the store, since other items may have raised the counter after start: loaded
    // as 3, now stored as 5, it becomes 6.
    howmanyfound = prefs().getInt(keys::howmanyhiddenfound) + 1;
    prefs().setInt(keys::howmanyhiddenfound, howmanyfound);
    destroy(gameObject());
    engine::GameObject* spawn = find(names::bikespawn).get();
    if (auto* b = spawn ? spawn->getComponent<bikespawn>() : nullptr)
        b->spawnhidden();
    else
        engine::log("hidden item ", itemnumber, " found without a bikespawn: no popup");
}

void hiddenitem::checkifgo() {
    if (!mopo || mopo->destroyed()) {
        // Any value of at least kNear (55) would do: 100 switches the hints off for this call, and
        // the next one measures against the moped found here.
        distance = 100;
        mopo = find(names::mopo);
    } else {
        distance = engine::distance(obj().position(), mopo->position());
    }
    setNear(distance < kNear);
}

REGISTER_COMPONENT(hiddenitem) {
    using H = hiddenitem;
    REGISTER_FIELD(itemnumber);
    REGISTER_FIELD(isfound);
    REGISTER_FIELD(howmanyfound);
    REGISTER_FIELD(distance);
    REGISTER_FIELD(pyorii);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(onlahella);
    REGISTER_FIELD(audioo);
    REGISTER_FIELD(particlee);
    c.method("findparts", &H::findparts);
    c.method("avaa", &H::avaa);
    c.method("sulkee", &H::sulkee);
    c.method("koskee", &H::koskee);
    c.method("checkifgo", &H::checkifgo);
}

}  // namespace game
