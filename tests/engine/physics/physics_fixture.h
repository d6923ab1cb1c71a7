#pragma once
// A fresh engine per test and small builders for bodies and colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

using namespace engine;

class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() : e(config()) {}
    static EngineConfig config() {
        EngineConfig c;
        c.assetDir = GAME_ASSET_DIR;
        return c;
    }
    Scene& scene() { return e.scene(); }
    PhysicsWorld& world() { return PhysicsWorld::of(e.scene()); }
    // Physics steps of 0.02 s (frames run until that many steps have passed).
    void steps(int n) {
        int64_t target = e.time().fixedStepCount + n;
        while (e.time().fixedStepCount < target) e.frame();
    }
    GameObject* ground(float topY = 0) {
        GameObject* g = scene().create("Ground");
        g->setTag("Street");
        g->setPosition({0, topY - 0.5f, 0});
        g->addComponent<BoxCollider>()->setSize({100, 1, 100});
        return g;
    }
    // A box with a body (mass > 0) or a static box (mass 0).
    GameObject* box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}, float mass = 1,
                    GameObject* parent = nullptr) {
        GameObject* o = scene().create(name, parent);
        o->setPosition(pos);
        o->addComponent<BoxCollider>()->setSize(size);
        if (mass > 0) o->addComponent<Rigidbody>()->mass = mass;
        return o;
    }
    Engine e;
};

// Counts the contact and trigger callbacks its object receives.
struct Recorder : Component {
    int enter = 0, stay = 0, exit = 0;
    int tEnter = 0, tStay = 0, tExit = 0;
    std::vector<std::string> others;  // names of the other side, enter callbacks only
    Collision lastEnter;
    void onCollisionEnter(const Collision& c) override {
        ++enter;
        lastEnter = c;
        others.push_back(c.gameObject->name());
    }
    void onCollisionStay(const Collision&) override { ++stay; }
    void onCollisionExit(const Collision&) override { ++exit; }
    void onTriggerEnter(Collider& c) override {
        ++tEnter;
        others.push_back(c.obj().name());
    }
    void onTriggerStay(Collider&) override { ++tStay; }
    void onTriggerExit(Collider&) override { ++tExit; }
};

}  // namespace physics_test
