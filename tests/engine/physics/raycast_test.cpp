// Ray and sphere casts: nearest hit, layer masks, own-body exclusion, triggers skipped.
#include "physics_fixture.h"

namespace physics_test {

TEST_F(PhysicsTest, RaycastHonoursLayerMaskSelfExclusionAndTriggers) {
    ground();
    GameObject* near = box("near", {0, 0.5f, 3}, {1, 1, 1}, 0);
    near->setLayer(8);
    box("far", {0, 0.5f, 6}, {1, 1, 1}, 0);
    GameObject* zone = box("zone", {0, 0.5f, 1.5f}, {1, 1, 0.2f}, 0);
    zone->getComponent<BoxCollider>()->setTrigger(true);
    GameObject* self = box("self", {0, 0.5f, 0}, {1, 1, 1}, 1);
    self->getComponent<Rigidbody>()->useGravity = false;
    steps(1);

    struct Case {
        int mask;
        bool excludeSelf;
        bool triggers;
        const char* expected;
        float distance;
    } cases[] = {
        {kAllLayers, true, false, "near", 2.5f},
        {~(1 << 8), true, false, "far", 5.5f},
        {kAllLayers, true, true, "zone", 1.4f},
        {1 << 8, true, false, "near", 2.5f},
        {0, true, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        QueryOptions o;
        o.layerMask = c.mask;
        o.exclude = c.excludeSelf ? self->getComponent<Rigidbody>() : nullptr;
        o.hitTriggers = c.triggers;
        RaycastHit hit;
        // The ray starts inside "self": without the exclusion it is skipped all the same.
        bool got = world().raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 20, o);
        ASSERT_EQ(got, c.expected != nullptr) << c.mask;
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    }
    RaycastHit down;
    ASSERT_TRUE(world().raycast({0, 5, 10}, {0, -1, 0}, down, 10));
    EXPECT_NEAR(down.point.y, 0, 1e-3f);
    EXPECT_FALSE(world().raycast({0, 5, 10}, {0, -1, 0}, down, 4));  // too short
}

TEST_F(PhysicsTest, RaycastFindsTheChildColliderOfABody) {
    GameObject* body = box("mopo", {0, 5, 0});
    body->getComponent<Rigidbody>()->useGravity = false;
    GameObject* plate = box("plate", {0, 5, -1}, {0.4f, 0.2f, 0.1f}, 0, body);
    plate->setLayer(3);
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(world().raycast({0, 5, -5}, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, plate->getComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, body->getComponent<Rigidbody>());
    ASSERT_TRUE(world().raycast({0, 5, -5}, {0, 0, 1}, hit, 10, ~(1 << 3)));
    EXPECT_EQ(hit.gameObject, body);
}

TEST_F(PhysicsTest, SphereCastHitsWhatARayWouldMiss) {
    box("post", {0.8f, 0.5f, 5}, {0.2f, 1, 0.2f}, 0);
    steps(1);
    RaycastHit hit;
    EXPECT_FALSE(world().raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10));
    ASSERT_TRUE(world().sphereCast({0, 0.5f, 0}, 0.8f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.gameObject->name(), "post");
    EXPECT_LT(hit.distance, 4.9f);
}

// The wheels read their compression from these rays: against a ground box hundreds of metres
// wide the distance must still be exact to well under a millimetre, or the springs see noise.
TEST_F(PhysicsTest, RayAgainstAWideGroundIsExact) {
    GameObject* g = scene().create("Ground");
    g->setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>()->setSize({400, 1, 400});
    steps(1);
    float worst = 0;
    for (int i = 0; i < 50; ++i) {
        float x = -3 + 0.37f * i, z = 5 - 0.21f * i, y = 0.2f + 0.013f * i;
        RaycastHit hit;
        ASSERT_TRUE(world().raycast({x, y, z}, {0, -1, 0}, hit, 1));
        worst = std::max(worst, std::abs(hit.distance - y));
    }
    EXPECT_LT(worst, 1e-4f);
}

// A road is a long box laid over a wider ground box, a centimetre above it. Rays tilted as a
// pitched moped casts them must find the road's top every time, at its exact distance, with its
// normal: a missed or short ray threw the moped off its springs at speed.
TEST_F(PhysicsTest, RaysFindTheTopOfLongBoxesExactly) {
    struct Case {
        const char* what;
        Vec3 size;
        bool groundUnder;
    };
    for (Case c : {Case{"short road", {8, 1, 60}, false}, Case{"track road", {8, 1, 380}, true},
                   Case{"long strip", {40, 1, 3400}, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        if (c.groundUnder) {
            made.push_back(scene().create("Ground"));
            made.back()->setPosition({0, -0.5f, 0});
            made.back()->addComponent<BoxCollider>()->setSize({400, 1, 400});
        }
        made.push_back(scene().create("Road"));
        made.back()->setPosition({0, -0.49f, 0});
        made.back()->addComponent<BoxCollider>()->setSize(c.size);
        steps(1);
        const Vec3 dir = Vec3{0.02f, -1, 0.15f}.normalized();
        const float span = std::min(c.size.z, 380.0f) * 0.5f - 2;
        int missed = 0, wrongBox = 0;
        float worst = 0, worstNormal = 0;
        for (int i = 0; i < 400; ++i) {
            const float z = -span + 2 * span * static_cast<float>(i) / 399, y = 0.35f + 0.001f * i;
            RaycastHit hit;
            if (!world().raycast({1.1f, y, z}, dir, hit, 1)) {
                ++missed;
                continue;
            }
            if (hit.gameObject->name() != "Road") ++wrongBox;
            worst = std::max(worst, std::abs(hit.distance - (y - 0.01f) / -dir.y));
            worstNormal = std::max(worstNormal, 1 - hit.normal.y);
        }
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(wrongBox, 0) << "the ground under the road was hit first";
        EXPECT_LT(worst, 1e-4f);
        EXPECT_LT(worstNormal, 1e-4f);
        for (GameObject* o : made) scene().destroy(o);
        steps(1);
    }
}

}  // namespace physics_test
