// The wheels' physics, run inside each Bullet step before it integrates: suspension ray,
// sprung-mass spring and damper, wheel spin and tyre forces, applied as impulses over the step.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/physics/world_impl.h"

namespace engine {

namespace {
constexpr int kSpinSubsteps = 16;   // the forward slip is stiff at high grip: integrate finely
constexpr float kSlipSpeed = 0.5f;  // below this ground speed slips are taken against it
constexpr float kTwoPi = 6.2831853f;

float sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

// How much spin the brake takes off over h.
float brakeSpin(float brakeTorque, float inertia, float h) {
    return std::max(0.0f, brakeTorque) / inertia * h;
}
// The brake slows the spin toward zero and never past it.
float braked(float omega, float d) {
    return std::abs(omega) <= d ? 0.0f : omega - sign(omega) * d;
}
}  // namespace

// One wheel through a step, in two passes over a body's wheels: every suspension first, all
// read from the body's motion as the step found it, then every tyre. Were a wheel to read the
// body after another wheel's impulse, the second damper would answer the first spring (at rest
// the body sat pitched, its rear spring short by a centimetre) and the tyres would fight the
// pitch the springs just gave.
struct WheelStep {
    WheelCollider& wc;
    btTransform pose;
    float sprung = 0;
    btVector3 up, top, heading;
    btQuaternion steer;
    float travel = 0, r = 0.01f, inertia = 1;
    bool grounded = false;
    RaycastHit hit;
    btVector3 point, normal, rel;
    float c = 0, load = 0;

    float g = 9.81f;
    float reach = 0;  // how far below the wheel's rim the ray goes on

    WheelStep(WheelCollider& w, const btTransform& p, float m) : wc(w), pose(p), sprung(m) {}
    // The suspension's ray: from the top of the travel down the wheel's up axis.
    void aim(PhysicsImpl& w);
    float rayLength() const { return travel + r + reach; }
    void suspend(const RayBatch& rays, BodyState& b, const btVector3& lin, const btVector3& ang,
                 float dt);
    void grip(BodyState& b, float dt);
    // Spin and the visible wheel's pose, kept in the axes of the body's object (`toBody`: world
    // to those axes as the step found them) so the pose read after the step is where the body
    // is now.
    void finish(const btTransform& toBody, float dt);
};

void WheelStep::aim(PhysicsImpl& w) {
    travel = std::max(0.0f, wc.suspensionDistance);
    r = std::max(0.01f, wc.radius);
    inertia = std::max(0.5f * wc.mass * r * r, 1e-3f);
    up = pose.getBasis() * btVector3(0, 1, 0);
    top = pose * bt(wc.center);
    steer = btQuaternion(up, wc.steerAngle * SIMD_RADS_PER_DEG);
    heading = quatRotate(steer, pose.getBasis() * btVector3(0, 0, 1));
    wc.sprungMass_ = sprung;
    g = float(w.world.getGravity().length());
    // A rigid wheel still springs about its attachment point: it reaches down as far as its
    // preload carries, so it eases off the ground instead of chattering at the contact edge.
    reach = travel > 0 ? 0.0f
                       : std::min(0.2f, sprung * g / std::max(wc.suspensionSpring.spring, 1.0f));
}

void WheelStep::suspend(const RayBatch& rays, BodyState& b, const btVector3& lin,
                        const btVector3& ang, float dt) {
    btRigidBody& body = *b.body;
    QueryOptions opt;
    opt.layerMask = wc.layerMask;
    opt.exclude = b.rb;
    const JointSpring& s = wc.suspensionSpring;
    grounded = !b.kinematic && rays.cast(vec(top), vec(-up), rayLength(), opt, hit);
    if (!grounded) return;
    point = bt(hit.point);
    normal = bt(hit.normal);
    rel = point - body.getCenterOfMassPosition();
    // Speeds are taken against the ground under the wheel (a moving body carries it).
    btVector3 v = lin + ang.cross(rel);
    if (hit.rigidbody) v -= bt(hit.rigidbody->pointVelocity(hit.point));
    c = travel > 0 ? std::clamp(travel + r - hit.distance, 0.0f, travel) : r - hit.distance;
    // How fast the ray shortens: the approach along the ground normal over the suspension's
    // lean against it. Read along the body's own up instead, forward speed turns into a false
    // extension as soon as the body pitches (nose down under the brakes): the damper then
    // pulled the body down onto its bump stops and the brakes lost their grip.
    float rate = -float(v.dot(normal)) / std::max(float(normal.dot(up)), 0.2f);
    float target = std::clamp(s.targetPosition, 0.0f, 1.0f) * travel;
    load = std::max(0.0f, sprung * g + s.spring * (c - target) + s.damper * rate);
    btVector3 impulse = up * (load * dt);
    // Past full compression the suspension is solid: stop the approach outright.
    if (travel > 0 && hit.distance < r && rate > 0) impulse += up * (sprung * rate);
    body.applyImpulse(impulse, rel);
}

void WheelStep::grip(BodyState& b, float dt) {
    btRigidBody& body = *b.body;
    float omega = wc.omega_;
    if (!grounded) {
        omega += wc.motorTorque / inertia * dt;
        omega = braked(omega, brakeSpin(wc.brakeTorque, inertia, dt));
        wc.omega_ = omega;
        wc.grounded_ = false;
        wc.compression_ = 0;
        return;
    }
    btVector3 fwd = heading - normal * normal.dot(heading);
    if (fwd.length2() < 1e-8f) fwd = pose.getBasis() * btVector3(0, 0, 1);
    fwd.normalize();
    btVector3 side = normal.cross(fwd).normalized();
    btVector3 v = body.getVelocityInLocalPoint(rel);
    if (hit.rigidbody) v -= bt(hit.rigidbody->pointVelocity(hit.point));
    float vx = float(v.dot(fwd)), vy = float(v.dot(side));

    // Spin and forward grip together, with the contact point's own response to the force.
    float mx = 1.0f / std::max(float(body.computeImpulseDenominator(point, fwd)), 1e-6f);
    float h = dt / kSpinSubsteps, vxs = vx, fxSum = 0, slip = 0;
    const WheelFrictionCurve curve = wc.forwardFriction;
    const float motor = wc.motorTorque, brakeStep = brakeSpin(wc.brakeTorque, inertia, h);
    for (int i = 0; i < kSpinSubsteps; ++i) {
        slip = (omega * r - vxs) / std::max(std::abs(vxs), kSlipSpeed);
        float fx = sign(slip) * curve.evaluate(slip) * load;
        omega += (motor - fx * r) / inertia * h;
        omega = braked(omega, brakeStep);
        vxs += fx / mx * h;
        fxSum += fx * h;
    }
    btVector3 impulse = fwd * fxSum;

    // Sideways grip, never strong enough to reverse the sideways motion in one step.
    float my = 1.0f / std::max(float(body.computeImpulseDenominator(point, side)), 1e-6f);
    float sideSlip = vy / std::max(std::abs(vx), kSlipSpeed);
    float jy = -sign(vy) * wc.sidewaysFriction.evaluate(sideSlip) * load * dt;
    float cap = my * std::abs(vy);
    if (std::abs(jy) > cap) jy = -sign(vy) * cap;
    impulse += side * jy;

    body.applyImpulse(impulse, rel);
    body.activate(true);

    wc.omega_ = omega;
    wc.grounded_ = true;
    wc.compression_ = c;
    wc.hit_.point = hit.point;
    wc.hit_.normal = hit.normal;
    wc.hit_.forwardDir = vec(fwd);
    wc.hit_.sidewaysDir = vec(side);
    wc.hit_.force = load;
    wc.hit_.forwardSlip = slip;
    wc.hit_.sidewaysSlip = sideSlip;
    wc.hit_.collider = hit.collider;
}

void WheelStep::finish(const btTransform& toBody, float dt) {
    float omega = wc.omega_;
    float drop = grounded && travel > 0 ? travel - c : (grounded ? 0 : travel);
    wc.rpm_ = omega * 60.0f / kTwoPi;
    wc.spinAngle_ = std::fmod(wc.spinAngle_ + omega * dt * SIMD_DEGS_PER_RAD, 360.0f);
    btQuaternion spin(btVector3(1, 0, 0), wc.spinAngle_ * SIMD_RADS_PER_DEG);
    wc.wheelCenter_ = vec(toBody * (top - up * drop));
    wc.wheelRotation_ = quat(toBody.getRotation() * steer * pose.getRotation() * spin).normalized();
    wc.hasPose_ = true;
}

void PhysicsImpl::stepWheels(btScalar dtS) {
    float dt = float(dtS);
    // Scratch lists, kept from step to step.
    thread_local std::vector<WheelCollider*> ws;
    thread_local std::vector<btTransform> poses;
    thread_local std::vector<float> along, share;
    thread_local std::vector<WheelStep> steps;
    for (auto& bp : bodies) {
        BodyState& b = *bp;
        if (!b.inWorld || b.wheels.empty()) continue;
        GameObject& bo = b.rb->obj();
        btTransform now = b.objectPose();    // the body as Bullet has it (teleports included)
        btTransform before = worldPose(bo);  // the transforms the wheels hang from
        btTransform toLocal = before.inverse();
        btVector3 com = b.body->getCenterOfMassPosition();
        btVector3 fwd = now.getBasis() * btVector3(0, 0, 1);

        ws.clear();
        poses.clear();
        along.clear();
        for (WheelCollider* w : b.wheels) {
            if (!w->enabled()) continue;
            btTransform pose = now * (toLocal * worldPose(w->obj()));
            ws.push_back(w);
            poses.push_back(pose);
            along.push_back(float((pose * bt(w->center) - com).dot(fwd)));
        }
        // Each wheel's share of the weight: the lever rule for a pair, an even split otherwise.
        float m = b.kinematic ? 0.0f : b.mass;
        share.assign(ws.size(), ws.empty() ? 0 : m / float(ws.size()));
        if (ws.size() == 2 && std::abs(along[1] - along[0]) > 1e-3f) {
            float span = along[1] - along[0];
            share[0] = std::clamp(m * along[1] / span, 0.0f, m);
            share[1] = m - share[0];
        }
        steps.clear();
        for (size_t i = 0; i < ws.size(); ++i) steps.emplace_back(*ws[i], poses[i], share[i]);
        for (WheelStep& s : steps) s.aim(*this);
        // One walk of the broadphase for all the body's wheel rays.
        if (!b.kinematic) {
            btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
            for (WheelStep& s : steps) {
                btVector3 from, to;
                float len = 0;
                if (!raySegment(vec(s.top), vec(-s.up), s.rayLength(), from, to, len)) continue;
                lo.setMin(from);
                lo.setMin(to);
                hi.setMax(from);
                hi.setMax(to);
            }
            const btVector3 pad(0.01f, 0.01f, 0.01f);
            wheelRays.gather(*this, lo - pad, hi + pad);
        }
        btVector3 lin = b.body->getLinearVelocity(), ang = b.body->getAngularVelocity();
        for (WheelStep& s : steps) s.suspend(wheelRays, b, lin, ang, dt);
        for (WheelStep& s : steps) s.grip(b, dt);
        const btTransform toBody = now.inverse();
        for (WheelStep& s : steps) s.finish(toBody, dt);
    }
}

}  // namespace engine
