#include "game/ridestart/FallRescue.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/common/messages.h"
#include "game/common/names.h"

namespace game {

namespace {
// Heights above the ground at which a moped is set down and from which the look for ground
// starts (the moped's origin sits about at its axles).
constexpr float kSetDownHeight = 0.6f;
constexpr float kLookFromAbove = 0.5f;
// A moving body in the way (the rider, a loose piece, a traffic car) is looked past this many
// times before the look gives up.
constexpr int kLookPastBodies = 8;
}  // namespace

bool FallRescue::groundBelow(engine::Vec3 from) const {
    auto& physics = engine::PhysicsWorld::of(scene());
    // The moped's own pieces are never its ground, and the look starts just above it: the ray
    // goes straight through them instead of stopping on them and looking again from below.
    engine::QueryOptions notTheMoped;
    if (moped_) notTheMoped.exclude = moped_->getComponent<engine::Rigidbody>();
    engine::Vec3 origin = from;
    float left = groundReach;
    for (int k = 0; k < kLookPastBodies && left > 0; ++k) {
        engine::RaycastHit hit;
        if (!physics.raycast(origin, engine::Vec3{0, -1, 0}, hit, left, notTheMoped)) return false;
        if (!hit.rigidbody || hit.rigidbody->isKinematic) return true;
        left -= hit.distance + 0.05f;
        origin = hit.point + engine::Vec3{0, -0.05f, 0};
    }
    return false;
}

void FallRescue::fixedUpdate() {
    if (!moped_) {
        moped_ = find(names::mopo);
        withoutGround_ = 0;
        haveSafe_ = false;
        if (!moped_) return;
    }
    engine::GameObject& moped = *moped_;
    const engine::Vec3 at = moped.position();
    const bool ground = groundBelow(at + engine::Vec3{0, kLookFromAbove, 0});
    auto* body = moped.getComponent<engine::Rigidbody>();
    const bool falling = !body || body->velocity().y < 0;
    if (ground) {
        withoutGround_ = 0;
        haveSafe_ = true;
        safe_ = at;
        safeRotation_ = moped.rotation();
    } else if (falling) {
        ++withoutGround_;
    }
    if (at.y < floor || withoutGround_ >= graceSteps) rescue(moped);
}

void FallRescue::rescue(engine::GameObject& moped) {
    withoutGround_ = 0;
    ++rescues;
    // The moped's own reset: standing still at the respawn point, any jump under way ended.
    moped.sendMessage(messages::nollaa);
    engine::Vec3 to = moped.position();
    engine::Quat facing = moped.rotation();
    if (auto place = find(names::spawnplace)) {
        to = place->position();
        facing = place->rotation();
    }
    if (!groundBelow(to + engine::Vec3{0, kLookFromAbove, 0}) && haveSafe_) {
        to = safe_ + engine::Vec3{0, kSetDownHeight, 0};
        facing = safeRotation_;
    }
    moped.setPositionAndRotation(to, facing);
    if (auto* body = moped.getComponent<engine::Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    engine::log("the moped fell out of the world and is back at ", to.x, ", ", to.y, ", ", to.z);
}

REGISTER_COMPONENT(FallRescue) {
    REGISTER_FIELD(graceSteps);
    REGISTER_FIELD(floor);
    REGISTER_FIELD(groundReach);
    REGISTER_FIELD(rescues);
}

}  // namespace game
