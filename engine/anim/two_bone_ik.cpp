#include "engine/anim/two_bone_ik.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace engine {

namespace {
Vec3 anyPerpendicular(Vec3 d) {
    Vec3 p = cross(d, std::fabs(d.y) < 0.9f ? Vec3::up() : Vec3::right());
    return p.normalized();
}
}  // namespace

TwoBoneResult solveTwoBone(const TwoBoneChain& c, Vec3 target, Vec3 hint) {
    float l1 = (c.mid - c.root).length();
    float l2 = (c.end - c.mid).length();
    Vec3 toTarget = target - c.root;
    float dist = toTarget.length();
    Vec3 dir = dist > 1e-6f ? toTarget / dist : (c.end - c.root).normalized();
    // Reach is limited to the straight chain and to the fold the two lengths allow.
    float d = std::clamp(dist, std::fabs(l1 - l2) + 1e-5f, l1 + l2);

    // Bend plane: the hint if given, else the way the chain bends now.
    Vec3 bend = hint.sqrLength() > 1e-10f ? hint : c.mid - c.root;
    bend = bend - dir * dot(bend, dir);
    bend = bend.sqrLength() > 1e-10f ? bend.normalized() : anyPerpendicular(dir);

    float cosA = std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0f, 1.0f);
    float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    TwoBoneResult r;
    r.mid = c.root + dir * (l1 * cosA) + bend * (l1 * sinA);
    r.end = c.root + dir * d;
    r.rootTurn = Quat::fromToRotation(c.mid - c.root, r.mid - c.root);
    Vec3 lowerNow = r.rootTurn * (c.end - c.mid);
    r.midTurn = Quat::fromToRotation(lowerNow, r.end - r.mid);
    return r;
}

namespace {
// A point in o's frame into o's parent's, with the very operations GameObject uses.
Vec3 upOne(const GameObject& o, Vec3 p) {
    return o.localRotation() * scale(o.localScale(), p) + o.localPosition();
}
}  // namespace

TwoBoneChain chainPositions(const GameObject& upper, const GameObject& lower,
                            const GameObject& end) {
    if (lower.parent() != &upper || end.parent() != &lower)
        return {upper.position(), lower.position(), end.position()};
    // The three walks side by side: independent, so they overlap instead of queueing.
    Vec3 root = upper.localPosition();
    Vec3 endInUpper = upOne(upper, upOne(lower, end.localPosition()));
    Vec3 mid = upOne(upper, lower.localPosition());
    for (const GameObject* o = upper.parent(); o; o = o->parent()) {
        root = upOne(*o, root);
        mid = upOne(*o, mid);
        endInUpper = upOne(*o, endInUpper);
    }
    return {root, mid, endInUpper};
}

void applyTwoBone(GameObject& upper, GameObject& lower, GameObject& end, Vec3 target, Vec3 hint) {
    applyTwoBone(upper, lower, chainPositions(upper, lower, end), target, hint);
}

void applyTwoBone(GameObject& upper, GameObject& lower, const TwoBoneChain& c, Vec3 target,
                  Vec3 hint) {
    if ((c.mid - c.root).sqrLength() < 1e-12f || (c.end - c.mid).sqrLength() < 1e-12f) return;
    TwoBoneResult r = solveTwoBone(c, target, hint);
    upper.setRotation(r.rootTurn * upper.rotation());
    lower.setRotation(r.midTurn * lower.rotation());
}

}  // namespace engine
