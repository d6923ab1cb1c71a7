// What the moped throws about on the real ride: smoke from the rear tyre in a burnout, sparks where its body slides on the road on its
// side (none on grass), and the nitro flame out of the back while the throttle is open.
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ScrapeSparks.h"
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

}  // namespace
