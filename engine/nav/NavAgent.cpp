/*
 * Moves an agent over the scene's navigation mesh. setDestination() stores a snapped point, and
 * step() finds a fresh path to it every physics step, so newly carved obstacles are taken into
 * account without any path being kept. Enabling puts the agent on the NavWorld's list, from which
 * step() is called.
 */
#include "engine/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/nav/NavWorld.h"

namespace engine {

namespace {
// How far off the mesh a warp or a destination may be and still find it.
constexpr float kReach = 4;
}  // namespace

void NavAgent::onEnable() {
    NavWorld::of(scene()).addAgent(this);
}

// The destination is kept, so the agent sets off again once re-enabled.
void NavAgent::onDisable() {
    if (auto* w = scene().findSystem<NavWorld>()) w->removeAgent(this);
    velocity_ = {};
}

// The destination survives a warp: the next step paths to it from the new place.
bool NavAgent::warp(Vec3 p) {
    Vec3 on = p;
    const NavWorld& w = NavWorld::of(scene());
    const bool found = w.nearestPoint(p, kReach, on);
    obj().setPosition(found ? on : p);
    velocity_ = {};
    return found;
}

bool NavAgent::setDestination(Vec3 p) {
    Vec3 on;
    if (!NavWorld::of(scene()).nearestPoint(p, kReach, on)) return false;
    destination_ = on;
    hasDestination_ = true;
    return true;
}

void NavAgent::step(const NavWorld& world, float dt) {
    guard(this, "navigation step", [&] {
        velocity_ = {};
        if (!hasDestination_ || !isActiveAndEnabled()) return;
        const Vec3 at = obj().position();
        const std::vector<Vec3> corners = world.findPath(at, destination_);
        if (corners.empty()) {
            remaining_ = 0;
            return;
        }
        float left = distance(at, corners[0]);
        for (size_t i = 1; i < corners.size(); ++i) left += distance(corners[i - 1], corners[i]);
        remaining_ = left;
        // remaining_ is already updated here, so a stopped agent still reports its distance.
        if (isStopped || left <= std::max(stoppingDistance, 1e-3f)) return;
        // The first corner still ahead; the path's first point is where the agent stands.
        size_t next = 0;
        while (next + 1 < corners.size() && distance(at, corners[next]) < 1e-3f) ++next;
        const Vec3 to = corners[next] - at;
        const float d = to.length();
        if (d < 1e-6f) return;
        // Ends at the corner rather than cutting it, and short of the stopping distance: at speed
        // 3.5 and dt 0.02 a step is 0.07, but with 1.05 left and a stopping distance of 1 it is
        // 0.05.
        const float move = std::min({speed * dt, d, left - stoppingDistance});
        const Vec3 dir = to * (1.0f / d);
        obj().setPosition(at + dir * move);
        velocity_ = dir * (move / dt);
        // A nearly vertical move has no heading to turn to. Yaw 0 looks along +z, so moving along
        // +x wants 90 degrees.
        if (updateRotation && std::fabs(dir.x) + std::fabs(dir.z) > 1e-4f) {
            const float want = std::atan2(dir.x, dir.z) * mathf::kRad2Deg;
            const Vec3 e = obj().eulerAngles();
            const float turned = mathf::moveTowardsAngle(e.y, want, angularSpeed * dt);
            obj().setEulerAngles({e.x, turned, e.z});
        }
    });
}

}  // namespace engine

using engine::NavAgent;
REGISTER_COMPONENT(NavAgent) {
    REGISTER_FIELD(speed);
    REGISTER_FIELD(angularSpeed);
    REGISTER_FIELD(stoppingDistance);
    REGISTER_FIELD(isStopped);
    REGISTER_FIELD(updateRotation);
}
