// The set-up step: everything the moped needs before its start-up, built when the object is
// created: the network check, the two wheel colliders and first gear.
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/common/moped.h"
#include "game/common/names.h"
#include "game/online/network/netride.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// A moped's suspension travels centimetres; past a metre (or NaN) the stored value is damage,
// and a travel of 1e30 would push the moped with an infinite spring force.
constexpr float kMaxSuspensionTravel = 1.0f;

// The stored travel of one wheel, or the collider's own when the stored one is unusable.
float storedTravel(const engine::Prefs& p, const std::string& key, float own) {
    const float v = p.getFloat(key);
    if (std::isfinite(v) && v <= kMaxSuspensionTravel) return v;
    engine::log("suspension \"", key, "\" out of range: the wheel keeps its travel of ", own);
    return own;
}

}  // namespace

void BikeControl::setup() {
    const int buildIndex = scene().buildIndex();
    if (scenes::isNetworkRide(buildIndex) && !netride::ownedLocally(obj())) {
        obj().child(2)->setActive(true);
        destroy(this);
        return;
    }
    // The player's own moped of a network ride starts the room score at 0.
    if (ismultiplayer == 1 || scenes::isNetworkRide(buildIndex)) networkScore(0);

    // The stored number may be damaged; the ride uses the same moped the spawner made.
    mopo = savedMopedNumber(prefs());

    if (auto gear = find(names::switchhGear))
        effects.bikeSounds.switchGear = gear->getComponent<engine::AudioSource>();
    else
        engine::log("no SwitchhGear in the scene: the gear changes of ", obj().name(),
                    " make no sound");

    myRigidbody = getComponent<engine::Rigidbody>();
    SteerRotation = bikeSetting.bikeSteer->localRotation();

    wheels.clear();
    wheels.push_back(SetWheelComponent(*bikeWheels.wheels.wheelFront, *bikeWheels.wheels.AxleFront,
                                       false, bikeSetting.maxSteerAngle));
    wheels.push_back(
        SetWheelComponent(*bikeWheels.wheels.wheelBack, *bikeWheels.wheels.AxleBack, true, 0));
    for (WheelComponent& w : wheels) {
        engine::GameObject& o = *w.collider->gameObject();
        engine::Vec3 p = o.localPosition();
        o.setLocalPosition({0, p.y, p.z});
    }

    const bool garage = buildIndex == scenes::garage;
    for (WheelComponent& w : wheels) {
        engine::WheelCollider& wc = *w.collider;
        if (garage)
            wc.suspensionDistance = 0.3f;
        else
            wc.suspensionDistance = storedTravel(
                prefs(), keys::numbered(w.drive ? keys::backsus : keys::frontsus, mopo),
                wc.suspensionDistance);
        wc.suspensionSpring = {bikeSetting.springs, 5000, 0.8f};
        wc.radius = bikeWheels.setting.Radius;
        wc.mass = bikeWheels.setting.Weight;
    }

    gearbox.inFirst(*this);
}

WheelComponent BikeControl::SetWheelComponent(engine::GameObject& wheel, engine::GameObject& axle,
                                              bool drive, float maxSteer) {
    WheelComponent w;
    engine::GameObject* holder = scene().create(wheel.name() + "WheelCollider", &obj());
    holder->setPosition(wheel.position());
    holder->setRotation(obj().rotation());
    w.pos_y = holder->localPosition().y;

    auto* wc = holder->addComponent<engine::WheelCollider>();
    // The curves' stiffness stays as the collider gives it: the physics step sets it each step.
    wc->forwardFriction.extremumSlip = 0.8f;
    wc->forwardFriction.extremumValue = 2;
    wc->forwardFriction.asymptoteSlip = 1.6f;
    wc->forwardFriction.asymptoteValue = 1;
    wc->sidewaysFriction.extremumSlip = 0.4f;
    wc->sidewaysFriction.extremumValue = 1;
    wc->sidewaysFriction.asymptoteSlip = 1;
    wc->sidewaysFriction.asymptoteValue = 1.5f;

    w.drive = drive;
    w.wheel = &wheel;
    w.axle = &axle;
    w.collider = wc;
    w.maxSteer = maxSteer;
    w.startPos = axle.localPosition();
    return w;
}

}  // namespace game
