// A traffic car on its own: the first target it picks, the waypoint search, the motor torque
// it keeps while steering, the bump rule, when it removes itself, and its visible wheels.
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/wheel_collider.h"
#include "road_fixture.h"

namespace road_test {
namespace {

using engine::Vec3;

class TrafficCar : public RoadTest {
  protected:
    TrafficCar() {
        mopo = e.scene().create("mopo");
        mopo->setPosition({0, 0, -50});
        // Sized before it is switched on, so the physics world takes it at that size.
        auto* ground = e.scene().create("ground", nullptr, false);
        ground->setPosition({0, -0.5f, 0});
        ground->addComponent<engine::BoxCollider>()->setSize({400, 1, 4000});
        ground->setActive(true);
    }
    engine::GameObject* waypoint(Vec3 at, const char* lane = "laneR1") {
        auto* w = e.scene().create(lane);
        w->setPosition(at);
        return w;
    }
    // A car at the origin heading +z on the lane; its start step runs on the next frame.
    game::vehicleScript& car(const char* lane = "laneR1", Vec3 at = {}) {
        engine::GameObject* c = e.scene().instantiate("trafficcar1", at, engine::Quat::identity());
        auto& v = *c->getComponent<game::vehicleScript>();
        v.nameWP_GO = lane;
        v.mylane = 1;
        v.mylane2 = 3;
        return v;
    }
    void started() { e.frame(); }
};

TEST_F(TrafficCar, StartsTowardTheNearestWaypointOfItsLaneWithin150) {
    waypoint({0, 0, 150});                                  // exactly 150: not taken
    engine::GameObject* first = waypoint({0, 0, 100});      // equal distances: the first wins
    waypoint({0, 0, -100});
    waypoint({0, 0, 20}, "laneL1");                         // another lane
    auto& v = car();
    started();
    EXPECT_EQ(v.targetsWPList.size(), 3u);
    EXPECT_EQ(v.targetWP.get(), first);
    EXPECT_EQ(v.motorPower, 500);
    EXPECT_EQ(v.playerDriver.get(), mopo);
}

TEST_F(TrafficCar, NothingWithin150OrAnUnknownLaneRemovesItAtItsFirstStep) {
    for (const char* lane : {"laneR1", "laneX"}) {
        waypoint({0, 0, 150});
        waypoint({0, 0, 30}, "laneX");
        auto& v = car(lane);
        engine::Ref<engine::GameObject> ref(v.gameObject());
        started();
        // The first physics step may have taken the car away already: read it only while the
        // handle says it is there.
        if (ref) {
            EXPECT_FALSE(v.targetWP) << lane;
            if (std::string(lane) == "laneX") {
                EXPECT_TRUE(v.targetsWPList.empty());
            }
        }
        e.runSeconds(0.05);
        EXPECT_FALSE(ref) << lane;
    }
}

TEST_F(TrafficCar, OnMap13EveryCarPullsWith1000) {
    e.prefs().setInt("maa", 13);
    waypoint({0, 0, 30});
    auto& v = car();
    started();
    EXPECT_EQ(v.motorPower, 1000);
    EXPECT_EQ(v.standardMotorPower, 1000);
}

TEST_F(TrafficCar, SteeringCostsMotorTorque) {
    struct Case {
        int standard;
        float steering;
        int power;
    };
    for (Case c : {Case{500, 10.7f, 450}, Case{500, -3.2f, 480}, Case{500, -0.5f, 495},
                   Case{500, 30, 350}, Case{500, 0, 500}, Case{100, -30, 0},
                   // A wild steering value loses all power instead of wrapping into more.
                   Case{500, 1e30f, 0}, Case{500, -1e30f, 0}})
        EXPECT_EQ(game::vehicleScript::powerAtSteering(c.standard, c.steering), c.power)
            << c.steering;
    // Through a step: a waypoint 45 degrees to the right is clamped to the 30 degree limit.
    waypoint({40, 0, 40});
    auto& v = car();
    started();
    v.fixedUpdate();
    EXPECT_EQ(v.steering, 30);
    EXPECT_NEAR(v.angle, 45, 1e-3f);
    EXPECT_EQ(v.motorPower, 350);
}

TEST_F(TrafficCar, SearchTakesTheNearestWaypointAheadBeyond6) {
    auto& v = car();
    engine::GameObject* reached = waypoint({0, 0, 4});
    started();
    ASSERT_EQ(v.targetWP.get(), reached);
    v.gameObject()->setPosition({});
    v.gameObject()->setRotation(engine::Quat::identity());
    waypoint({0, 0, 6});     // exactly 6: not taken
    waypoint({7, 0, 0});     // exactly at +90
    waypoint({-7, 0, 0});    // and -90
    waypoint({0, 0, -8});    // behind
    engine::GameObject* next = waypoint({1, 0, 9});
    waypoint({0, 0, 30});    // ahead but farther
    v.ScanForNextWP();
    EXPECT_EQ(v.targetWP.get(), next);
    EXPECT_NEAR(v.mostClosestDist, std::sqrt(82.0f), 1e-4f);
    EXPECT_EQ(v.standardMotorPower, 500);
}

TEST_F(TrafficCar, ATargetExactly5AwayStartsNoSearch) {
    engine::GameObject* target = waypoint({0, 0, 5});
    auto& v = car();
    started();
    v.gameObject()->setPosition({});
    waypoint({0, 0, 20});
    v.fixedUpdate();
    EXPECT_EQ(v.targetWP.get(), target);
}

TEST_F(TrafficCar, WithNoWaypointAheadItWaitsBrakedAndDrivesOnWhenTheRoadGrows) {
    auto& v = car();
    waypoint({0, 0, 3});
    waypoint({0, 0, -20});
    started();
    v.gameObject()->setPosition({});
    v.ScanForNextWP();
    EXPECT_EQ(v.standardMotorPower, 0);
    EXPECT_EQ(v.brakePower, 1000);
    v.gameObject()->setPosition({1, 0, 4});  // rolled on past it
    v.fixedUpdate();
    EXPECT_EQ(v.motorPower, 0);
    EXPECT_EQ(v.steering, 0) << "held straight while it waits";
    v.gameObject()->setPosition({});
    // A new tile's waypoint ahead: our car drives on with the torque it had.
    engine::GameObject* ahead = waypoint({0, 0, 20});
    v.ScanForNextWP();
    EXPECT_EQ(v.targetWP.get(), ahead);
    EXPECT_EQ(v.standardMotorPower, 500);
    EXPECT_EQ(v.brakePower, 0);
}

// A car waiting braked at its lane's end keeps its brakes on while nothing changes, and drives
// on at the step something lets a waypoint count: a new tile's waypoint ahead, a turn that puts
// one ahead, a roll that takes one past 6 m; one moved ahead it finds within a second.
TEST_F(TrafficCar, AWaitingCarDrivesOnOnceAWaypointCounts) {
    struct Case {
        const char* what;
        const char* lane;
        Vec3 extra;  // a waypoint of the lane that does not count while it waits
        int change;  // 0 a new waypoint 20 m ahead, 1 turned round, 2 rolled 0.5 m back,
                     // 3 the extra waypoint moved 20 m ahead, 4 a new waypoint behind
        int steps;   // after the change, until it drives on (0: it keeps waiting)
    } cases[] = {
        {"a new tile's waypoint", "laneR1", {0, 0, -20}, 0, 1},
        {"turned round", "laneR2", {0, 0, -20}, 1, 1},
        {"rolled back past 6 m", "laneL1", {0, 0, 5.8f}, 2, 1},
        {"a waypoint moved ahead", "laneL2", {0, 0, -20}, 3, 50},
        {"a new waypoint behind", "laneR1", {0, 0, -20}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        waypoint({0, 0, 3}, c.lane);
        engine::GameObject* extra = waypoint(c.extra, c.lane);
        auto& v = car(c.lane);
        started();
        engine::GameObject& o = *v.gameObject();
        o.setPosition({});  // held here: the test steps the car alone
        o.setRotation(engine::Quat::identity());
        for (int i = 0; i < 20; ++i) v.fixedUpdate();
        ASSERT_EQ(v.brakePower, 1000) << "waits at the end of its lane";
        engine::GameObject* next = nullptr;
        switch (c.change) {
            case 0: next = waypoint({0, 0, 20}, c.lane); break;
            case 1: o.setRotation(engine::Quat::euler(0, 180, 0)); next = extra; break;
            case 2: o.setPosition({0, 0, -0.5f}); next = extra; break;
            case 3: extra->setPosition({0, 0, 20}); next = extra; break;
            case 4: waypoint({0, 0, -30}, c.lane); break;
        }
        int ran = 0;
        while (ran < (c.steps > 0 ? c.steps : 60) && v.brakePower != 0) {
            v.fixedUpdate();
            ++ran;
        }
        if (c.steps == 0) {
            EXPECT_EQ(v.brakePower, 1000) << "still waiting";
        } else {
            EXPECT_EQ(v.targetWP.get(), next);
            EXPECT_EQ(v.brakePower, 0) << "drove on within " << c.steps << " steps";
            EXPECT_EQ(v.standardMotorPower, 500);
        }
        e.scene().destroy(&o);
        for (auto* w : e.scene().findAll(c.lane)) e.scene().destroy(w);
        e.frame();
    }
}

TEST_F(TrafficCar, ABumpFromOneSideCostsPower) {
    struct Case {
        const char* lane;
        float otherZ;
        const char* otherName;
        int loss;
    };
    const Case cases[] = {
        {"laneL1", 1, "car", 100}, {"laneL2", 1, "car", 100}, {"laneL1", -1, "car", 0},
        {"laneR1", -1, "car", 100}, {"laneR2", -1, "car", 100}, {"laneR1", 1, "car", 0},
        {"laneR1", -1, "truck", 0},
    };
    for (const Case& c : cases) {
        waypoint({0, 0, 30}, c.lane);
        auto& v = car(c.lane);
        started();
        auto* other = e.scene().create(c.otherName);
        other->setTag("car");
        other->setPosition(v.gameObject()->position() + Vec3{0, 0, c.otherZ});
        engine::Collision hit;
        hit.gameObject = other;
        const int before = v.standardMotorPower;
        v.onCollisionEnter(hit);
        v.onCollisionEnter(hit);
        EXPECT_EQ(before - v.standardMotorPower, 2 * c.loss) << c.lane << " " << c.otherZ;
        e.scene().destroy(v.gameObject());
        e.frame();
    }
}

TEST_F(TrafficCar, LeavesOnlyOnceTheMopedWasNearAndIsBeyond300) {
    for (int k = 0; k < 40; ++k) waypoint({0, 0, 10.0f + 12 * k});
    auto& v = car();
    engine::Ref<engine::GameObject> ref(v.gameObject());
    mopo->setPosition({0, 0, -1000});
    started();
    e.runSeconds(0.5);
    ASSERT_TRUE(ref) << "spawned far ahead of the moped: it stays";
    // One step at a time, the car held where it is.
    auto stepAt = [&](float d) {
        mopo->setPosition(v.gameObject()->position() + Vec3{0, 0, -d});
        v.fixedUpdate();
        return !v.gameObject()->destroyed();
    };
    EXPECT_TRUE(stepAt(300)) << "exactly 300 away stays";
    EXPECT_TRUE(stepAt(300)) << "and stays";
    EXPECT_FALSE(stepAt(300.5f));
}

TEST_F(TrafficCar, DrivesItsLaneWithTheVisibleWheelsOnTheWheelPoses) {
    for (int k = 0; k < 40; ++k) waypoint({0, 0, 10.0f + 12 * k});
    auto& v = car("laneR1", {0, 1, 0});
    started();
    e.runSeconds(4);
    const Vec3 at = v.gameObject()->position();
    EXPECT_GT(at.z, 10) << "it drives toward its waypoints";
    // Its springs rest at half travel, which puts its origin on the road.
    EXPECT_NEAR(at.y, 0, 0.02f) << "on its wheels";
    EXPECT_NEAR(at.x, 0, 0.5f) << "on its lane";
    for (const auto& axle : v.axleInfos)
        for (engine::WheelCollider* w : {axle.leftWheel.get(), axle.rightWheel.get()}) {
            Vec3 p;
            engine::Quat q;
            w->getWorldPose(p, q);
            EXPECT_LT(engine::distance(w->gameObject()->child(0)->position(), p), 0.05f);
        }
}

}  // namespace
}  // namespace road_test
