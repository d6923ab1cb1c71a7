// Euler conventions (left-handed, y up, z forward; z then x then y), read-back ranges and
// world/local round trips through parents.
#include <cmath>
#include <random>

#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using Transform = CoreTest;
using engine::Quat;
using engine::Vec3;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct EulerCase {
    Vec3 euler;
    Vec3 forward, up;
};

TEST_F(Transform, EulerAnglesTurnTheOwnAxes) {
    const EulerCase cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch nose down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll left
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},  // x before y: nose stays down
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},   // z before y: roll, then yaw
    };
    auto* o = scene().create("o");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        o->setEulerAngles(c.euler);
        expectNear(o->forward(), c.forward);
        expectNear(o->up(), c.up);
    }
}

TEST_F(Transform, EulerReadBackIsWithinZeroTo360) {
    const std::pair<Vec3, Vec3> cases[] = {
        {{-90, 0, 0}, {270, 0, 0}},
        {{0, -30, 0}, {0, 330, 0}},
        {{0, 0, 370}, {0, 0, 10}},
        {{10, 20, 30}, {10, 20, 30}},
    };
    auto* o = scene().create("o");
    for (auto [in, out] : cases) {
        o->setLocalEulerAngles(in);
        Vec3 e = o->localEulerAngles();
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        expectNear(e, out, 1e-2f);
    }
}

TEST_F(Transform, WorldAndLocalRoundTripThroughARotatedScaledParent) {
    auto* parent = scene().create("parent");
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    auto* kid = scene().create("kid", parent);
    kid->setLocalPosition({0, 0, 1});
    expectNear(kid->position(), {12, 0, 0});  // forward of a yawed parent is +x, scaled 2
    kid->setPosition({10, 4, 0});
    expectNear(kid->localPosition(), {0, 2, 0});
    expectNear(parent->inverseTransformPoint(parent->transformPoint({1, 2, 3})), {1, 2, 3});
    kid->setRotation(Quat::identity());
    expectNear(kid->localEulerAngles(), {0, 270, 0}, 1e-2f);
    expectNear(kid->lossyScale(), {2, 2, 2});
}

TEST_F(Transform, SetParentKeepsWorldPlacementOrLocalValues) {
    auto* parent = scene().create("parent");
    parent->setPosition({0, 5, 0});
    parent->setEulerAngles({0, 180, 0});
    auto* a = scene().create("a");
    a->setPosition({1, 0, 0});
    a->setParent(parent, true);
    expectNear(a->position(), {1, 0, 0});
    expectNear(a->forward(), {0, 0, 1});
    expectNear(a->localPosition(), {-1, -5, 0});

    auto* b = scene().create("b");
    b->setPosition({1, 0, 0});
    b->setParent(parent, false);
    expectNear(b->localPosition(), {1, 0, 0});
    expectNear(b->position(), {-1, 5, 0});
    expectNear(b->forward(), {0, 0, -1});
}

TEST_F(Transform, TranslateAndRotateInSelfOrWorldSpace) {
    auto* o = scene().create("o");
    o->setEulerAngles({0, 90, 0});
    o->translate({0, 0, 1});  // own forward is +x
    expectNear(o->position(), {1, 0, 0});
    o->translate({0, 0, 1}, engine::Space::World);
    expectNear(o->position(), {1, 0, 1});

    o->setEulerAngles({0, 90, 0});
    o->rotate({90, 0, 0});  // pitch about the own right axis (world -z): nose down
    expectNear(o->forward(), {0, -1, 0});
    o->setEulerAngles({0, 90, 0});
    o->rotate({90, 0, 0}, engine::Space::World);  // about world x: forward +x stays
    expectNear(o->forward(), {1, 0, 0});
}

TEST_F(Transform, PoseStampChangesWhenTheObjectOrAnAncestorMoves) {
    auto* parent = scene().create("parent");
    auto* kid = scene().create("kid", parent);
    auto s0 = kid->poseStamp();
    parent->setPosition({0, 1, 0});
    auto s1 = kid->poseStamp();
    EXPECT_NE(s0, s1);
    kid->setLocalEulerAngles({0, 10, 0});
    EXPECT_NE(kid->poseStamp(), s1);
    auto s2 = parent->poseStamp();
    kid->setLocalPosition({1, 0, 0});
    EXPECT_EQ(parent->poseStamp(), s2);
}

// The world placement as the parent chain gives it, step by step from the local values.
Vec3 chainedPosition(const engine::GameObject& o) {
    Vec3 p = o.localPosition();
    for (const engine::GameObject* up = o.parent(); up; up = up->parent())
        p = up->localRotation() * engine::scale(up->localScale(), p) + up->localPosition();
    return p;
}
Quat chainedRotation(const engine::GameObject& o) {
    return o.parent() ? chainedRotation(*o.parent()) * o.localRotation() : o.localRotation();
}

// Objects remember their world placement between changes; every kind of change, here or in
// any ancestor, must show at once, to the last bit, whatever was read before.
TEST_F(Transform, RememberedWorldPlacementFollowsEveryChangeToTheBit) {
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto value = [&] { return static_cast<float>(pick(2001) - 1000) / 250.0f; };
    auto vec = [&] { return Vec3{value(), value(), value()}; };
    std::vector<engine::Ref<engine::GameObject>> objs;
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* parent = i ? objs[static_cast<size_t>(pick(i))].get() : nullptr;
        auto* o = scene().create("o" + std::to_string(i), parent);
        o->setLocalPosition(vec());
        o->setLocalEulerAngles(vec() * 40.0f);
        objs.emplace_back(o);
    }
    auto live = [&] {
        std::vector<engine::GameObject*> out;
        for (auto& r : objs)
            if (r) out.push_back(r.get());
        return out;
    };
    for (int round = 0; round < 400; ++round) {
        auto all = live();
        for (auto* r : all)  // nothing remembered: the checks below read everything
            if (!r->parent()) r->setLocalPosition(r->localPosition());
        // Read some placements first, deep ones without their parents at times, so the change
        // below meets objects that remember and ancestors that do not.
        for (int k = 0; k < 3; ++k) {
            auto* r = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
            const int what = pick(3);  // a position alone reads no ancestor's own placement
            if (what != 1) (void)r->position();
            if (what != 0) (void)r->rotation();
        }
        auto* o = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
        auto* other = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
        const int change = pick(11);
        SCOPED_TRACE(testing::Message() << "round " << round << ", change " << change);
        switch (change) {
            case 0: o->setLocalPosition(vec()); break;
            case 1: o->setLocalEulerAngles(vec() * 40.0f); break;
            case 2: o->setLocalScale(Vec3{1, 1, 1} + vec() * 0.1f); break;
            case 3: o->setPosition(vec()); break;
            case 4: o->setRotation(Quat::euler(vec() * 40.0f)); break;
            case 5: o->setParent(other, pick(2) == 0); break;  // refused onto its own subtree
            case 6: o->setParent(nullptr, pick(2) == 0); break;
            case 7: o->translate(vec(), pick(2) ? engine::Space::Self : engine::Space::World); break;
            case 8: o->rotate(vec() * 30.0f, pick(2) ? engine::Space::Self : engine::Space::World); break;
            case 9: o->lookAt(other->position() + vec()); break;
            case 10:
                if (all.size() > 4 && !o->parent()) {
                    scene().destroy(o);
                    scene().freeDestroyed();
                } else {
                    o->setSiblingIndex(0);
                }
                break;
        }
        for (auto* x : live()) {
            ASSERT_EQ(x->position(), chainedPosition(*x)) << x->name();
            ASSERT_EQ(x->rotation(), chainedRotation(*x)) << x->name();
        }
        if (auto now = live(); now.size() < 5) objs.emplace_back(scene().create("fresh", now.back()));
    }
}

}  // namespace
}  // namespace coretest
