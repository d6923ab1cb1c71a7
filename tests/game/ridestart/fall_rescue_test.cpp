// The main ride's moped leaving the world and coming back: through the ground, off the edge,
// over a gap, and with a respawn point that has lost its ground.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/ridestart/FallRescue.h"
#include "tests/game/asset_engine.h"

namespace {

enum class Expect { AtSpawn, AtLastGround, NotMoved };

struct FallCase {
    const char* name;
    engine::Vec3 offset;  // from the moped's place on the road
    bool spawnOverNothing;
    Expect expect;
};

class FallRescueTest : public game_test::RideTest,
                       public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallRescueTest, MopedBelowTheWorldComesBack) {
    const FallCase& c = GetParam();
    e.loadSceneNow(1);
    e.frame();
    e.runSeconds(4);  // spawned, released and standing on the road
    auto moped = e.scene().find("mopo");
    auto spawn = e.scene().find("spawnplace");
    auto rescueObject = e.scene().find("fallrescue");
    ASSERT_TRUE(moped && spawn && rescueObject);
    auto* rescue = rescueObject->getComponent<game::FallRescue>();
    ASSERT_TRUE(rescue);
    auto* body = moped->getComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    ASSERT_TRUE(rescue->groundBelow(moped->position() + engine::Vec3{0, 0.5f, 0}));
    const engine::Vec3 road = moped->position();
    if (c.spawnOverNothing) spawn->setPosition({90000, 0.6f, 90000});
    // Left on its way down at a falling speed, as after an edge or a pass through the ground.
    moped->setPosition(road + c.offset);
    body->setVelocity({0, -20, 0});
    e.runSeconds(1.5);
    const engine::Vec3 at = moped->position();
    switch (c.expect) {
        case Expect::AtSpawn:
            EXPECT_EQ(rescue->rescues, 1);
            EXPECT_LT((at - spawn->position()).length(), 2.0f);
            break;
        case Expect::AtLastGround:
            EXPECT_EQ(rescue->rescues, 1);
            EXPECT_LT((at - road).length(), 2.0f) << "back where it last stood";
            break;
        case Expect::NotMoved:
            EXPECT_EQ(rescue->rescues, 0);
            break;
    }
    if (c.expect != Expect::NotMoved) {
        EXPECT_LT(body->velocity().length(), 5.0f) << "it comes back standing, not falling";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Falls, FallRescueTest,
    ::testing::Values(
        FallCase{"ThroughTheGround", {0, -30, 0}, false, Expect::AtSpawn},
        FallCase{"OffTheEdge", {80000, 5, 0}, false, Expect::AtSpawn},
        FallCase{"FarBelowEverything", {0, -3000, 0}, false, Expect::AtSpawn},
        FallCase{"SpawnWithoutGround", {0, -30, 0}, true, Expect::AtLastGround},
        FallCase{"JumpOverTheRoad", {0, 25, 0}, false, Expect::NotMoved}),
    [](const ::testing::TestParamInfo<FallCase>& i) { return std::string(i.param.name); });

}  // namespace
