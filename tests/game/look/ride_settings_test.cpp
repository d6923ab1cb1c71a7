// The settings of the network tracks, the harbour yard and the police town, on the real
// scenes: what they add stands where no moped starts, rides or looks for something. A ball
// dropped onto each such place lands on the ride's own ground, never on a rail, a container
// stack or a shed; the town's additions carry no collider, so its navigation surface stays as
// the streets make it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "tests/game/asset_engine.h"

namespace {

using engine::Vec3;

struct RideSettings : game_test::RideTest {
    // The scene loaded and its colliders in the physics world, without what moves (the
    // moped and its rider: a ball would land on them first).
    void load(int index) {
        e.loadSceneNow(index);
        e.runFrames(3);
        for (engine::Rigidbody* body : e.scene().findComponents<engine::Rigidbody>())
            body->obj().setActive(false);
        e.runFrames(1);
    }

    // The name of what a ball of 0.4 m dropped from 8 m above `at` lands on ("" for nothing).
    std::string landsOn(Vec3 at) {
        engine::RaycastHit hit;
        if (!engine::PhysicsWorld::of(e.scene())
                 .sphereCast({at.x, at.y + 8, at.z}, 0.4f, {0, -1, 0}, hit, 20))
            return "";
        return hit.gameObject ? hit.gameObject->name() : "?";
    }

    Vec3 placeOf(const char* name) {
        engine::GameObject* o = e.scene().find(name).get();
        EXPECT_TRUE(o) << name;
        return o ? o->position() : Vec3{};
    }
};

TEST_F(RideSettings, EveryNetworkPlayersStartingPlaceIsOnTheTracksOwnGround) {
    for (int scene : {3, 5, 6}) {
        load(scene);
        ASSERT_TRUE(e.scene().find("horizon")) << "scene " << scene << " has its setting";
        const Vec3 spawn = placeOf("spawnplace");
        // The network manager puts player k (of up to 16) 2 (k + 1) m along z from the spawn.
        for (int k = 0; k < 16; ++k) {
            const Vec3 at{spawn.x, spawn.y, spawn.z + 2.0f * (k + 1)};
            const std::string under = landsOn(at);
            EXPECT_TRUE(under == "road" || under == "ground")
                << "scene " << scene << ", player " << k << " starts on \"" << under << "\"";
        }
    }
}

// Points along the middle and both edges of a box piece's top, every 5 m.
std::vector<Vec3> topOf(engine::GameObject& piece) {
    std::vector<Vec3> out;
    const Vec3 size = piece.localScale();
    const float along = size.z > size.x ? size.z : size.x;
    for (float t = -0.5f; t <= 0.5f; t += 5.0f / along)
        for (float across : {-0.4f, 0.0f, 0.4f}) {
            const Vec3 local = size.z > size.x ? Vec3{across, 0.5f, t} : Vec3{t, 0.5f, across};
            out.push_back(piece.transformPoint(local));
        }
    return out;
}

TEST_F(RideSettings, TheYardsStacksAndShedsStandOffItsRoadsItemsAndCoins) {
    load(4);
    const std::set<std::string> added = {"stack", "shed"};
    ASSERT_TRUE(e.scene().find("yardlook"));
    int stacks = 0;
    for (engine::GameObject* o : e.scene().find("yardlook")->children())
        stacks += o->name() == "stack" && o->getComponent<engine::Collider>() != nullptr;
    EXPECT_GT(stacks, 20);

    std::vector<std::pair<std::string, Vec3>> places;
    for (const char* road : {"road", "roadnorth", "roadwest", "roadeast", "pier"}) {
        engine::GameObject* piece = e.scene().find(road).get();
        ASSERT_NE(piece, nullptr) << road;
        for (const Vec3& p : topOf(*piece)) places.push_back({road, p});
    }
    for (engine::GameObject* item : e.scene().findAllWithTag("hiddenitem"))
        places.push_back({"hidden item", item->position()});
    for (int k = 0; e.scene().find("coinplace" + std::to_string(k)); ++k)
        places.push_back({"coin place", e.scene().find("coinplace" + std::to_string(k))->position()});
    for (int k = 0; k < 6; ++k) places.push_back({"lamp", placeOf(("lamp" + std::to_string(k)).c_str())});
    places.push_back({"spawn", placeOf("spawnplace")});
    ASSERT_GT(places.size(), 150u);
    for (const auto& [what, at] : places)
        EXPECT_EQ(added.count(landsOn(at)), 0u)
            << what << " at (" << at.x << ", " << at.z << ") is under a " << landsOn(at);
}

TEST_F(RideSettings, TheTownsBuildingsAndPaintAreDrawnOnly) {
    load(17);
    engine::GameObject* look = e.scene().find("townlook").get();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getComponentInChildren<engine::Collider>(), nullptr);
    auto* paint = e.scene().find("townpaint")->getComponent<engine::MeshFilter>();
    ASSERT_TRUE(paint && paint->get());
    EXPECT_GT(paint->get()->vertexCount(), 10000u) << "lines, crossings, pavements and roofs";
    // The start is on the street, not on anything the setting laid.
    EXPECT_EQ(landsOn(placeOf("spawnplace")), "street");
}

}  // namespace
