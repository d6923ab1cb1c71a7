/*
 * Passes a moped's visible details between players as three numbers. write packs wheelie, endo and
 * handlebar yaw, and read takes them in the same order and poses the model with them. update
 * refreshes speed separately, and read uses it for the wheels and the sound.
 */
#include "game/online/network/photontiedot.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/online/network/rigidnakyma.h"
#include "game/online/network/verkkonakyma.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {
// Brings an angle into -180..180: 350 becomes -10 and 190 becomes -170, while 180 itself stays.
float signedAngle(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}
}  // namespace

void photontiedot::start() {
    // Removes only this component, not the moped it sits on.
    if (scene().buildIndex() != 3) destroy(this);
}

void photontiedot::update() {
    auto* view = getComponent<verkkonakyma>();
    auto* remote = getComponent<rigidnakyma>();
    // A copy's body is moved by the records, so its speed is the one its owner sent.
    if (view && !view->isMine && remote) speed = remote->velocity().length() * 3;
    else if (myRigidbody) speed = myRigidbody->velocity().length() * 3;
}

// Without a BikeControl or a handlebar the fields keep their last values and those are returned.
std::vector<float> photontiedot::write() {
    if (auto* bike = getComponent<BikeControl>()) {
        Wheelie = bike->Wheelie;
        Endo = bike->Endo;
    }
    if (tanko) kaantyvyys = signedAngle(tanko->localEulerAngles().y);
    return {Wheelie, Endo, kaantyvyys};
}

void photontiedot::read(const std::vector<float>& values) {
    // A record of another length is dropped whole, so the model keeps its last pose.
    if (values.size() != 3) return;
    Wheelie = values[0];
    Endo = values[1];
    kaantyvyys = values[2];
    // The handlebar keeps its own tilt and takes the yaw.
    if (tanko) tanko->setLocalEulerAngles({tanko->localEulerAngles().x, kaantyvyys, 0});
    if (speed > 0) {
        // Each record read while moving turns both wheels by the same fixed step, so their pace
        // follows the records, not the size of speed.
        for (auto* wheel : {eturengas.get(), takarengas.get()})
            if (wheel) wheel->setLocalRotation(wheel->localRotation() * engine::Quat::euler(1, 0, 0));
        if (High)
            if (auto* sound = High->getComponent<engine::AudioSource>()) sound->volume = speed * 0.1f;
    }
    // The two pivots tilt in opposite directions about x: Wheelie 30 sets main to -30, Endo 20
    // sets main2 to 20.
    if (main) main->setLocalEulerAngles({-Wheelie, 0, 0});
    if (main2) main2->setLocalEulerAngles({Endo, 0, 0});
}

REGISTER_COMPONENT(photontiedot) {
    REGISTER_FIELD(myRigidbody);
    REGISTER_FIELD(Wheelie);
    REGISTER_FIELD(Endo);
    REGISTER_FIELD(kaantyvyys);
    REGISTER_FIELD(speed);
    REGISTER_FIELD(tanko);
    REGISTER_FIELD(main);
    REGISTER_FIELD(main2);
    REGISTER_FIELD(eturengas);
    REGISTER_FIELD(takarengas);
    REGISTER_FIELD(High);
}

}  // namespace game
