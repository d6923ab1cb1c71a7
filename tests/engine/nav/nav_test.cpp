// The navigation layer: a mesh baked from static colliders, agents that go around a wall, stop
// and resume, warp onto the mesh, an obstacle that closes a street and opens it again, and a
// surface added while the scene runs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/box_collider.h"

namespace {

using engine::Vec3;

class Nav : public ::testing::Test {
  protected:
    Nav() { engine::logtail::setQuiet(true); }
    ~Nav() override { engine::logtail::setQuiet(false); }

    // A static box under `parent`: `size` centred at `at`.
    engine::GameObject* box(engine::GameObject* parent, Vec3 at, Vec3 size) {
        auto* o = e.scene().create("box", parent);
        o->setPosition(at);
        o->addComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }
    // 60 x 60 of flat ground under "streets", surface at y = 0.
    engine::GameObject* streets() {
        auto* s = e.scene().create("streets");
        box(s, {0, -0.5f, 0}, {60, 1, 60});
        return s;
    }
    engine::NavAgent& agent(Vec3 at, float speed = 5) {
        auto* o = e.scene().create("agent");
        o->setPosition(at);
        auto* a = o->addComponent<engine::NavAgent>();
        a->speed = speed;
        return *a;
    }
    engine::NavWorld& world() { return engine::NavWorld::of(e.scene()); }
    // Steps until the agent is within `near` of where it is going, or the time is up; whether it
    // got there.
    bool travel(engine::NavAgent& a, double seconds, float near = 0.3f,
                const std::function<void()>& each = {}) {
        const double end = e.time().time + seconds;
        while (e.time().time < end) {
            e.frame();
            if (each) each();
            if (engine::distance(a.obj().position(), a.destination()) < near) return true;
        }
        return false;
    }

    engine::Engine e;
};

TEST_F(Nav, GoesAroundAWall) {
    auto* s = streets();
    box(s, {0, 1.5f, 0}, {30, 3, 1});  // a wall across, open beyond x = +-15
    s->addComponent<engine::NavSurface>();
    auto& a = agent({0, 0, -10});
    e.frame();
    ASSERT_TRUE(world().hasMesh());
    EXPECT_GT(world().polygonCount(), 0);
    ASSERT_TRUE(a.setDestination({0, 0, 10}));
    float widest = 0;
    const bool arrived = travel(a, 30, 0.3f, [&] {
        const Vec3 p = a.obj().position();
        widest = std::max(widest, std::fabs(p.x));
        EXPECT_FALSE(std::fabs(p.z) < 0.5f && std::fabs(p.x) < 15) << "through the wall";
    });
    EXPECT_TRUE(arrived);
    EXPECT_GT(widest, 15) << "it went round the end of the wall";
    EXPECT_NEAR(a.obj().position().y, 0, 0.3f) << "on the ground";
}

TEST_F(Nav, StopsAndResumes) {
    streets()->addComponent<engine::NavSurface>();
    auto& a = agent({0, 0, -20});
    e.frame();
    ASSERT_TRUE(a.setDestination({0, 0, 20}));
    e.runSeconds(1);
    const Vec3 held = a.obj().position();
    EXPECT_GT(held.z, -20 + 4) << "under way at its speed";
    a.stop();
    e.runSeconds(1);
    EXPECT_LT(engine::distance(a.obj().position(), held), 1e-4f) << "stopped where it was";
    EXPECT_GT(a.remainingDistance(), 30) << "and keeps its destination";
    a.resume();
    EXPECT_TRUE(travel(a, 10));
    EXPECT_TRUE(travel(a, 1)) << "and stays there";
}

TEST_F(Nav, WarpsOntoTheMesh) {
    streets()->addComponent<engine::NavSurface>();
    auto& a = agent({0, 0, 0});
    e.frame();
    EXPECT_TRUE(a.warp({10, 1.5f, 10}));
    EXPECT_LT(engine::distance(a.obj().position(), {10, 0, 10}), 0.3f);
    EXPECT_FALSE(a.warp({500, 0, 500})) << "far off the mesh";
    EXPECT_EQ(a.obj().position(), (Vec3{500, 0, 500}));
    EXPECT_FALSE(a.setDestination({500, 0, 500}));
}

TEST_F(Nav, AnObstacleClosesAStreetUntilItIsSwitchedOff) {
    auto* s = streets();
    // A street along z between two long walls; the only way from one end to the other.
    box(s, {-3.5f, 1.5f, 0}, {1, 3, 60});
    box(s, {3.5f, 1.5f, 0}, {1, 3, 60});
    s->addComponent<engine::NavSurface>();
    auto* block = e.scene().create("roadblock");
    block->setPosition({0, 1, 0});
    auto* obstacle = block->addComponent<engine::NavObstacle>();
    obstacle->size = {8, 2, 1};
    obstacle->setEnabled(false);
    auto& a = agent({0, 0, -20});
    e.frame();
    ASSERT_TRUE(a.setDestination({0, 0, 20}));
    obstacle->setEnabled(true);
    EXPECT_FALSE(travel(a, 12, 0.3f, [&] {
        EXPECT_LT(a.obj().position().z, -0.5f) << "past the block";
    }));
    EXPECT_GT(a.obj().position().z, -3) << "it came up to the block";
    obstacle->setEnabled(false);
    EXPECT_TRUE(travel(a, 12)) << "open again";
}

TEST_F(Nav, ASurfaceAddedWhileTheSceneRuns) {
    auto* s = streets();
    auto& a = agent({0, 0, 0});
    e.runFrames(3);
    EXPECT_FALSE(world().hasMesh());
    EXPECT_FALSE(a.setDestination({10, 0, 10}));
    s->addComponent<engine::NavSurface>();
    e.frame();
    ASSERT_TRUE(world().hasMesh());
    ASSERT_TRUE(a.setDestination({10, 0, 10}));
    EXPECT_TRUE(travel(a, 10));
}

}  // namespace
