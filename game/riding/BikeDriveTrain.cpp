/*
 * Turns the pedals of a physics step into pushes on the body, gear changes, engine revolutions and
 * the wheels' brake, grip and motor torque. gearChoice settles the signed pedal value `accel`,
 * which followPedal, the wheel steps and the revolutions then read; throttleRamp and driveForce
 * work from the raw input. For a wheel, brakesAndGrip comes before engineRevolutions, because it
 * picks `curTorque`, and wheelTorque comes after, because it spends the result. The slip and the
 * throttle ramp outlive the step and link a burnout to the grip of later passes.
 */
#include "game/riding/BikeDriveTrain.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "game/riding/BikeControl.h"

namespace game {

void BikeDriveTrain::throttleRamp(BikeControl& b) {
    const BikeInput& in = b.input;
    if (in.accelFwd > 0.1f && b.speed > 2) {
        // Growth compounds: at full throttle 0.01 becomes 0.032, then about 0.058. A step may
        // overshoot the cap, and the next one pulls the value back to it. With the throttle open
        // but no wheelie, burnout or neutral, the ramp keeps its value.
        if (kaasulaskuri3 < maxkaasuarvo3) {
            if (b.Wheelie > 1 || b.suttaa == 1 || b.gearbox.NeutralGear)
                kaasulaskuri3 = kaasulaskuri3 + kaasulaskuri3 * 0.2f + in.accelFwd * 0.02f;
        } else {
            kaasulaskuri3 = maxkaasuarvo3;
        }
        return;
    }
    const bool leanBack = in.kallistusarvo2 < -0.5f;
    if (b.Wheelie > 60)
        kaasulaskuri3 = leanBack ? 0.3f : 0.1f;
    else
        kaasulaskuri3 = leanBack ? 0.05f : 0.01f;
}

void BikeDriveTrain::driveForce(BikeControl& b) {
    engine::Rigidbody* rb = b.myRigidbody.get();
    if (!rb) return;
    const BikeInput& in = b.input;
    const float speed = b.speed;
    const bool neutral = b.gearbox.NeutralGear;
    const float topSpeed = b.bikeSetting.LimitForwardSpeed - 10;
    // Wheel 0 counts as the front one; without wheels or its collider the drive push is withheld.
    const bool frontDown =
        !b.wheels.empty() && b.wheels[0].collider && b.wheels[0].collider->isGrounded();
    // A throttle above 0 but not past 0.1 gets neither this push nor the coasting one below.
    if (speed > 1 && in.accelBack == 0 && speed < topSpeed && in.accelFwd > 0.1f && !neutral &&
        b.Endo < 1 && frontDown) {
        float k = 300;
        if (b.suttaa == 1)
            k = 250;
        else if (in.kallistusarvo2 < -0.5f && b.Wheelie > 60)
            k = speed > 50 ? 50.0f : 100.0f;
        // The force acts along the moped's own forward axis: full throttle with k 300 and `acc` 50
        // gives 15000.
        rb->addRelativeForce({0, 0, in.accelFwd * k * static_cast<float>(acc)});
    }
    if (speed > 3 && in.accelBack == 0 && speed < topSpeed && in.accelFwd == 0 && !neutral)
        rb->addRelativeForce({0, 0, b.onkakstahti == 1 ? motorRPM * 4 : motorRPM});
}

void BikeDriveTrain::gearChoice(BikeControl& b) {
    const BikeInput& in = b.input;
    const BikeSetting& s = b.bikeSetting;
    const BikeGearbox& box = b.gearbox;
    const float speed = b.speed;
    // Throttle wins over brake when both are held, so `accel` is negative only for braking until
    // the reverse flip at the end.
    accel = in.accelFwd > 0.1f ? in.accelFwd : in.accelBack;
    const int last = static_cast<int>(s.gears.size()) - 1;
    // The branches exclude each other, so a step asks for one change at most. Leaving or entering
    // reverse is tried first and needs near standstill.
    if (box.currentGear == 0 && accel > 0) {
        if (speed < 5) b.ShiftUp();
    } else if (box.currentGear == 1 && accel < 0) {
        if (speed < 1) b.ShiftDown();
    } else if (motorRPM > s.shiftUpRPM && speed > 10 && !b.brake && box.currentGear < last) {
        if (box.NeutralGear) {
            // revving in neutral changes nothing
        } else if (box.automaatti == 1) {
            // A burnout with the throttle open holds its gear, though the revolutions pass the
            // shift point.
            if (!(b.suttaa == 1 && in.accelFwd > 0)) b.ShiftUp();
        } else if (box.automaatti == 0) {
            if (accel > 0) {
                b.tarkastanopeus();
            } else {
                b.tarkasti = 0;
                b.ShiftUp();
            }
        }
    } else if (s.automaticGear && motorRPM < s.shiftDownRPM && box.currentGear >= 2 &&
               box.automaatti != 2) {
        b.ShiftDown();
    }
    // Order matters: the flag is set by low speed, then cleared outside gear 0, so it survives
    // only in reverse.
    if (speed < 1) Backward = true;
    if (box.currentGear != 0) Backward = false;
    if (box.currentGear == 0 && Backward && !s.gears.empty() && speed < -10 * s.gears[0])
        accel = -accel;
}

void BikeDriveTrain::followPedal() {
    // Moves a tenth of the way to the target per step: a full pedal from 0 gives 550, then 1045,
    // nearing 5500. Braking zeroes it in brakesAndGrip, so the climb starts over.
    wantedRPM = wantedRPM * 0.9f + accel * 5500 * 0.1f;
}

void BikeDriveTrain::brakesAndGrip(BikeControl& b, WheelComponent& w) {
    engine::WheelCollider& wc = *w.collider;
    const BikeInput& in = b.input;
    const bool rear = w.drive;

    // brakes
    const bool heldStoppie = b.Endo > 30 && in.kallistusarvo2 > 0.5f;
    if (b.brake || accel < 0) {
        if (b.brake && accel > 0) slip = 0.4f;
        // With no demand left, wheelTorque cuts the motor on a turning wheel.
        wantedRPM = 0;
        const bool stunting =
            b.Wheelie >= 1 || b.Endo >= 1 || b.flight.onflyy == 1 || b.suttaa == 1;
        if (b.speed > 10 && stunting && heldStoppie && b.flight.onflyy == 0)
            wc.brakeTorque = 1000;
        else
            wc.brakeTorque = -accel * b.bikeSetting.brakePower;
        // Puts back the angle stored while the brake was off, so the wheel looks locked.
        w.rotation = w_rotate;
    } else {
        // A closed throttle drags with 3000; a held stoppie keeps the brake torque it already had.
        if (!heldStoppie) wc.brakeTorque = accel == 0 ? 3000.0f : 0.0f;
        w_rotate = w.rotation;
        if (b.suttaa != 1) slip = normalsliparvo;
    }
    // A pedal past full (a stray input) would turn the brake into a drive; a brake only holds.
    if (wc.brakeTorque < 0) wc.brakeTorque = 0;

    // spring: the rear squats under throttle
    if (rear) {
        engine::JointSpring s = wc.suspensionSpring;
        s.targetPosition = accel > 0.1f && !b.gearbox.NeutralGear ? 1.0f : 0.8f;
        wc.suspensionSpring = s;
    }

    // grip
    const float base = b.bikeSetting.stiffness;
    // Less slip means more grip: 0.2 gives five times the base stiffness, 0.5 twice. Zero slip
    // uses the base and avoids the division.
    const float stiffness = slip != 0 ? base / slip : base;
    // Under hard throttle or in a burnout the front wheel keeps its earlier grip, and the rear's
    // forward grip changes only at full brake.
    if (b.suttaa == 1 || in.accelFwd > 0.8f) {
        if (rear) {
            if (accel == -1) wc.forwardFriction.stiffness = stiffness;
            wc.sidewaysFriction.stiffness = stiffness;
        }
    } else {
        wc.forwardFriction.stiffness = stiffness;
        wc.sidewaysFriction.stiffness = stiffness;
    }

    // torque source
    curTorque = b.shift && b.speed > 3 ? b.bikeSetting.shiftPower : b.bikeSetting.bikePower;
}

void BikeDriveTrain::burnoutSlip(float throttle) {
    if (throttle > 0.1f) {
        // Full throttle with the ramp at 2 gives 0.6. The value reaches the tyre at the next
        // brakesAndGrip, which leaves it alone during a burnout unless brake and throttle are held
        // together.
        if (slip < 1.4f)
            slip = throttle * (0.4f + kaasulaskuri3 * 0.1f);
        else
            slip = 1.4f;
    } else {
        kaasulaskuri3 = 0.01f;
        slip = 0.5f;
    }
}

float BikeDriveTrain::engineRevolutions(BikeControl& b) {
    const BikeInput& in = b.input;
    const BikeGearbox& box = b.gearbox;
    const std::vector<float>& gears = b.bikeSetting.gears;
    const float speed = b.speed;
    const bool freeRevving = b.suttaa == 1 || box.NeutralGear;
    // A gear outside the list counts as ratio 0, which yields no torque.
    const float g = box.currentGear >= 0 && box.currentGear < static_cast<int>(gears.size())
                        ? gears[static_cast<size_t>(box.currentGear)]
                        : 0.0f;
    if (freeRevving) {
        if (accel > 0)
            motorRPM += in.accelFwd * 100 * kiekkakerroin;
        else if (motorRPM > 2500)
            motorRPM -= 100;
        else if (motorRPM > 1000)
            motorRPM -= 30;
    } else if (speed > 1 && in.accelFwd > 0) {
        // A ratio of 3 at full throttle adds about 25 revolutions per step, so higher ratios rev
        // up faster.
        motorRPM += g * (0.6f + 0.6f * in.accelFwd) * 7.01f;
    } else if (speed > 5 && motorRPM > 1000) {
        motorRPM -= in.accelBack == 0 ? 30.0f : 100.0f;
    } else {
        motorRPM = b.bikeSetting.idleRPM;
    }
    // Falling back below the limit makes the revolutions bounce there instead of sticking.
    if (motorRPM > 5500) motorRPM = 5200;
    const int last = static_cast<int>(efficiencyTable.size()) - 1;
    if (last < 0 || efficiencyTableStep == 0) return 0;
    // 2000 rpm over a step of 250 picks entry 8, factor 1; 5500 would give 22 and is clamped to
    // the last entry, 21.
    const int index =
        engine::mathf::clamp(static_cast<int>(motorRPM / efficiencyTableStep), 0, last);
    return curTorque * g * efficiencyTable[static_cast<size_t>(index)];
}

void BikeDriveTrain::wheelTorque(BikeControl& b, WheelComponent& w, float torque) {
    if (!w.drive) return;
    engine::WheelCollider& wc = *w.collider;
    const BikeGearbox& box = b.gearbox;
    const float speed = b.speed;
    // Magnitudes are compared, so the limit holds in reverse too.
    if (std::fabs(wc.rpm()) > std::fabs(wantedRPM)) {
        wc.motorTorque = 0;
    } else if (b.brake || accel == 0 || box.NeutralGear) {
        wc.motorTorque = 0;
    } else if ((box.currentGear > 0 && speed < b.bikeSetting.LimitForwardSpeed) ||
               (box.currentGear == 0 && speed < b.bikeSetting.LimitBackwardSpeed)) {
        // Torque builds up over steps: a steady 100 gives 100, 190, 271 and nears 1000. Any branch
        // that sets 0 restarts the build-up.
        wc.motorTorque = torque + 0.9f * wc.motorTorque;
    } else {
        wc.motorTorque = 0;
        // Replaces the brake torque brakesAndGrip set earlier in the step.
        wc.brakeTorque = 2000;
    }
}

}  // namespace game
