// The four tuning-window buttons: the three small windows share one place and park each
// other; fine tuning loads the moped's tuning, stops camera drags and hides the bottom bar.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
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
