// What the moped throws about on the real ride: smoke from the rear tyre in a burnout, sparks where its body slides on the road on its
// side (none on grass), the nitro flame out of the back while the throttle is open, and the
// exhaust's puffs under throttle (fewer at the lowest graphics level, none on the garage stand).
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ScrapeSparks.h"
#include "game/riding/ExhaustSmoke.h"
#include "tests/game/riding/ride_harness.h"

namespace {

class MotionCues : public ride_test::RideHarness {
  protected:
    // Particles now alive in every wheel's skid plume.
    int smoke() {
        int n = 0;
        for (engine::GameObject* o : e.scene().findAll("WheelParticle"))
            if (auto* ps = o->getComponentInChildren<engine::ParticleSystem>()) n += ps->particleCount();
        return n;
    }
    // Puffs now alive out of the moped's pipe.
    int puffs(engine::GameObject& moped) {
        auto* pipe = moped.getComponentInChildren<game::ExhaustSmoke>();
        return pipe && pipe->smoke ? pipe->smoke->particleCount() : -1;
    }
    // Puffs after a second at full throttle on the ride at a graphics level.
    int puffsAtLevel(int level) {
        e.prefs().setInt("shadow2", level);
        ride();
        throttle(1.0);
        return puffs(*findMoped());
    }
    engine::ParticleSystem& sparks() {
        return *findMoped()->getComponent<engine::ScrapeSparks>()->sparks;
    }
};

TEST_F(MotionCues, TheRearTyreSmokesInABurnout) {
    ride();
    coast(0.5);
    EXPECT_EQ(smoke(), 0);  // rolling quietly leaves the air clear
    drive(1.0, [](game::BikeControl& b) {
        b.input.accelFwd = 1;
        b.input.accelBack = 0;
        b.suttaa = 1;
    });
    EXPECT_GT(smoke(), 20);
    coast(2.0);
    EXPECT_EQ(smoke(), 0);  // it clears once the burnout ends
}

TEST_F(MotionCues, ABodySlidingOnItsSideThrowsSparksOnTheRoadOnly) {
    ride();
    ASSERT_TRUE(findMoped()->getComponent<engine::ScrapeSparks>());
    EXPECT_EQ(sparks().particleCount(), 0);
    // Down on its side after a crash, sliding along the road. A moped still riding is righted by
    // its balance at once (laid at exactly 90 degrees it went upside down or upright by rounding).
    bike().ready = 0;
    auto slide = [&] {
        sparks().clear();
        engine::GameObject& m = *findMoped();
        m.setRotation(engine::Quat::euler(0, 0, 90) * m.rotation());
        m.setPosition(m.position() + engine::Vec3{0, 0.3f, 0});
        body().setVelocity(m.forward() * 14.0f);
        int most = 0;
        for (int i = 0; i < 20; ++i) {
            e.frame();
            most = std::max(most, sparks().particleCount());
        }
        return most;
    };
    EXPECT_GT(slide(), 10);
    for (engine::GameObject* o : e.scene().findAllWithTag("Street")) o->setTag("Grass");
    EXPECT_EQ(slide(), 0);
}

TEST_F(MotionCues, TheExhaustPuffsUnderThrottleOnly) {
    ride();
    coast(0.5);
    EXPECT_EQ(puffs(*findMoped()), 0) << "rolling with the throttle shut";
    throttle(1.0);
    const int full = puffs(*findMoped());
    EXPECT_GT(full, 10);
    coast(1.5);
    EXPECT_EQ(puffs(*findMoped()), 0) << "the puffs thin away once the throttle shuts";
    throttle(1.0, 0.3f);
    EXPECT_GT(puffs(*findMoped()), 0);
    EXPECT_LT(puffs(*findMoped()), full) << "a little throttle, fewer puffs";
}

TEST_F(MotionCues, TheLowestGraphicsLevelPuffsLess) {
    const int high = puffsAtLevel(3);
    const int low = puffsAtLevel(0);
    EXPECT_GT(low, 0);
    EXPECT_LT(low, high * 0.6) << high;
}

TEST_F(MotionCues, TheMopedOnTheGarageStandNeverSmokes) {
    e.loadSceneNow(0);
    engine::GameObject* stand = nullptr;
    for (int i = 0; i < 600 && !stand; ++i) {
        e.frame();
        stand = e.scene().find("mopo1").get();
    }
    ASSERT_NE(stand, nullptr);
    auto* control = stand->getComponent<game::BikeControl>();
    ASSERT_NE(control, nullptr);
    for (int i = 0; i < 120; ++i) {
        // Even with its throttle open and its engine said to be revving.
        control->input.accelFwd = 1;
        control->drive.motorRPM = 5000;
        control->ready = 1;
        e.frame();
    }
    EXPECT_EQ(puffs(*stand), 0);
}

}  // namespace
