// The four tuning-window buttons: the three small windows share one place and park each
// other; fine tuning loads the moped's tuning, stops camera drags and hides the bottom bar.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/garage/levermenuparent.h"
#include "game/garage/ostalever.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

// Shown at (0, -9990, 0), the window's animation starts it sliding in at once.
const engine::Vec3 kSmallFrom{390, -700, 0}, kParked{9990, -9990, 0};

class TuningWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        g.prefs().setInt("newplayergarages", 1);
        g.open();
    }
    void click(const std::string& button) {
        engine::need(g.object(button).getComponent<engine::Button>(), "no button").click();
    }
    engine::Vec3 at(const char* w) { return g.object(w).localPosition(); }
    garage_test::Garage g;
};

TEST_F(TuningWindows, TheSmallWindowsParkOneAnother) {
    click("leversbutton");
    EXPECT_EQ(at("levermenuwindow"), kSmallFrom);
    click("gaugesbutton");
    EXPECT_EQ(at("gaugesmenuwindow"), kSmallFrom);
    EXPECT_EQ(at("levermenuwindow"), kParked);
    EXPECT_EQ(at("tuningrimmenuwindow"), kParked);
    click("customrimsbutton");
    EXPECT_EQ(at("tuningrimmenuwindow"), kSmallFrom);
    EXPECT_EQ(at("gaugesmenuwindow"), kParked);
    // Each window's own animation slides it onto the screen.
    g.seconds(0.5);
    EXPECT_EQ(at("tuningrimmenuwindow"), (engine::Vec3{390, 20, 0}));
}

TEST_F(TuningWindows, FineTuningLeavesTheSmallWindowsAndStopsCameraDrags) {
    click("leversbutton");
    g.seconds(0.5);
    const engine::Vec3 levers = at("levermenuwindow");
    click("finetuningbutton");
    EXPECT_EQ(at("finetuningmenuwindow"), (engine::Vec3{0, -720, 0}));
    EXPECT_EQ(at("levermenuwindow"), levers);
    EXPECT_EQ(g.controller().toimii, 0);
    for (int i = 0; i <= 6; ++i) EXPECT_FALSE(g.object("alamenu").child(i)->activeSelf()) << i;
    g.seconds(0.5);
    EXPECT_EQ(at("finetuningmenuwindow"), (engine::Vec3{0, 0, 0}));
}

}  // namespace

namespace {

// Every colour button of the levers window names a colour its slot's table has, and a press
// colours and stores it for the moped on the stand; the gauge buttons store their gauge.
TEST_F(TuningWindows, TheLeverAndGaugeButtonsApplyTheirChoice) {
    g.seconds(1.5);
    auto& colours = *g.object("levermenuwindow").getComponent<game::levermenuparent>();
    int buttons = 0;
    for (engine::GameObject* o : g.scene().objects()) {
        auto* b = o->getComponent<game::ostalever>();
        if (!b) continue;
        ++buttons;
        const size_t table = b->muntyyppi == 3 ? colours.penkkivari.size() : colours.vari.size();
        EXPECT_LT(static_cast<size_t>(b->munnum), table) << o->name();
        EXPECT_GE(b->muntyyppi, 0);
        EXPECT_LE(b->muntyyppi, 3);
    }
    EXPECT_EQ(buttons, 3 * 8 + 5);

    click("colour1_2");  // a blue handlebar
    EXPECT_EQ(g.key("tankovarijoo0"), 2);
    EXPECT_EQ(g.object("tanko").getComponent<engine::MeshRenderer>()->sharedMaterial(),
              colours.vari[2].ptr);
    click("colour3_4");
    EXPECT_EQ(g.key("penkkivarijoo0"), 4);

    click("gauge2");
    EXPECT_EQ(g.key("turbogauge0"), 2);
    click("gauge0");
    EXPECT_EQ(g.key("turbogauge0"), 0);
}

}  // namespace
