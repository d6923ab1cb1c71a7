// The props beside the endless road, on every real tile: they come as a child "roadside" after
// what the road reads (its first children stay the decorations and the end marker),
// carry no collider, and no part of them stands on the asphalt a car or the moped rides on.
// The main ride's tracks get marker posts beside their shoulders the same way, and the
// low-detail ones trees over the fields: never on the road, its ramps and their run-up, the
// shoulders or the stunt pads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/MeshFilter.h"
#include "tests/game/asset_engine.h"

namespace {

std::vector<std::string> templatesStarting(const engine::Engine& e, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& f : std::filesystem::directory_iterator(e.config().assetDir / "templates")) {
        const std::string n = f.path().stem().string();
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    return out;
}

std::vector<std::string> tileNames(const engine::Engine& e) {
    return templatesStarting(e, "road_");
}

// Vertices of `mesh` (drawn by `at`) that lie over one of the tile's asphalt pieces, from just
// below its top to 12 m above it.
int onTheRoad(engine::GameObject& tile, engine::GameObject& at, const engine::Mesh& mesh) {
    int n = 0;
    for (engine::GameObject* piece : tile.children()) {
        if (piece->name().rfind("asphalt", 0) != 0) continue;
        const engine::Vec3 size = piece->localScale();
        for (const engine::Vec3& v : mesh.positions) {
            // In the piece's unit box: its top is at y = 0.5.
            const engine::Vec3 p = piece->inverseTransformPoint(at.transformPoint(v));
            const float up = (p.y - 0.5f) * size.y;
            n += std::fabs(p.x) < 0.5f && std::fabs(p.z) < 0.5f && up > -0.05f && up < 12;
        }
    }
    return n;
}

TEST(Roadside, PropsStandOffTheRoadWithoutAColliderOnEveryTile) {
    engine::Engine e{game_test::assetConfig()};
    const std::vector<std::string> tiles = tileNames(e);
    ASSERT_GE(tiles.size(), 15u);
    for (const std::string& name : tiles) {
        engine::GameObject* tile = e.scene().instantiate(name);
        ASSERT_NE(tile, nullptr) << name;
        const auto& kids = tile->children();
        ASSERT_GE(kids.size(), 6u) << name;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(kids[k]->name(), "decor" + std::to_string(k)) << name;
        EXPECT_EQ(kids[4]->name(), "roadEndCoords") << name;
        engine::GameObject* props = tile->findChild("roadside");
        ASSERT_NE(props, nullptr) << name;
        EXPECT_EQ(props->getComponentInChildren<engine::Collider>(), nullptr) << name;
        auto* filter = props->getComponent<engine::MeshFilter>();
        ASSERT_TRUE(filter && filter->get()) << name;
        EXPECT_GT(filter->get()->vertexCount(), 200u) << name << ": trees, posts and a fence";
        EXPECT_EQ(onTheRoad(*tile, *props, *filter->get()), 0) << name;
        e.scene().destroy(tile);
    }
}

// Every box piece under `o` whose name starts with one of `names`.
void boxesNamed(engine::GameObject& o, const std::vector<std::string>& names,
                std::vector<engine::GameObject*>& out) {
    for (engine::GameObject* c : o.children()) {
        for (const std::string& n : names)
            if (c->name().rfind(n, 0) == 0) out.push_back(c);
        boxesNamed(*c, names, out);
    }
}

// The marker posts of every track, and the low-detail tracks' trees over the fields (the
// detailed ones draw each tree on its own), in one mesh each.
TEST(Roadside, MarkerPostsAndFieldTreesStandBesideTheMainRideTracksNeverOnWhatIsRidden) {
    engine::Engine e{game_test::assetConfig()};
    std::vector<std::string> tracks = templatesStarting(e, "rata");
    ASSERT_GE(tracks.size(), 30u);
    for (const std::string& name : tracks) {
        engine::GameObject* track = e.scene().instantiate(name);
        ASSERT_NE(track, nullptr) << name;
        // The road's box reaches over the ramps and the stretch before each one.
        std::vector<engine::GameObject*> ridden;
        boxesNamed(*track, {"road", "ramp", "shoulder", "pad"}, ridden);
        ASSERT_GE(ridden.size(), 7u) << name;
        const bool detailed = name.rfind("ratahd", 0) == 0;
        for (const char* what : {"roadmarkers", "fieldtrees"}) {
            engine::GameObject* props = track->findChild(what);
            if (detailed && std::string(what) == "fieldtrees") {
                EXPECT_EQ(props, nullptr) << name;
                continue;
            }
            ASSERT_NE(props, nullptr) << name << " " << what;
            EXPECT_EQ(props->getComponentInChildren<engine::Collider>(), nullptr) << name;
            auto* filter = props->getComponent<engine::MeshFilter>();
            ASSERT_TRUE(filter && filter->get()) << name << " " << what;
            EXPECT_GT(filter->get()->vertexCount(), 1000u) << name << " " << what;
            int on = 0;
            for (engine::GameObject* piece : ridden)
                for (const engine::Vec3& v : filter->get()->positions) {
                    const engine::Vec3 p = piece->inverseTransformPoint(props->transformPoint(v));
                    on += std::fabs(p.x) < 0.5f && std::fabs(p.z) < 0.5f;
                }
            EXPECT_EQ(on, 0) << name << " " << what;
        }
        e.scene().destroy(track);
    }
}

}  // namespace
