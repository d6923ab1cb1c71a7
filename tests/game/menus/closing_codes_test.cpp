// The garage's close buttons: which panel each code parks where, whether it clicks, what it
// gives back (camera dragging, the bottom bar, the garage set) and what it removes or reloads.
#include <gtest/gtest.h>

#include "tests/game/menus/menu_fixture.h"

namespace {

using menu_test::Menus;

// Runs hideoptions() on throwaway dispatchers, each given one code, and reads back panel
// positions, recorded clicks, the controller's flags and which objects survive. Every test starts
// from an opened garage with 2.5 s already run, so a moped stands ready. Panels and sets are
// checked straight after the call. Mopeds are counted only after a further frame, because a
// destroyed object stays in the scene until its frame ends.
class Closing : public ::testing::Test {
  protected:
    void SetUp() override {
        m.openGarage();
        m.seconds(2.5);  // the stand's moped has settled
    }
    // Compares local x and y only; a wrong z would pass unnoticed.
    void expectAt(const char* panel, engine::Vec3 at) {
        engine::Vec3 p = m.local(panel);
        EXPECT_NEAR(p.x, at.x, 1e-3) << panel;
        EXPECT_NEAR(p.y, at.y, 1e-3) << panel;
    }
    Menus m;
};

struct Close {
    int code;
    const char* panel;  // parked by the code
    engine::Vec3 at;
    int clicks;
};

// Codes may share a panel: 5 and 6 differ only in the y they park it at (150 against 0), and 22
// and 51 park the shop window at the same spot. Codes 16 and 222 are the silent ones.
const Close kCloses[] = {
    {2, "partsmenu", {9990, 150, 0}, 1},       {4, "paintmenu", {99990, 150, 0}, 1},
    {5, "dailyrankingmenu", {99990, 150, 0}, 1}, {6, "dailyrankingmenu", {99990, 0, 0}, 1},
    {8, "playerstats", {9990, 0, 0}, 1},       {15, "gallerymenu", {9990, 0, 0}, 1},
    {16, "levelmenu", {9990, 0, 0}, 0},        {22, "bikeshopwindow", {9990, 0, 0}, 1},
    {33, "buydecalsmenu", {9990, 150, 0}, 1},  {51, "bikeshopwindow", {9990, 0, 0}, 1},
    {222, "sellmenu", {9990, 0, 0}, 0},        {333, "buypaintmenu", {9990, 150, 0}, 1},
    {888, "playerpopup", {9990, 0, 0}, 1},     {1511, "levelwindow2", {9990, 0, 0}, 1},
    {8881, "taskwindow", {9990, 0, 0}, 1},     {151155, "ridermenu", {9990, 0, 0}, 1},
};

TEST_F(Closing, EachCodeParksItsPanelWithOrWithoutTheClick) {
    for (const Close& c : kCloses) {
        SCOPED_TRACE(c.code);
        // Bringing the panel to the origin first proves that this code parked it, not an earlier
        // row with the same target.
        m.object(c.panel).setLocalPosition({0, 0, 0});
        // The recording grows through the whole loop, so each row counts only its own clicks.
        const int before = m.clicks();
        game::showoptions2& d = m.dispatcher(c.code);
        d.contentlevels = m.scene().find("contentlevels");
        d.hideoptions();
        expectAt(c.panel, c.at);
        EXPECT_EQ(m.clicks() - before, c.clicks);
        // Some codes, such as 51 and 151155, empty the stand. The frame lets removed objects go
        // before the moped is asked for again for the next row.
        m.engine.runFrames(1);
        m.controller().loadmymoped();
    }
}

TEST_F(Closing, LevelsWindowCodeOnlyClicksAndUnknownCodesDoNothing) {
    m.object("levelwindow").setLocalPosition({0, 0, 0});
    // The window stays at the origin although the click is heard.
    m.close(1);
    expectAt("levelwindow", {0, 0, 0});
    EXPECT_EQ(m.clicks(), 1);
    m.close(7);
    m.close(0);
    EXPECT_EQ(m.clicks(), 1);
    EXPECT_TRUE(engine::logtail::contains("nothing to close for code 7"));
}

TEST_F(Closing, CameraCodesGiveDraggingBack) {
    for (int code : {4, 6, 888, 8881}) {
        // Reset for each code, so the 1 cannot be left over from the one before.
        m.controller().working = 0;
        m.close(code);
        EXPECT_EQ(m.controller().working, 1) << code;
    }
    // The loop ended with 8881, so code 4 is pressed again before its camera position is read.
    m.close(4);
    EXPECT_NEAR(m.object("camerapivot").position().x, 0.13f, 1e-4);
}

TEST_F(Closing, BikeShopClosesWithSomeSpotsFilledAndReloadsTheStand) {
    m.press(22);
    m.scene().create("shopmoped")->setParent(&m.object("garagespot2"));
    m.scene().create("shopmoped")->setParent(&m.object("garagespot7"));
    m.close(22);
    // The child can still be reached here because destruction only marks it until the frame ends.
    EXPECT_TRUE(m.object("garagespot2").child(0)->destroyed());
    EXPECT_TRUE(m.object("garagespot7").child(0)->destroyed());
    EXPECT_TRUE(m.object("garageset").activeSelf());
    EXPECT_FALSE(m.object("bikeshopset").activeSelf());
    EXPECT_TRUE(m.object("alapalkki").activeSelf());
    m.engine.runFrames(1);
    // A size of 2 would mean the old moped was kept, 0 that none was loaded.
    EXPECT_EQ(m.all("mopo1").size(), 1u);  // the old one removed, the stored one back
}

TEST_F(Closing, StorageLeavesTheStandEmpty) {
    m.press(51);
    m.close(51);
    m.engine.runFrames(1);
    // Well past the 1.35 s within which the rider menu brings its moped back, so a late reload
    // would show up here.
    m.seconds(3);
    EXPECT_TRUE(m.all("mopo1").empty());
    EXPECT_TRUE(m.object("garageset").activeSelf());
}

TEST_F(Closing, RiderMenuBringsTheMopedBackAfterItsWait) {
    m.close(151155);
    m.engine.runFrames(1);
    EXPECT_TRUE(m.all("mopo1").empty());
    m.seconds(1.35);
    EXPECT_EQ(m.all("mopo1").size(), 1u);
}

TEST_F(Closing, PopupCloseRemovesItsParentAndNothingAtTheTop) {
    engine::GameObject* popup = m.scene().create("popup");
    auto& d = m.dispatcher(12);
    d.obj().setParent(popup);
    d.hideoptions();
    EXPECT_TRUE(popup->destroyed());

    // This dispatcher is made without a parent, so code 12 has nothing to remove and must leave
    // its own object alone.
    auto& top = m.dispatcher(12);
    top.hideoptions();
    EXPECT_FALSE(top.obj().destroyed());
}

TEST_F(Closing, LevelMenuIgnoresAMissingOpponent) {
    auto& d = m.dispatcher(16);
    d.contentlevels = m.scene().find("contentlevels");
    // Code 16 must still get as far as moving this list to y 14809.
    m.object("contentlevels").setLocalPosition({0, 0, 0});
    d.hideoptions();
    EXPECT_NEAR(m.local("contentlevels").y, 14809, 1e-3);
}

TEST_F(Closing, CloseButtonsOfTheGarageCarryTheirCodes) {
    // Each panel's own close button does what its code says.
    m.object("taskwindow").setLocalPosition({0, 0, 0});
    m.click("taskwindowclose");
    expectAt("taskwindow", {9990, 0, 0});
    m.object("dailyrankingmenu").setLocalPosition({0, 0, 0});
    m.click("dailyrankingmenuclose");
    expectAt("dailyrankingmenu", {99990, 0, 0});
    m.object("levelwindow").setLocalPosition({0, 0, 0});
    m.click("levelwindowclose");
    // Code 1 alone leaves this window where it is, so the button's click must do more than run
    // that code.
    expectAt("levelwindow", {9990, 9990, 0});
}

}  // namespace
