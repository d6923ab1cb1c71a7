#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/assets/loader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui_fixture.h"

namespace {
struct UiTestReceiver : engine::Component {
    std::vector<std::string> calls;
    void number(float v) { calls.push_back("number " + std::to_string(v)); }
    void word(std::string w) { calls.push_back("word " + w); }
};
REGISTER_COMPONENT(UiTestReceiver) {
    c.method("number", &UiTestReceiver::number);
    c.method("word", &UiTestReceiver::word);
}

struct Buttons : ::testing::Test, UiFixture {};

TEST_F(Buttons, BindingsFromTheSceneFileCallTheNamedMethodWithItsArgument) {
    e.scene().destroy(canvas);
    e.runFrames(1);
    engine::loadSceneFile(e.scene(), GAME_TEST_DATA "/ui/buttons.json");
    auto* recv = e.scene().find("receiver")->getComponent<UiTestReceiver>();
    auto* img = e.scene().find("textbutton")->getComponent<engine::Image>();
    EXPECT_EQ(img->sprite.name, "buttonback");

    clickAt(px(-200, 10));
    EXPECT_EQ(recv->calls, std::vector<std::string>{"number 7.000000"});
    recv->calls.clear();
    clickAt(px(230, -20));
    EXPECT_EQ(recv->calls, (std::vector<std::string>{"word garage", "number 2.500000"}));

    // Code listeners run after the bindings; a button that is not interactable does nothing.
    recv->calls.clear();
    auto* b = e.scene().find("intbutton")->getComponent<engine::Button>();
    int fromCode = 0;
    b->onClick.addListener([&] { ++fromCode; });
    clickAt(px(-200, 0));
    EXPECT_EQ(fromCode, 1);
    b->interactable = false;
    clickAt(px(-200, 0));
    EXPECT_EQ(fromCode, 1);
    EXPECT_EQ(recv->calls.size(), 1u);
}

TEST_F(Buttons, PressAndReleaseMustBothBeOnTheButton) {
    auto* o = widget("b", {0, 0, 0}, {100, 100});
    int clicks = 0;
    o->addComponent<engine::Button>()->onClick.addListener([&] { ++clicks; });
    input.touchDown(0, px(0, 0)).after(1).touchUp(0, px(300, 0));
    e.runFrames(3);
    EXPECT_EQ(clicks, 0);
    input.now().tap(px(40, -40));
    e.runFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ParkedPanelsHitNothingAndBlockingPanelsSwallowClicks) {
    engine::UiSystem& ui = e.scene().system<engine::UiSystem>();
    auto* panel = widget("panel", {0, 0, 0}, {600, 400});
    panel->addComponent<engine::Image>();
    auto* inPanel = widget("inpanel", {0, 0, 0}, {100, 100}, panel);
    int panelClicks = 0;
    inPanel->addComponent<engine::Button>()->onClick.addListener([&] { ++panelClicks; });

    // Parked far off screen the panel and its button are hit nowhere on the screen.
    panel->setLocalPosition({9990, 9990, 0});
    clickAt(px(0, 0));
    EXPECT_EQ(panelClicks, 0);
    EXPECT_EQ(ui.raycast(px(0, 0)), nullptr);
    for (const auto& item : ui.drawList()) EXPECT_NE(item.object.get(), panel);
    panel->setLocalPosition({0, 0, 0});
    clickAt(px(0, 0));
    EXPECT_EQ(panelClicks, 1);

    // A panel drawn later covers the button and takes the click without acting on it.
    auto* cover = widget("cover", {0, 0, 0}, {1280, 720});
    cover->addComponent<engine::Image>();
    clickAt(px(0, 0));
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(ui.raycast(px(0, 0)), cover);
    // A picture that lets the pointer through does not block.
    cover->getComponent<engine::Image>()->raycastTarget = false;
    clickAt(px(0, 0));
    EXPECT_EQ(panelClicks, 2);
}

TEST_F(Buttons, CanvasScalesToTheScreen) {
    e.system<engine::Screen>().setSize(2560, 1440);
    e.runFrames(1);
    auto* o = widget("popup", {0, -160, 0}, {10, 10});
    EXPECT_FLOAT_EQ(o->position().x, 1280);
    EXPECT_FLOAT_EQ(o->position().y, 720 - 320);
    // Placed by world position, a child sits at that pixel.
    o->setPosition({0.9f * 2560, 0.5f * 1440, 0});
    EXPECT_FLOAT_EQ(engine::screenRectOf(*o).centre().x, 2304);
}
}  // namespace

// An open menu (a canvas inside the screen's canvas) covers the HUD buttons that come after it
// among the canvas's children, and those made later: it draws over them and takes the presses
// there, while its own buttons work. Parked off the screen it leaves them their presses; its
// stretched backdrop fills the screen's canvas, and the screen's canvas lays out its widgets.
TEST_F(Buttons, AnOpenMenuCoversAndTakesThePressesOfWhatIsUnderIt) {
    canvas->getComponent<engine::Canvas>()->expand = true;
    auto* menu = widget("menu", {0, 0, 0}, {400, 300});
    menu->addComponent<engine::Canvas>()->sortOrder = 1;
    auto* back = widget("back", {0, 0, 0}, {100, 100}, menu);
    back->getComponent<engine::RectTransform>()->stretch = true;
    back->addComponent<engine::Image>();
    auto* resume = widget("resume", {0, 100, 0}, {200, 60}, menu);
    resume->getComponent<engine::RectTransform>()->anchor = {0.5f, 1};
    resume->addComponent<engine::Image>();
    int resumed = 0, hud = 0;
    resume->addComponent<engine::Button>()->onClick.addListener([&] { ++resumed; });
    auto* gas = widget("gas", {0, -50, 0}, {100, 100});
    gas->addComponent<engine::Image>();
    gas->addComponent<engine::Button>()->onClick.addListener([&] { ++hud; });
    e.system<engine::Screen>().setSize(1280, 960);  // 4:3: 120 units spare above and below
    e.runFrames(1);
    // Made after the menu opened, letting presses through as the ride's notes do.
    auto* note = widget("note", {0, -50, 0}, {300, 40});
    note->addComponent<engine::Image>()->raycastTarget = false;
    e.runFrames(1);

    std::vector<std::string> order;
    for (const engine::DrawItem& it : e.scene().system<engine::UiSystem>().drawList())
        order.push_back(it.object->name());
    EXPECT_EQ(order, (std::vector<std::string>{"gas", "note", "back", "resume"}));
    EXPECT_FLOAT_EQ(back->getComponent<engine::RectTransform>()->resolvedSize().x, 1280);
    EXPECT_FLOAT_EQ(back->getComponent<engine::RectTransform>()->resolvedSize().y, 960);
    EXPECT_NEAR(engine::screenRectOf(*resume).centre().y, 480 + 100 + 120, 0.01f);

    const engine::Vec2 onGas{640, 480 - 50}, onResume{640, 480 + 220};
    input.now().tap(onGas);
    e.runFrames(2);
    input.now().tap(onResume);
    e.runFrames(2);
    EXPECT_EQ(hud, 0);
    EXPECT_EQ(resumed, 1);

    menu->setLocalPosition({9990, 0, 0});  // parked
    e.runFrames(1);
    input.now().tap(onGas);
    e.runFrames(2);
    EXPECT_EQ(hud, 1);
}
