// The loop a new player meets, driven the way a player drives it: taps on the widgets where
// they are drawn. The garage opens, a ride button takes the chosen moped to the main ride, the
// moped is ridden forward with the on-screen throttle, and the ride's garage button comes back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace {

struct PlayLoop : ::testing::Test {
    engine::Engine e{game_test::assetConfig()};
    engine::ScriptedInput& input = e.system<engine::Input>().scripted();

    PlayLoop() { engine::logtail::setQuiet(true); }
    ~PlayLoop() override { engine::logtail::setQuiet(false); }

    engine::GameObject& named(const std::string& name) {
        auto found = e.scene().find(name);
        if (!found) throw engine::MissingObject(name);
        return *found;
    }
    // Where the player sees the widget: its rectangle on the screen, which must be on it and
    // be what a touch there reaches first (no panel or overlay over it).
    engine::Vec2 onScreen(const std::string& name) {
        const engine::Vec2 at = engine::screenRectOf(named(name)).centre();
        engine::GameObject* hit = e.scene().system<engine::UiSystem>().raycast(at);
        EXPECT_TRUE(hit && (hit == &named(name) || hit->parent() == &named(name)))
            << name << " is covered by " << (hit ? hit->name() : std::string("nothing"));
        return at;
    }
    void tap(const std::string& name) {
        input.click(onScreen(name));
        e.runFrames(3);
    }
};

TEST_F(PlayLoop, GarageToTheMainRideAndBack) {
    e.prefs().setInt("maa", 7);  // a launch from another map before, to see this one's
    e.loadSceneNow(0);
    e.runSeconds(1.5);  // the loading overlay is gone, the moped shown
    ASSERT_EQ(e.scene().buildIndex(), 0);

    tap("nextmopobutton");
    EXPECT_EQ(e.prefs().getInt("mopo"), 1);
    e.runSeconds(1);

    tap("gotoplay");
    EXPECT_EQ(named("levelwindow").localPosition(), (engine::Vec3{0, 0, 0}));
    tap("launch311311");
    ASSERT_EQ(e.scene().buildIndex(), 1);
    EXPECT_EQ(e.scene().name(), "touchuus1");
    EXPECT_EQ(e.prefs().getInt("maa"), 0);

    e.runSeconds(2.5);
    engine::GameObject& moped = named("mopo");
    auto* bike = moped.getComponent<game::BikeControl>();
    auto* camera = named("Main Camera").getComponent<game::BikeCamera>();
    ASSERT_TRUE(bike && camera);
    EXPECT_EQ(bike->ready, 1);
    EXPECT_EQ(camera->ready, 1);
    EXPECT_EQ(bike->mopo, 1) << "the ride has the moped chosen in the garage";

    // A new player rides with the throttle button (the garage's first start chose it).
    const engine::Vec3 from = moped.position();
    const engine::Vec2 throttle = onScreen("control1");
    input.touchDown(0, throttle);
    e.runSeconds(4);
    const engine::Vec3 moved = moped.position() - from;
    EXPECT_GT(engine::dot(moved, moped.forward()), 5) << "metres ridden forward";
    input.now().touchUp(0, throttle);
    e.runFrames(2);

    tap("garagebutton");
    EXPECT_EQ(e.scene().buildIndex(), 0);
    EXPECT_TRUE(e.scene().find("renderplace"));
}

}  // namespace
