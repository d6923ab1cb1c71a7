// The crash, stop and reset operations other parts call by name, and the network ride's chat
// and score. The crashes themselves are BikeCrash.
#include "engine/audio/AudioSource.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/common/ride_keys.h"
#include "game/online/network/netride.h"
#include "game/riding/BikeControl.h"
#include "services/rooms/client/Rooms.h"

namespace game {

namespace {

void silence(const SourceRef& s) {
    if (s) s->volume = 0;
}

}  // namespace

// ---------------------------------------------------------------- network ride

void BikeControl::chat(const std::string& line) {
    if (auto chatter = find("chatScripts")) chatter->sendMessage(messages::lahetaviesti, line);
}

void BikeControl::networkScore(int score) {
    auto& rooms = netride::rooms(*this);
    if (rooms.inRoom()) rooms.setLocalScore(score);
}

// ---------------------------------------------------------------- operations

void BikeControl::kaataa() {
    if (ready != 1) return;
    roundcoins += stunts.forfeitWheelie();
    crashes.riderCrash(*this, speed, 0, 0);
    ready = 0;
}

void BikeControl::kaatuunyttimer() {
    ready = 0;
    crashes.riderCrash(*this, speed, 0, 0);
}

void BikeControl::kaatuunyt() {
    ready = 0;
    if (myRigidbody) {
        myRigidbody->setVelocity({});
        myRigidbody->setAngularVelocity({});
    }
}

void BikeControl::kaatuustunt() {
    shift2 = false;
    shift = false;
    input.accelFwd = 0;
    ready = 0;
}

void BikeControl::kaatuuuus() {
    crashes.fallen(true);
}

void BikeControl::stoppaa() {
    if (myRigidbody) {
        myRigidbody->setVelocity({});
        myRigidbody->setAngularVelocity({});
        myRigidbody->constraints = engine::RigidbodyConstraints::FreezePositionX |
                                   engine::RigidbodyConstraints::FreezePositionZ |
                                   engine::RigidbodyConstraints::FreezeRotationY;
    }
    silence(effects.bikeSounds.HighEngine);
    silence(effects.bikeSounds.LowEngine);
    silence(effects.bikeSounds.IdleEngine);
}

void BikeControl::nollaa() {
    if (myRigidbody) {
        myRigidbody->setVelocity({});
        myRigidbody->setAngularVelocity({});
    }
    if (auto place = find(names::spawnplace)) obj().setPosition(place->position());
    stunts.resetWheelie();
    // A jump that was under way ends with the reset: its take-off point lies on the old track,
    // and measuring to the landing at the spawn point would store a jump nobody made.
    flight.reset();
    networkScore(0);
    huoneenkka = 0;
    chat("Reset");
}

void BikeControl::palauta() {
    chassis.putRiderBack(*this);
    balance.dropWheelie(*this);
    crashes.fallen(false);
    if (auto place = find(names::spawnplace)) obj().setRotation(place->rotation());
}

void BikeControl::ekakertapaalle() {
    crashes.protect(true);
}

void BikeControl::ekakertapaaltapois() {
    crashes.protect(false);
}

void BikeControl::savetaodo() {
    prefs().setFloat(keys::numbered(keys::odometer, mopo), odometer2);
    prefs().setFloat(keys::odometer, odometer);
}

}  // namespace game
