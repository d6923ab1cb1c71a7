// The surfaces the ride rules recognise by tag: the road and the ramps are "Street", the ground
// beside them "Grass" (the upside-down crash, the head sensor, the plate and the rack look for
// them), and every moped's surface table names the tags the tracks carry. A surface tagged
// otherwise is ridden on but never crashed on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/common/moped.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace {

const std::set<std::string> kCrashSurfaces = {"Street", "Grass"};

void solidColliders(const engine::GameObject& o, std::vector<const engine::GameObject*>& out) {
    for (auto* c : o.getComponents<engine::Collider>())
        if (!c->isTrigger()) {
            out.push_back(&o);
            break;
        }
    for (auto* ch : o.children()) solidColliders(*ch, out);
}

// The ride surfaces: every track the main ride builds and the ride scenes' own ground.
std::vector<std::string> trackTemplates(engine::Engine& e) {
    std::vector<std::string> out;
    for (const auto& f : std::filesystem::directory_iterator(e.templates().dir())) {
        const std::string n = f.path().stem().string();
        if (n.rfind("rata", 0) == 0) out.push_back(n);
    }
    return out;
}

TEST(SurfaceTags, EveryTrackSurfaceCarriesATagTheCrashRulesKnow) {
    engine::Engine e(game_test::assetConfig());
    const std::vector<std::string> tracks = trackTemplates(e);
    ASSERT_FALSE(tracks.empty());
    std::set<std::string> onTracks;
    for (const std::string& t : tracks) {
        SCOPED_TRACE(t);
        const engine::GameObject& root = e.templates().get(t);
        std::vector<const engine::GameObject*> solids;
        solidColliders(root, solids);
        ASSERT_FALSE(solids.empty());
        for (auto* s : solids) {
            EXPECT_TRUE(kCrashSurfaces.count(s->tag()))
                << s->name() << " is tagged \"" << s->tag() << "\"";
            onTracks.insert(s->tag());
        }
        bool road = false;
        for (auto* s : solids) road = road || (s->name() == "road" && s->tag() == "Street");
        EXPECT_TRUE(road) << "the road is \"Street\"";
    }
    EXPECT_EQ(onTracks, kCrashSurfaces);
    for (int n = 0; n < game::kMopedCount; ++n) {
        SCOPED_TRACE(game::mopedTemplateName(n));
        auto* bc = e.templates().get(game::mopedTemplateName(n)).getComponent<game::BikeControl>();
        ASSERT_NE(bc, nullptr);
        std::set<std::string> table;
        for (const game::HitGround& g : bc->bikeSetting.hitGround) table.insert(g.tag);
        EXPECT_EQ(table, kCrashSurfaces) << "the surface table names the tracks' surfaces";
    }
}

TEST(SurfaceTags, TheSecondRidesYardCarriesThemToo) {
    engine::Engine e(game_test::assetConfig());
    e.loadSceneNow(4);
    auto yard = e.scene().find("yard");
    ASSERT_TRUE(yard) << "the second ride holds its own world";
    std::vector<const engine::GameObject*> solids;
    solidColliders(*yard, solids);
    ASSERT_GT(solids.size(), 5u);
    for (auto* s : solids)
        EXPECT_TRUE(kCrashSurfaces.count(s->tag()))
            << s->name() << " is tagged \"" << s->tag() << "\"";
    auto road = e.scene().find("road");
    ASSERT_TRUE(road);
    EXPECT_EQ(road->tag(), "Street");
}

}  // namespace
