// Skid marks: the rear wheel's burnout lays a trail of sections in the scene's ring buffer, the
// player's moped gets its emitters when it spawns and again after a respawn, and a scene or a
// wheel without the pieces rides on unmarked.
#include "game/riding/Skidmarks.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/TrailMesh.h"
#include "game/ridestart/bikespawn.h"
#include "game/riding/WheelSkidmarks.h"
#include "tests/game/riding/ride_harness.h"

namespace {

class SkidMarks : public ride_test::RideHarness {
  protected:
    game::Skidmarks& marks() {
        return *e.scene().find("Skidmarks")->getComponent<game::Skidmarks>();
    }
    game::WheelSkidmarks* emitter(const char* wheel) {
        engine::GameObject* w = findMoped()->findChild(wheel);
        return w ? w->getComponent<game::WheelSkidmarks>() : nullptr;
    }
    void burnout(double seconds) {
        drive(seconds, [](game::BikeControl& b) {
            b.input.accelFwd = 1;
            b.input.accelBack = 0;
            b.suttaa = 1;
        });
    }
    // A bare renderer with a small ring, and a wheel under a vehicle of the given name.
    game::Skidmarks& bareMarks(int ring) {
        auto* s = e.scene().create("Skidmarks")->addComponent<game::Skidmarks>();
        s->maxMarks = ring;
        s->setup();
        return *s;
    }
    engine::GameObject* wheelUnder(const char* vehicle) {
        engine::GameObject* v = e.scene().create(vehicle);
        engine::GameObject* w = e.scene().create("WheelBackWheelCollider", v);
        w->addComponent<engine::WheelCollider>();
        return w;
    }
};

TEST_F(SkidMarks, TheRearWheelMarksTheRoadInABurnoutOnlyOnTheGround) {
    ride();
    game::Skidmarks& s = marks();
    ASSERT_TRUE(emitter("WheelBackWheelCollider"));  // the spawned moped got its emitters
    ASSERT_TRUE(emitter("WheelFrontWheelCollider"));
    EXPECT_EQ(emitter("WheelBackWheelCollider")->skidmarks.get(), &s);

    const int before = s.numMarks;
    coast(0.5);
    EXPECT_EQ(s.numMarks, before);  // rolling without a burnout leaves nothing

    burnout(1.0);
    const int laid = s.numMarks - before;
    EXPECT_GT(laid, 30);  // one a physics step, the rear wheel only
    EXPECT_LE(laid, 51);
    const game::Skidmarks::markSection* last = s.section(s.numMarks - 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->lastIndex, s.numMarks - 2);  // one trail
    EXPECT_NEAR((last->posl - last->posr).length(), s.markWidth, 1e-4f);
    EXPECT_GT(
        e.scene().find("Skidmarks")->getComponent<engine::TrailMesh>()->mesh().triangleCount(), 0u);

    // The burnout ends in the 21st physics step with the throttle closed (0.42 s).
    coast(0.5);
    EXPECT_EQ(emitter("WheelBackWheelCollider")->lastSkidmark, -1);  // the trail ended

    // Thrown up high: the wheels leave the ground and no mark is laid in the air.
    findMoped()->setPosition(findMoped()->position() + engine::Vec3{0, 40, 0});
    body().setVelocity({});
    e.frame();
    const int inAir = s.numMarks;
    burnout(0.5);
    EXPECT_EQ(s.numMarks, inAir);
}

TEST_F(SkidMarks, SectionsStayWithinTheRingAndOverwrittenOnesAreNotJoined) {
    game::Skidmarks& s = bareMarks(4);
    const engine::Vec3 up{0, 1, 0};
    int last = -1;
    for (int i = 0; i < 6; ++i) last = s.AddSkidMark({0, 0, float(i)}, up, 0.5f, last);
    EXPECT_EQ(s.numMarks, 6);
    EXPECT_EQ(s.skidmarks.size(), 4u);
    EXPECT_FALSE(s.section(1));  // overwritten
    ASSERT_TRUE(s.section(2));
    // Sections 2..5 are held; 2's predecessor is gone, so three quads remain.
    EXPECT_EQ(s.getComponent<engine::TrailMesh>()->mesh().triangleCount(), 6u);
    // Lifted off the ground, a mark's width across its direction.
    const game::Skidmarks::markSection& sec = *s.section(5);
    EXPECT_FLOAT_EQ(sec.pos.y, s.groundOffset);
    EXPECT_NEAR((sec.posl - sec.posr).length(), s.markWidth, 1e-5f);
    EXPECT_NEAR(sec.posl.z, 5, 1e-5f);

    // Joining a section the ring has overwritten starts a new trail instead.
    const int restarted = s.AddSkidMark({0, 0, 9}, up, 0.5f, 0);
    EXPECT_EQ(s.section(restarted)->lastIndex, -1);
    // Intensity above 1 counts as 1; below 0 adds nothing.
    EXPECT_FLOAT_EQ(s.section(s.AddSkidMark({}, up, 3, -1))->intensity, 1.0f);
    const int count = s.numMarks;
    EXPECT_EQ(s.AddSkidMark({}, up, -0.1f, -1), -1);
    EXPECT_EQ(s.numMarks, count);

    // A trail's first section takes its direction from the second, at its own place.
    game::Skidmarks& t = bareMarks(8);
    const int a = t.AddSkidMark({0, 0, 0}, up, 1, -1);
    t.AddSkidMark({0, 0, 1}, up, 1, a);
    EXPECT_NEAR(t.section(a)->posl.z, 0, 1e-5f);
    EXPECT_NEAR((t.section(a)->posl - t.section(a)->posr).length(), t.markWidth, 1e-5f);
}

TEST_F(SkidMarks, TestttBindsTheRespawnedMopedOnce) {
    ride();
    burnout(0.5);
    game::Skidmarks& s = marks();
    const int before = s.numMarks;
    ASSERT_GT(before, 0);

    e.scene().destroy(findMoped());
    e.frame();
    e.scene().find("bikespawn")->getComponent<game::bikespawn>()->start();
    for (int i = 0; i < 200 && !findMoped(); ++i) e.frame();
    ASSERT_TRUE(findMoped());
    s.testtt();  // the ride start asks again: the wheel keeps one emitter
    auto* rear = emitter("WheelBackWheelCollider");
    ASSERT_TRUE(rear);
    EXPECT_EQ(rear->obj().getComponents<game::WheelSkidmarks>().size(), 1u);
    EXPECT_EQ(rear->skidmarks.get(), &s);

    for (int i = 0; i < 120 && bike().ready != 1; ++i) e.frame();
    e.runSeconds(1.0);
    burnout(0.5);
    EXPECT_GT(s.numMarks, before);
}

TEST_F(SkidMarks, TheOwnPassRunsOnceAndTestttTakesOnlyThePlayersMoped) {
    game::Skidmarks& s = bareMarks(16);
    engine::GameObject* menu = wheelUnder("vastusmopo");
    engine::GameObject* other = wheelUnder("car");
    e.frame();
    EXPECT_TRUE(s.skidmake);
    EXPECT_FALSE(menu->getComponent<game::WheelSkidmarks>());
    EXPECT_TRUE(other->getComponent<game::WheelSkidmarks>());

    engine::GameObject* late = wheelUnder("mopo");
    e.runFrames(3);
    EXPECT_FALSE(late->getComponent<game::WheelSkidmarks>());
    s.testtt();
    EXPECT_TRUE(late->getComponent<game::WheelSkidmarks>());
    EXPECT_FALSE(menu->getComponent<game::WheelSkidmarks>());

    // Vehicles without a moped controller draw nothing, whatever their wheels do.
    e.runSeconds(0.5);
    EXPECT_EQ(s.numMarks, 0);
}

TEST_F(SkidMarks, MissingPiecesDoNoHarm) {
    // An emitter with no renderer in the scene says so once and never draws.
    engine::GameObject* w = wheelUnder("mopo");
    auto* lone = w->addComponent<game::WheelSkidmarks>();
    // An emitter on an object without a wheel does nothing.
    auto* wheelless =
        e.scene().create("WheelBackWheelCollider")->addComponent<game::WheelSkidmarks>();
    e.runSeconds(0.2);
    EXPECT_TRUE(
        engine::logtail::contains("No skidmarks object found. Skidmarks will not be drawn"));
    EXPECT_FALSE(lone->skidmarks);
    EXPECT_FALSE(wheelless->wheel_col);

    // The ride start in a scene without skid marks still spawns the moped and its parts.
    spawn();
    e.scene().find("Skidmarks")->setActive(false);
    auto* spawner = e.scene().find("bikespawn")->getComponent<game::bikespawn>();
    engine::logtail::clear();
    spawner->tuunaaomamopo();
    spawner->obj().sendMessage("changeparts3");
    e.runSeconds(1.2);
    EXPECT_TRUE(findMoped());
    EXPECT_FALSE(engine::logtail::contains("bikespawn on"));
}

}  // namespace
