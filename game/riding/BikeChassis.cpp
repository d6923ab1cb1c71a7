/*
 * Moves the rider, the axles and the rigid body's centre of mass to match the ride, and swaps the
 * colliders in a crash. It reads input, crash and trick state from the moped passed in and keeps
 * only the rider's seat pose itself. That pose must be recorded before the rider is posed or put
 * back, because both work from it. For each wheel, either the air step or the ground step sets the
 * axle height and updates the moped's ground state.
 */
#include "game/riding/BikeChassis.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// Halfway between two points along the arc between them (directions turn, lengths blend).
engine::Vec3 slerpPoint(engine::Vec3 a, engine::Vec3 b, float t) {
    const float la = a.length(), lb = b.length();
    // A vector of almost no length has no direction to turn, so the blend runs straight.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    const engine::Vec3 da = a * (1 / la), db = b * (1 / lb);
    // Rounding can push the dot product just past 1, where acos gives no number.
    const float cosw = engine::mathf::clamp(engine::dot(da, db), -1.0f, 1.0f);
    const float w = std::acos(cosw);
    engine::Vec3 dir;
    // Nearly equal directions would divide by a sine close to zero; the straight blend is as good
    // there.
    if (w < 1e-4f)
        dir = (da + (db - da) * t).normalized();
    else
        dir = (da * std::sin((1 - t) * w) + db * std::sin(t * w)) * (1 / std::sin(w));
    return dir * (la + (lb - la) * t);
}

}  // namespace

void BikeChassis::seatRider(const engine::GameObject& rider) {
    alkupaikka = rider.localPosition();
    alkusuunta = rider.localEulerAngles();
}

void BikeChassis::putRiderBack(BikeControl& b) const {
    if (engine::GameObject* rider = b.bikeSetting.bikerMan.get()) {
        rider->setLocalPosition(alkupaikka);
        rider->setLocalEulerAngles(alkusuunta);
    }
}

void BikeChassis::riderPose(BikeControl& b) {
    const BikeSetting& s = b.bikeSetting;
    if (b.crashes.kaatui == 1) {
        if (s.MainBody && s.MainBody2) {
            engine::Vec3 a = s.MainBody2->localEulerAngles();
            // Each step takes off a tenth of what is left: an angle of 50 goes to 45, then 40.5.
            // The second body's z climbs toward 90 the same way, from 0 to 9, then 17.1.
            s.MainBody->setLocalEulerAngles(a + (engine::Vec3{} - a) * 0.1f);
            engine::Vec3 c = s.MainBody2->localEulerAngles();
            s.MainBody2->setLocalEulerAngles(c + (engine::Vec3{0, 0, 90} - c) * 0.1f);
        }
        return;
    }
    engine::GameObject* rider = s.bikerMan.get();
    if (!rider) return;
    const BikeInput& in = b.input;
    // Tricks 3 and 4 leave the rider's position alone, and trick 4 the rotation below too. Trick 2
    // lifts the rider by 0.2.
    if (b.randomstunt >= 0 && b.randomstunt <= 2) {
        const float h = b.randomstunt == 2 ? 0.2f : 0.0f;
        const engine::Vec3 target{alkupaikka.x + in.kallistusarvo * 0.03f, alkupaikka.y + h,
                                  alkupaikka.z + 0.03f + in.kallistusarvo2 * 0.1f};
        rider->setLocalPosition(slerpPoint(rider->localPosition(), target, 0.5f));
    }
    if (b.randomstunt != 4) {
        // The wheelie changes the pitch only slightly: at 50 degrees it adds 1 to the fixed -10,
        // giving -9 from the seat angle.
        const engine::Quat target = engine::Quat::euler(alkusuunta.x + b.Wheelie * 0.02f - 10,
                                                        alkusuunta.y, alkusuunta.z);
        rider->setLocalRotation(engine::slerp(rider->localRotation(), target, 0.5f));
    }
}

void BikeChassis::centreOfMass(BikeControl& b) {
    engine::Rigidbody* rb = b.myRigidbody.get();
    if (!rb) return;
    if (b.crash) {
        rb->constraints = engine::RigidbodyConstraints::None;
        rb->setCenterOfMass({11, 11, 111});
    } else {
        rb->setCenterOfMass(b.bikeSetting.shiftCentre);
    }
}

void BikeChassis::colliders(BikeControl& b, WheelComponent& w) {
    // Exactly one of the two colliders is on at a time, when the wheel model has one.
    w.collider->setEnabled(!b.crash);
    if (w.wheel)
        if (auto* model = w.wheel->getComponent<engine::Collider>()) model->setEnabled(b.crash);
}

void BikeChassis::wheelInAir(BikeControl& b, WheelComponent& w) {
    b.grounded = false;
    if (w.axle) {
        engine::Vec3 p = w.axle->localPosition();
        w.axle->setLocalPosition({p.x, w.startPos.y - b.bikeWheels.setting.Distance, p.z});
    }
    bool anyDown = false;
    // One wheel in the air is normal in a wheelie or stoppie, so the push waits until no wheel
    // collider is grounded.
    for (const WheelComponent& o : b.wheels) anyDown |= o.collider && o.collider->isGrounded();
    if (!anyDown && b.myRigidbody) b.myRigidbody->addForce({0, -10000, 0});
}

void BikeChassis::wheelOnGround(BikeControl& b, WheelComponent& w, const engine::WheelHit& hit,
                                bool grass) {
    if (w.axle && w.wheel) {
        engine::Vec3 p = w.axle->localPosition();
        // The gap between tyre and ground, along the moped's up direction. A centre 0.35 above the
        // hit with radius 0.3 gives 0.05, and the axle drops by that much, held within `Distance`
        // of its start height.
        const float lift =
            engine::dot(w.wheel->position() - hit.point, b.obj().up()) - w.collider->radius;
        const float d = b.bikeWheels.setting.Distance;
        const float y = engine::mathf::clamp(p.y - lift, w.startPos.y - d, w.startPos.y + d);
        w.axle->setLocalPosition({p.x, y, p.z});
    }
    if (b.crash && b.myRigidbody) b.myRigidbody->angularDrag = 0.1f;
    // Each wheel overwrites this, so the wheel handled last decides. `isongrass` is written only
    // here and keeps its last value in the air.
    b.grounded = true;
    b.isongrass = grass ? 1 : 0;
}

}  // namespace game
