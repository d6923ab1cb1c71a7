// Tiles leave behind the moped and the road follows a replaced moped: a tile exactly 300 away
// stays, one laid far ahead waits until the moped has been near it, and a respawn's new moped is
// found again by the tiles and the generator.
#include "road_fixture.h"

namespace road_test {
namespace {

using engine::Vec3;

class TileRemoval : public RoadTest {
  protected:
    // The first tile, 1 s past its own start-up (its checks run from then on).
    engine::GameObject& firstTile() {
        makeGenerator();
        startRoad();
        e.runSeconds(1.1);
        return *gen->lastTile;
    }
};

TEST_F(TileRemoval, GoesOnlyBeyond300AfterTheMopedWasNear) {
    engine::GameObject& tile = firstTile();
    engine::Ref<engine::GameObject> ref(&tile);
    // Laid beyond 300 ahead: it waits for the moped instead of going at once.
    mopo->setPosition(tile.position() + Vec3{0, 0, -1000});
    e.runFrames(10);
    ASSERT_TRUE(ref) << "a tile the moped has not reached yet stays";
    mopo->setPosition(tile.position() + Vec3{0, 0, 300});
    e.runFrames(10);
    ASSERT_TRUE(ref) << "exactly 300 away stays";
    mopo->setPosition(tile.position() + Vec3{0, 0, 300.1f});
    e.runFrames(2);
    EXPECT_FALSE(ref) << "then beyond 300 it goes";
}

TEST_F(TileRemoval, AReplacedMopedIsFoundAgainASecondLater) {
    engine::GameObject& tile = firstTile();
    engine::Ref<engine::GameObject> ref(&tile);
    auto* d = tile.getComponent<game::roadDestruction>();
    ASSERT_EQ(d->ready, 1);
    e.scene().destroy(mopo);
    e.runFrames(2);
    EXPECT_EQ(d->ready, 0) << "stops checking while there is no moped";
    mopo = e.scene().create("mopo");
    mopo->setPosition(tile.position() + Vec3{0, 0, 10});
    e.runSeconds(0.5);
    EXPECT_EQ(d->ready, 0);
    e.runSeconds(0.6);
    ASSERT_EQ(d->ready, 1);
    EXPECT_EQ(d->playerDriver.get(), mopo);
    mopo->setPosition(tile.position() + Vec3{0, 0, 400});
    e.runFrames(2);
    EXPECT_FALSE(ref) << "and it measures against the new moped";
}

TEST_F(TileRemoval, TheRoadGoesOnWithARespawnedMoped) {
    engine::GameObject& tile = firstTile();
    e.scene().destroy(mopo);
    e.runFrames(5);
    EXPECT_EQ(gen->lastTile.get(), &tile) << "no moped, no road";
    mopo = e.scene().create("mopo");
    mopo->setPosition(tile.position());
    e.runFrames(1);
    EXPECT_NE(gen->lastTile.get(), &tile) << "the road goes on with the new moped";
    EXPECT_EQ(gen->player.get(), mopo);
}

TEST_F(TileRemoval, TheRoadEndsWhenItsNewestTileIsGone) {
    firstTile();
    gen->roadHardess = 100;  // curvature draws from 11 on lay nothing: t is queued below
    engine::GameObject* newest = gen->lastTile.get();
    mopo->setPosition(newest->position() + Vec3{0, 0, -5});
    layFrame({0, 11});
    e.scene().destroy(newest);
    layFrame({0, 11});
    ASSERT_FALSE(gen->lastTile);
    const float last = gen->newTileToPlayerDist;
    ASSERT_LT(last, 580) << "the last distance still asks for road";
    for (int i = 0; i < 5; ++i) layFrame({0, 9});
    EXPECT_EQ(gen->newTileToPlayerDist, last) << "the last distance stays";
    EXPECT_EQ(count("road_right5"), 0) << "nothing more is laid";
}

}  // namespace
}  // namespace road_test
