// Riding into an obstacle built during the ride: the moped's body meets it, BikeControl hears
// of the contact (a crash at this speed), and the moped never comes out on the far side.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "ride_harness.h"

namespace {

struct ContactCount : engine::Component {
    int enter = 0;
    void onCollisionEnter(const engine::Collision&) override { ++enter; }
};

class WallRide : public ride_test::RideHarness {};

TEST_F(WallRide, MopedStopsAtAWallBuiltAheadOfIt) {
    game::BikeControl& b = ride();
    engine::GameObject* m = findMoped();
    auto* contacts = m->addComponent<ContactCount>();
    engine::Vec3 fwd = m->forward();
    fwd.y = 0;
    fwd = fwd.normalized();
    engine::GameObject* wall = e.scene().create("wall");
    wall->setTag("este");
    wall->setPosition(m->position() + fwd * 15.0f);
    wall->setRotation(m->rotation());
    wall->addComponent<engine::BoxCollider>()->setSize({6, 4, 1});
    auto along = [&] {
        engine::Vec3 d = m->position() - wall->position();
        return d.x * fwd.x + d.z * fwd.z;
    };
    float furthest = along();
    for (int i = 0; i < 60; ++i) {
        throttle(0.1);
        furthest = std::max(furthest, along());
    }
    EXPECT_GT(contacts->enter, 0);
    EXPECT_EQ(b.crashes.tormas, 1) << "the contact reached BikeControl's crash handling";
    EXPECT_LT(furthest, -0.5f) << "the moped stays on its side of the wall";
}

}  // namespace
