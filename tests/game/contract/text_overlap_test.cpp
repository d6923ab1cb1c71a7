// The main screens' texts do not cover each other on a 16:9 screen and on a phone held upright
// (9:16, the upright layout) once the scene has started (the garage, whose two video buttons
// once came in one over the other, the main ride, the yard ride and the traffic challenge, whose
// line of help once ran over the settings buttons), nor the first ride's notes and tutorial
// line at 16:9, on a 4:3 tablet (where the line once ran over the steering note) and upright
// (where the notes, made during the ride, once kept the wide places and the gas note ran over
// the Watch button), the police ride (its survival clock once had no caption and ran under the
// settings buttons) and the lobby (whose track buttons once lay over its room buttons): no two
// texts that draw share more than a sliver of screen. Texts of the same widget (an icon and its
// caption, a value and its unit inside one button) may sit together.
//
// The player's name is a fixed one wider than any that can be typed (a name saved before the
// entry had its limit, or a sign-in's user name), so the garage's top row and the ride's HUD are
// read with the worst name, not with whatever the first start happened to make up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/ui_canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/asset_engine.h"

namespace {

constexpr float kSliver = 2;  // pixels two texts' drawn boxes may share either way
constexpr const char* kLongestName = "MWMWMWMWMWMWMWMWMWMWMWMW";

struct Drawn {
    std::string where;
    const engine::GameObject* object;
    float x0, y0, x1, y1;
};

// The nearest ancestor with a button, or the text's own object: texts under one button belong
// together.
const engine::GameObject* widgetOf(const engine::GameObject* o) {
    for (const engine::GameObject* p = o; p; p = p->parent())
        if (p->getComponent<engine::Button>()) return p;
    return o;
}

struct Shot {
    int scene, width, height;
    bool firstRide = false;  // the first ride's notes and tutorial line on screen
};

class TextOverlap : public ::testing::TestWithParam<Shot> {
  protected:
    TextOverlap() { engine::logtail::setQuiet(true); }
    ~TextOverlap() override { engine::logtail::setQuiet(false); }
};

// The shot's scene on its screen, run until its HUD is up.
void start(engine::Engine& e, const Shot& shot) {
    e.system<engine::Screen>().setSize(shot.width, shot.height);
    e.prefs().setInt("graffat", 1);
    // Past the first ride's notes, unless the shot is of them: then with the gas and brake
    // buttons the garage's first start chooses, whose brake button carries the tutorial line.
    if (!shot.firstRide) e.prefs().setInt("controlinfo", 1);
    else e.prefs().setInt("nappikaasu", 1);
    if (shot.scene == 0) {
        // The garage's first start makes a name up; the name is given after it.
        e.loadSceneNow(0);
        e.runFrames(2);
    }
    // Signed in before: the sign-in does not put its user name in place of the one given.
    e.prefs().setInt("ekakerta", 1);
    e.prefs().setString("myname", kLongestName);
    e.loadSceneNow(shot.scene);
    e.runSeconds(shot.firstRide ? 6 : 4);
}

TEST_P(TextOverlap, NoTwoTextsCoverEachOther) {
    engine::Engine e(game_test::assetConfig());
    const Shot shot = GetParam();
    const float w = static_cast<float>(shot.width), h = static_cast<float>(shot.height);
    start(e, shot);
    auto* ui = e.scene().findSystem<engine::UiSystem>();
    ASSERT_TRUE(ui);
    std::vector<Drawn> texts;
    for (const engine::DrawItem& it : ui->drawList()) {
        if (it.kind != engine::DrawItem::Kind::Text || it.text.empty()) continue;
        auto b = engine::drawnBounds(it);
        if (!b || b->max.x < 0 || b->max.y < 0 || b->min.x > w || b->min.y > h) continue;
        std::string name = it.object ? it.object->name() : "?";
        texts.push_back({name + " \"" + it.text.substr(0, 30) + "\"", widgetOf(it.object.get()),
                         b->min.x, b->min.y, b->max.x, b->max.y});
    }
    ASSERT_FALSE(texts.empty());
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Drawn &a = texts[i], &b = texts[j];
            if (a.object && a.object == b.object) continue;
            const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (w > kSliver && h > kSliver)
                ADD_FAILURE() << "scene " << shot.scene << " at " << shot.width << "x"
                              << shot.height << ": " << a.where << " and " << b.where << " share "
                              << w << "x" << h << " px";
        }
}

// Buttons neither: two buttons that draw on the screen do not share more than a sliver (the
// lobby's track buttons once lay over its room buttons, the pause menu's settings over its
// own column), a button inside another's rectangle (a part of it) aside; and no text of its
// own lies over a button (the road modes' clock once ran under the settings buttons).
TEST_P(TextOverlap, NoTwoButtonsCoverEachOther) {
    engine::Engine e(game_test::assetConfig());
    const Shot shot = GetParam();
    const float w = static_cast<float>(shot.width), h = static_cast<float>(shot.height);
    start(e, shot);
    auto* ui = e.scene().findSystem<engine::UiSystem>();
    ASSERT_TRUE(ui);
    std::vector<Drawn> buttons;
    for (const engine::DrawItem& it : ui->drawList()) {
        if (it.kind != engine::DrawItem::Kind::Image || !it.object ||
            !it.object->getComponent<engine::Button>())
            continue;
        const engine::ScreenRect& r = it.rect;
        if (r.max.x < 0 || r.max.y < 0 || r.min.x > w || r.min.y > h) continue;
        buttons.push_back({it.object->name(), it.object.get(), r.min.x, r.min.y, r.max.x, r.max.y});
    }
    ASSERT_FALSE(buttons.empty());
    // Texts of no button: their glyphs as drawn.
    std::vector<Drawn> loose;
    for (const engine::DrawItem& it : ui->drawList()) {
        if (it.kind != engine::DrawItem::Kind::Text || it.text.empty() || !it.object ||
            widgetOf(it.object.get())->getComponent<engine::Button>())
            continue;
        if (auto b = engine::drawnBounds(it))
            loose.push_back({it.object->name() + " \"" + it.text.substr(0, 30) + "\"",
                             it.object.get(), b->min.x, b->min.y, b->max.x, b->max.y});
    }
    for (const Drawn& t : loose)
        for (const Drawn& b : buttons) {
            const float ow = std::min(t.x1, b.x1) - std::max(t.x0, b.x0);
            const float oh = std::min(t.y1, b.y1) - std::max(t.y0, b.y0);
            if (ow > kSliver && oh > kSliver)
                ADD_FAILURE() << "scene " << shot.scene << " at " << shot.width << "x"
                              << shot.height << ": " << t.where << " lies over the button "
                              << b.where << " (" << ow << "x" << oh << " px)";
        }
    auto inside = [](const engine::GameObject* o, const engine::GameObject* in) {
        for (const engine::GameObject* p = o->parent(); p; p = p->parent())
            if (p == in) return true;
        return false;
    };
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Drawn &a = buttons[i], &b = buttons[j];
            if (inside(a.object, b.object) || inside(b.object, a.object)) continue;
            const float ow = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float oh = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (ow > kSliver && oh > kSliver)
                ADD_FAILURE() << "scene " << shot.scene << " at " << shot.width << "x"
                              << shot.height << ": buttons " << a.where << " and " << b.where
                              << " share " << ow << "x" << oh << " px";
        }
}

std::string shotName(const ::testing::TestParamInfo<Shot>& i) {
    return "Scene" + std::to_string(i.param.scene) + (i.param.firstRide ? "FirstRide" : "");
}

INSTANTIATE_TEST_SUITE_P(MainScreens, TextOverlap,
                         ::testing::Values(Shot{0, 1280, 720}, Shot{1, 1280, 720},
                                           Shot{2, 1280, 720}, Shot{3, 1280, 720},
                                           Shot{4, 1280, 720}, Shot{7, 1280, 720},
                                           Shot{10, 1280, 720}, Shot{17, 1280, 720},
                                           Shot{18, 1280, 720}),
                         shotName);
INSTANTIATE_TEST_SUITE_P(TabletScreens, TextOverlap,
                         ::testing::Values(Shot{0, 1024, 768}, Shot{2, 1024, 768},
                                           Shot{3, 1024, 768}, Shot{10, 1024, 768},
                                           Shot{17, 1024, 768}),
                         shotName);
INSTANTIATE_TEST_SUITE_P(UprightScreens, TextOverlap,
                         ::testing::Values(Shot{0, 1080, 1920}, Shot{1, 1080, 1920},
                                           Shot{2, 1080, 1920}, Shot{4, 1080, 1920},
                                           Shot{3, 1080, 1920}, Shot{7, 1080, 1920},
                                           Shot{10, 1080, 1920}, Shot{17, 1080, 1920},
                                           Shot{1, 1080, 1920, true}),
                         shotName);
INSTANTIATE_TEST_SUITE_P(FirstRide, TextOverlap,
                         ::testing::Values(Shot{1, 1280, 720, true}, Shot{1, 1024, 768, true}),
                         [](const ::testing::TestParamInfo<Shot>& i) {
                             return "Scene1At" + std::to_string(i.param.width) + "x" +
                                    std::to_string(i.param.height);
                         });

// A full-screen panel once open, on a wide screen, a 4:3 tablet and a phone held upright: its
// texts lie inside the screen and do not cover each other, and its buttons neither cover nor
// touch each other (held upright the pause menu's "Physics" once touched "Group chat" and the
// boards' buttons ran together when the panels were only drawn in across). A panel is opened
// through its real button where the garage or the ride has one on the screen, else put where
// its menu puts it when it opens.
struct Panel {
    int scene;
    const char* root;
    const char* opener;  // nullptr: shown at the middle as its menu shows it
};

struct PanelShot {
    Panel panel;
    int width, height;
};

class OpenPanels : public ::testing::TestWithParam<PanelShot> {
  protected:
    OpenPanels() { engine::logtail::setQuiet(true); }
    ~OpenPanels() override { engine::logtail::setQuiet(false); }
};

constexpr float kApart = 2;  // pixels kept between two buttons of a panel

TEST_P(OpenPanels, TheirTextsAndButtonsStandApartInsideTheScreen) {
    const PanelShot shot = GetParam();
    const float w = static_cast<float>(shot.width), h = static_cast<float>(shot.height);
    engine::Engine e(game_test::assetConfig());
    start(e, {shot.panel.scene, shot.width, shot.height});
    auto root = e.scene().find(shot.panel.root);
    ASSERT_TRUE(root);
    if (shot.panel.opener) {
        auto opener = e.scene().find(shot.panel.opener);
        ASSERT_TRUE(opener);
        e.system<engine::Input>().scripted().click(engine::screenRectOf(*opener).centre());
    } else {
        root->setLocalPosition({0, 0, 0});
    }
    e.runSeconds(1);
    ASSERT_LT(std::abs(root->localPosition().x), 1) << "the panel did not open";
    auto under = [&](const engine::GameObject* o) {
        for (; o; o = o->parent())
            if (o == root.get()) return true;
        return false;
    };
    std::vector<Drawn> texts, buttons;
    for (const engine::DrawItem& it : e.scene().system<engine::UiSystem>().drawList()) {
        if (!it.object || !under(it.object.get())) continue;
        if (it.kind == engine::DrawItem::Kind::Text && !it.text.empty()) {
            auto b = engine::drawnBounds(it);
            if (!b) continue;
            const std::string where = it.object->name() + " \"" + it.text.substr(0, 30) + "\"";
            EXPECT_TRUE(b->min.x >= -0.5f && b->min.y >= -0.5f && b->max.x <= w + 0.5f &&
                        b->max.y <= h + 0.5f)
                << where << " leaves the screen: (" << b->min.x << ", " << b->min.y << ") to ("
                << b->max.x << ", " << b->max.y << ")";
            texts.push_back({where, widgetOf(it.object.get()), b->min.x, b->min.y, b->max.x,
                             b->max.y});
        } else if (it.kind == engine::DrawItem::Kind::Image &&
                   it.object->getComponent<engine::Button>()) {
            const engine::ScreenRect& r = it.rect;
            buttons.push_back({it.object->name(), it.object.get(), r.min.x, r.min.y, r.max.x,
                               r.max.y});
        }
    }
    ASSERT_FALSE(texts.empty());
    auto share = [](const Drawn& a, const Drawn& b) {
        return std::pair{std::min(a.x1, b.x1) - std::max(a.x0, b.x0),
                         std::min(a.y1, b.y1) - std::max(a.y0, b.y0)};
    };
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[i].object == texts[j].object) continue;
            auto [sw, sh] = share(texts[i], texts[j]);
            EXPECT_FALSE(sw > kSliver && sh > kSliver)
                << texts[i].where << " and " << texts[j].where << " share " << sw << "x" << sh;
        }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            auto [sw, sh] = share(buttons[i], buttons[j]);
            EXPECT_FALSE(sw > -kApart && sh > -kApart)
                << "buttons " << buttons[i].where << " and " << buttons[j].where
                << (sw > 0 && sh > 0 ? " overlap" : " touch");
        }
}

const Panel kPanels[] = {
    {1, "gamemenu", "settingsbutton"},     {4, "gamemenu", "settingsbutton"},
    {3, "gamemenu", "settingsbutton"},     {0, "dailyrankingmenu", "alamenu6"},
    {0, "buyfinetuningmenuwindow", nullptr}, {0, "buytuningrimmenuwindow", nullptr},
    {0, "buygaugesmenuwindow", nullptr},   {0, "buylevermenuwindow", nullptr},
    {0, "buyspraymenu", nullptr},          {0, "videomenu", nullptr},
    {0, "playerstats", nullptr},           {0, "levelwindow2", nullptr},
};

std::vector<PanelShot> everyPanelShot() {
    std::vector<PanelShot> out;
    for (const Panel& p : kPanels)
        for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {1080, 1920}})
            out.push_back({p, w, h});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, OpenPanels, ::testing::ValuesIn(everyPanelShot()),
                         [](const ::testing::TestParamInfo<PanelShot>& i) {
                             return "Scene" + std::to_string(i.param.panel.scene) + "_" +
                                    i.param.panel.root + "_" + std::to_string(i.param.width) +
                                    "x" + std::to_string(i.param.height);
                         });

}  // namespace
