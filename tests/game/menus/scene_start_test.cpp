// The two scene-start pieces of the graphics level: the light-shaft effect goes off at every
// level, and scenery only the lower levels show leaves at the highest.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/LightShafts.h"
#include "game/menus/shadowtarkastaja.h"
#include "game/menus/ultrataipois.h"
#include "tests/game/asset_engine.h"

namespace {

// An effect of its own built on the light shafts: not the one to switch off.
class GlowShafts : public engine::LightShafts {};

TEST(SceneStart, LightShaftsOfTheFirstCameraGoOff) {
    engine::Engine e(game_test::assetConfig({}, GAME_TEST_DATA "/game/menus"));
    auto* cam = e.scene().create("Main Camera");
    cam->addComponent<engine::Camera>();
    auto* glow = cam->addComponent<GlowShafts>();
    auto* shafts = cam->addComponent<engine::LightShafts>();
    auto* off = e.scene().create("switcher")->addComponent<game::ultrataipois>();
    e.runFrames(1);
    EXPECT_FALSE(shafts->isActive());
    EXPECT_TRUE(glow->isActive());
    EXPECT_EQ(off->feature.get(), shafts);
}

TEST(SceneStart, NoCameraOrNoShaftsSwitchesNothing) {
    engine::logtail::setQuiet(true);
    engine::Engine e(game_test::assetConfig({}, GAME_TEST_DATA "/game/menus"));
    auto* off = e.scene().create("switcher")->addComponent<game::ultrataipois>();
    e.runFrames(1);
    EXPECT_FALSE(off->feature);
    EXPECT_TRUE(engine::logtail::contains("Can't find features for renderer of camera"));

    e.scene().create("Main Camera")->addComponent<engine::Camera>();
    auto* again = e.scene().create("switcher")->addComponent<game::ultrataipois>();
    e.runFrames(1);
    EXPECT_FALSE(again->feature);
    engine::logtail::setQuiet(false);
}

TEST(SceneStart, LowLevelSceneryLeavesAtTheHighestLevel) {
    for (auto [level, stays] : {std::pair{0, true}, {2, true}, {3, false}, {4, false}}) {
        engine::Engine e(game_test::assetConfig({}, GAME_TEST_DATA "/game/menus"));
        e.prefs().setInt("shadow2", level);
        auto* o = e.scene().create("shadowblob");
        o->addComponent<game::shadowtarkastaja>();
        e.runFrames(2);
        EXPECT_EQ(e.scene().find("shadowblob") != nullptr, stays) << level;
    }
}

}  // namespace
