// Every moped template carries the names and child-index paths the ride finds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "game/common/moped.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace {

// Goes through the template of each moped number and checks that what a ride looks up is there:
// objects by name anywhere in the tree, bones by child index below the player, and the references
// held by BikeControl. byName searches depth first, a parent before its children, and returns the
// first match or null, so of two objects with one name only the first is checked. A failed ASSERT
// ends the test for the mopeds still to come, while a failed EXPECT lets the loop go on.
const engine::GameObject* byName(const engine::GameObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (auto* c : o.children())
        if (auto* f = byName(*c, name)) return f;
    return nullptr;
}

// Names anywhere in the moped, found by name by the ride, the camera, the rider and the parts.
const char* kNamed[] = {
    "WheelFront",    "WheelBack",   "WheelFront1",   "WheelBack1",      "putkenpaikka",
    "chassisparent", "Collider",    "MainBody2",     "Player",          "Skin_Mesh",
    "Root",          " Pelvis",     " Spine",        " Spine1",         " Neck",
    " Head",         "helmet",      "Steer",         "righthand",       "righthandc",
    "lefthand",      "rightleg",    "leftleg",       "Sounds",          "CrashSound",
    "aaniparent",    "kahva",       "kahva2",        "tanko",           "penkki",
    "ratasparent",   "ketjuparent", "LowCrashSound", "turbogaugeparent"};

// Stunt-pose paths below "Player".
const std::vector<std::vector<int>> kPosePaths = {{0, 0},
                                                  {0, 0, 1},
                                                  {0, 0, 0},
                                                  {0, 0, 1, 0},
                                                  {0, 0, 0, 0},
                                                  {0, 0, 2, 0, 0, 1, 0},
                                                  {0, 0, 2, 0, 0, 1, 0, 0},
                                                  {0, 0, 2, 0, 0, 1, 0, 0, 0},
                                                  {0, 0, 2, 0, 0, 2, 0, 0, 0},
                                                  {0, 0, 2, 0, 0, 2, 0},
                                                  {0, 0, 2, 0, 0, 2, 0, 0}};

TEST(MopedTemplates, CarryTheRigTheRideFinds) {
    engine::Engine e(game_test::assetConfig());
    for (int n = 0; n < game::kMopedCount; ++n) {
        SCOPED_TRACE(game::mopedTemplateName(n));
        const engine::GameObject& root = e.templates().get(game::mopedTemplateName(n));
        auto* rb = root.getComponent<engine::Rigidbody>();
        ASSERT_NE(rb, nullptr);
        EXPECT_NEAR(rb->mass, 1000, 1);
        auto* bc = root.getComponent<game::BikeControl>();
        ASSERT_NE(bc, nullptr);
        for (const char* name : kNamed) EXPECT_NE(byName(root, name), nullptr) << name;
        const engine::GameObject* player = byName(root, "Player");
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->parent()->name(), "MainBody2");
        // The chain runs from Player to MainBody2, one object in between, then the root, so a
        // level added or removed anywhere in it fails here.
        EXPECT_EQ(player->parent()->parent()->parent(), &root) << "three levels below the root";
        // Child 0 begins every pose path and child 1 is the skin, so these two must not swap
        // places.
        EXPECT_EQ(player->child(1)->name(), "Skin_Mesh");
        // Each number picks a child of the object reached so far: {0, 0, 1} is Player's child 0,
        // that one's child 0, then its child 1.
        for (auto& path : kPosePaths) {
            const engine::GameObject* o = player;
            for (int i : path) o = i < o->childCount() ? o->child(i) : nullptr;
            EXPECT_NE(o, nullptr);
            if (!o) break;
        }
        const engine::GameObject* helmet = byName(root, "helmet");
        // This count and those below are exact, so adding a variant to the templates means
        // changing the test too.
        ASSERT_EQ(helmet->childCount(), 4);
        for (auto* m : helmet->children()) EXPECT_EQ(m->childCount(), 1);
        EXPECT_EQ(byName(root, "ratasparent")->childCount(), 5);
        EXPECT_EQ(byName(root, "ketjuparent")->childCount(), 3);
        EXPECT_FALSE(root.child(2)->activeSelf()) << "child 2 shows only on other players' mopeds";
        EXPECT_EQ(bc->views.size(), 4u);
        EXPECT_GE(bc->osatkaytossa.size(), 15u);
        // The list holds the addresses of the fields, so the loop tests BikeControl's own
        // references, each of which must be set.
        for (auto* r : {&bc->cameratarget, &bc->fpspaikka, &bc->kyytilaisenpaikka,
                        &bc->nitronpaikka, &bc->aaniparent})
            EXPECT_TRUE(*r);
        EXPECT_TRUE(bc->bikeWheels.wheels.wheelFront && bc->bikeWheels.wheels.AxleBack &&
                    bc->bikeSetting.bikeSteer && bc->bikeSetting.MainBody2);
        // Four to seven gears pass, both ends included.
        EXPECT_GE(bc->bikeSetting.gears.size(), 4u);
        EXPECT_LE(bc->bikeSetting.gears.size(), 7u);
    }
}

}  // namespace
