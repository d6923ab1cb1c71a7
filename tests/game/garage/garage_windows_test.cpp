// The garage's windows over its screen, on a wide screen, a 4:3 tablet and a phone held upright:
// a window opened through its real button is drawn over everything the garage shows (the left
// column, the nudge pad, the bottom bar and the bike in use's buttons once drew over the bike
// shop's Buy button and the coin shop's row names), its buttons are what a press at their
// middles reaches, and the bike shop closes with its own labelled button, which gives the
// garage back as leaving the shop does.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ui_canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

struct Window {
    const char* opener;  // the garage button that opens it
    const char* root;    // the window's object
};

struct Shape {
    int width, height;
};

// The rider, statistics, settings and decal windows slide in from below the screen (they once
// stayed there).
const Window kWindows[] = {{"alamenu2", "bikeshopwindow"},   {"alamenu3", "sellmenu"},
                           {"alamenu1", "partsmenu"},        {"alamenu0", "bikemenu"},
                           {"paintbutton", "paintmenu"},     {"riderbutton", "ridermenu"},
                           {"alamenu5", "statsmenu"},        {"garagesettingsbutton", "settingmenu"},
                           {"decalbutton", "decalsmenu"}};

bool under(const engine::GameObject* o, const engine::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

bool onScreen(const engine::ScreenRect& r, Shape s) {
    return r.max.x > 0 && r.max.y > 0 && r.min.x < s.width && r.min.y < s.height &&
           r.size().x > 1 && r.size().y > 1;
}

void press(garage_test::Garage& g, engine::GameObject& button) {
    g.engine.system<engine::Input>().scripted().click(engine::screenRectOf(button).centre());
    g.engine.runFrames(3);
}

// The garage of a save started once, with the window opened by a press on its button.
engine::GameObject& open(garage_test::Garage& g, Shape s, const Window& w) {
    g.engine.system<engine::Screen>().setSize(s.width, s.height);
    g.prefs().setInt("graffat", 1);
    g.open();
    g.seconds(1.5);
    press(g, g.object(w.opener));
    g.seconds(1.5);
    return g.object(w.root);
}

engine::UiSystem& ui(garage_test::Garage& g) { return g.scene().system<engine::UiSystem>(); }

class GarageWindows : public ::testing::TestWithParam<Shape> {};

TEST_P(GarageWindows, AnOpenWindowCoversTheGarageScreenAndTakesThePressesOverItsButtons) {
    const Shape s = GetParam();
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.root);
        garage_test::Garage g;
        engine::GameObject& window = open(g, s, w);
        const engine::Vec2 middle = engine::screenRectOf(window).centre();
        ASSERT_TRUE(middle.x > 0 && middle.x < s.width && middle.y > 0 && middle.y < s.height)
            << "the window did not open";
        // Every text of the window on the screen: nothing outside the window drawn after it
        // covers it.
        const std::vector<engine::DrawItem> list = ui(g).drawList();
        int texts = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const engine::DrawItem& t = list[i];
            if (t.kind != engine::DrawItem::Kind::Text || t.text.empty() ||
                !under(t.object.get(), &window))
                continue;
            auto b = engine::drawnBounds(t);
            if (!b || !onScreen(*b, s)) continue;
            ++texts;
            for (size_t j = i + 1; j < list.size(); ++j) {
                const engine::DrawItem& o = list[j];
                if (under(o.object.get(), &window) || o.color.a < 0.05f ||
                    (o.kind == engine::DrawItem::Kind::Image && o.fillAmount <= 0))
                    continue;
                auto ob = o.kind == engine::DrawItem::Kind::Text ? engine::drawnBounds(o)
                                                                  : std::optional(o.rect);
                if (ob && ob->intersect(*b).size().x > 2 && ob->intersect(*b).size().y > 2)
                    ADD_FAILURE() << o.object->name() << " draws over \"" << t.text << "\" ("
                                  << t.object->name() << ")";
            }
        }
        EXPECT_GT(texts, 2);
        // Each of its buttons on the screen is what a press at its middle reaches.
        int buttons = 0;
        for (engine::Button* b : g.scene().findComponents<engine::Button>()) {
            engine::GameObject& o = b->obj();
            if (!o.activeInHierarchy() || !under(&o, &window)) continue;
            const engine::ScreenRect r = engine::screenRectOf(o);
            if (!onScreen(r, s)) continue;
            const engine::Vec2 c = r.centre();
            if (c.x < 0 || c.y < 0 || c.x > s.width || c.y > s.height) continue;
            ++buttons;
            const engine::GameObject* hit = ui(g).raycast(c);
            EXPECT_TRUE(under(hit, &o)) << o.name() << " is under " << (hit ? hit->name() : "-");
        }
        EXPECT_GT(buttons, 0);
    }
}

// The bike shop's own close button, pressed through the screen, runs the shop's closing code:
// the shop is parked, the garage's own moped is back on the stand, in the camera's sight, and
// the bottom bar takes presses again.
TEST_P(GarageWindows, TheBikeShopClosesWithItsOwnButton) {
    const Shape s = GetParam();
    garage_test::Garage g;
    engine::GameObject& shop = open(g, s, {"alamenu2", "bikeshopwindow"});
    engine::GameObject& bar = g.object("alamenu0");
    EXPECT_FALSE(under(ui(g).raycast(engine::screenRectOf(bar).centre()), &bar))
        << "the bottom bar takes presses over the open shop";
    engine::GameObject& close = g.object("bikeshopwindowclose");
    ASSERT_TRUE(close.activeInHierarchy());
    ASSERT_TRUE(close.getComponent<engine::Text>() || !close.children().empty());
    press(g, close);
    g.seconds(0.5);
    EXPECT_GT(shop.localPosition().x, 5000) << "the shop stays open";
    EXPECT_TRUE(under(ui(g).raycast(engine::screenRectOf(bar).centre()), &bar));
    engine::GameObject& moped = g.stand();
    engine::Camera* cam = engine::Camera::main(g.scene());
    ASSERT_TRUE(cam);
    const engine::Vec3 p = moped.position() + engine::Vec3{0, 0.5f, 0};
    const engine::Vec4 c = cam->projectionMatrix(cam->aspect(s.width, s.height)) *
                           cam->viewMatrix() * engine::Vec4{p.x, p.y, p.z, 1};
    ASSERT_GT(c.w, 0) << "the stand is behind the camera";
    EXPECT_LT(std::abs(c.x / c.w), 0.6f);
    EXPECT_LT(std::abs(c.y / c.w), 0.6f);
    EXPECT_LT((cam->obj().position() - moped.position()).length(), 8);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GarageWindows,
                         ::testing::Values(Shape{1280, 720}, Shape{1024, 768}, Shape{1080, 1920}),
                         [](const ::testing::TestParamInfo<Shape>& i) {
                             return std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height);
                         });

}  // namespace
