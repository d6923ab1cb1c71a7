// The main ride's touch controls with gas and brake buttons (as the garage's first start sets
// them) on a wide screen, a 4:3 tablet and a phone held upright: the steering stick, Rear and
// Brake under the left thumb, Gas and Lean under the right, all in the lower part of the
// screen, none covering another, and Rear right beside the stick (upright it once stayed
// halfway up the screen, far from the thumb).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/asset_engine.h"

namespace {

struct Shape {
    int width, height;
};

class TouchControls : public ::testing::TestWithParam<Shape> {
  protected:
    TouchControls() { engine::logtail::setQuiet(true); }
    ~TouchControls() override { engine::logtail::setQuiet(false); }
};

// How far apart two rectangles are (0 when they touch or overlap).
float gap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    const float dx = std::max({0.0f, b.min.x - a.max.x, a.min.x - b.max.x});
    const float dy = std::max({0.0f, b.min.y - a.max.y, a.min.y - b.max.y});
    return std::max(dx, dy);
}

TEST_P(TouchControls, SitUnderTheirThumbsAndClearOfEachOther) {
    const Shape s = GetParam();
    engine::Engine e(game_test::assetConfig());
    e.system<engine::Screen>().setSize(s.width, s.height);
    e.prefs().setInt("controlinfo", 1);
    e.prefs().setInt("nappikaasu", 1);
    e.loadSceneNow(1);
    e.runSeconds(1);
    struct Control {
        const char* name;
        bool left;
        engine::ScreenRect rect;
    } controls[] = {{"control3", true, {}}, {"Brake", true, {}}, {"control2", true, {}},
                    {"control1", false, {}}, {"leanback", false, {}}};
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    for (Control& c : controls) {
        auto o = e.scene().find(c.name);
        ASSERT_TRUE(o && o->activeInHierarchy()) << c.name;
        c.rect = engine::screenRectOf(*o);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rect.centre().x < w / 2, c.left);
        EXPECT_LT(c.rect.centre().y, h * 0.4f);
        EXPECT_GE(c.rect.min.x, 0);
        EXPECT_LE(c.rect.max.x, w);
        EXPECT_GE(c.rect.min.y, 0);
    }
    for (size_t i = 0; i < std::size(controls); ++i)
        for (size_t j = i + 1; j < std::size(controls); ++j)
            EXPECT_FALSE(controls[i].rect.overlaps(controls[j].rect))
                << controls[i].name << " covers " << controls[j].name;
    EXPECT_LT(gap(controls[0].rect, controls[1].rect), w * 0.06f) << "Rear is far from the stick";
}

// Once the pause menu is open it covers the HUD on every screen shape, the first ride's notes
// made during the ride included: each HUD button's middle, under the menu's sheet, reaches the
// menu and not the button, and the menu's widgets are drawn after every HUD widget (Rear, Lean,
// the task button and the notes once drew over it).
TEST_P(TouchControls, AnOpenPauseMenuCoversThemAndTakesTheirTouches) {
    const Shape s = GetParam();
    engine::Engine e(game_test::assetConfig());
    e.system<engine::Screen>().setSize(s.width, s.height);
    e.prefs().setInt("nappikaasu", 1);
    e.loadSceneNow(1);
    e.runSeconds(3);
    auto pause = e.scene().find("settingsbutton");
    ASSERT_TRUE(pause);
    e.system<engine::Input>().scripted().click(engine::screenRectOf(*pause).centre());
    e.runFrames(3);
    auto menu = e.scene().find("gamemenu");
    ASSERT_TRUE(menu);
    ASSERT_NEAR(menu->localPosition().x, 0, 0.5f) << "the pause menu did not open";
    auto under = [&](const engine::GameObject* o) {
        for (; o; o = o->parent())
            if (o == menu.get()) return true;
        return false;
    };
    auto& ui = e.scene().system<engine::UiSystem>();
    for (const char* name : {"control3", "Brake", "control1", "leanback", "taskmanager",
                             "steernote", "throttlenote", "helptext1"}) {
        SCOPED_TRACE(name);
        auto o = e.scene().find(name);
        ASSERT_TRUE(o && o->activeInHierarchy());
        EXPECT_TRUE(under(ui.raycast(engine::screenRectOf(*o).centre())));
    }
    bool inMenu = false;
    for (const engine::DrawItem& it : ui.drawList()) {
        if (under(it.object.get())) inMenu = true;
        else EXPECT_FALSE(inMenu) << it.object->name() << " draws over the open pause menu";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchControls,
                         ::testing::Values(Shape{1280, 720}, Shape{1024, 768}, Shape{1080, 1920}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             return std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height);
                         });

}  // namespace
