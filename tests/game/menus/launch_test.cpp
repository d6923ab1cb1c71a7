// Ride launches from the garage: the keys each writes, the loading overlay, the scene it loads
// at the end of the frame, and launches cut short by a missing object; the way back.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/engine.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

using menu_test::Menus;

// Presses launch buttons and checks them in two stages: keys, loading text, overlay and time scale
// right after the click, then the scene that has taken over once a frame has run. Starting values
// differ from anything a launch writes, so an untouched key can be told from a written one. The
// CutShort tests switch off an object the launch needs and use the keys left behind to show the
// order of its steps. The last tests make the return trip from every ride scene in the table.
constexpr int kOldTraffic = 7;  // what an earlier launch left in "trafficoff"
constexpr int kShownMoped = 5;  // on the stand, not confirmed
constexpr int kSavedMoped = 3;  // the confirmed choice

struct Launch {
    int code;
    int maa;
    int trafficoff;
    // When nullptr, the launch is not checked for any mode key.
    const char* modeKey;
    int modeValue;
    const char* text;  // nullptr: the text is left as it was
    int scene;
    // Also decides the time scale check: these launches set it back to 1, the others leave the
    // slowed 0.5.
    bool ridesShownMoped;
};

constexpr const char* kTrack = "Loading track...\n";

// "maa" and the scene are separate values: 511315 writes 15 but loads scene 14, and 3114 writes
// 1001 for scene 1. Codes 3113 and 311311 differ only in the traffic key.
const Launch kLaunches[] = {
    {3113, 0, 1, nullptr, 0, kTrack, 1, false},
    {311311, 0, 0, nullptr, 0, kTrack, 1, false},
    {311316, 1, 0, "intense", 0, kTrack, 1, false},
    {3114, 1001, kOldTraffic, nullptr, 0, "Loading Highway...\n", 1, false},
    {311312, 2, 0, nullptr, 0, kTrack, 2, false},
    {311312222, 2, 0, "intense", 0, kTrack, 2, false},
    {311313, 2, 0, nullptr, 0, kTrack, 3, false},
    {311314, 3, 0, nullptr, 0, kTrack, 6, false},
    {311315, 7, 0, nullptr, 0, kTrack, 7, false},
    {3113166, 10, 0, "intense", 1, kTrack, 10, false},
    {411315, 14, 0, nullptr, 0, kTrack, 14, false},
    {511315, 15, 0, nullptr, 0, kTrack, 14, false},
    {4113152, 15, 0, "stuntarea", 0, kTrack, 15, false},
    {41131522, 15, 0, "stuntarea", 1, kTrack, 15, false},
    {4113153, 16, 0, nullptr, 0, kTrack, 16, false},
    {4113154, 17, 0, nullptr, 0, kTrack, 17, false},
    {3113169, 19, 0, "intense", 0, kTrack, 19, false},
    {9, 999, kOldTraffic, nullptr, 0, nullptr, 1, true},
    {12, 999, kOldTraffic, nullptr, 0, nullptr, 1, true},
    {13, 0, kOldTraffic, "dailyevent", 1, nullptr, 1, true},
};

class Launches : public ::testing::TestWithParam<Launch> {
  protected:
    void SetUp() override {
        m.prefs().setInt("mopo", kSavedMoped);
        m.openGarage();
        // Set after opening, so that the moped on show (5) differs from the stored one (3) and the
        // test can tell which of them a launch rides.
        m.controller().mopo = kShownMoped;
        m.prefs().setInt("trafficoff", kOldTraffic);
        m.prefs().setInt("maa", -1);
        m.engine.time().timeScale = 0.5f;
        m.object("paintview").setActive(true);
        m.rideStart().loadingtext = "before";
    }
    Menus m;
};

TEST_P(Launches, WriteTheirKeysShowTheOverlayAndLoadAtFrameEnd) {
    const Launch& l = GetParam();
    // Compared as a difference, so overlays already in the scene do not count.
    const int overlays = m.loadingOverlays();
    // The levels window's own button of that code.
    m.click("launch" + std::to_string(l.code));

    EXPECT_EQ(m.key("maa"), l.maa);
    EXPECT_EQ(m.key("trafficoff"), l.trafficoff);
    if (l.modeKey) {
        EXPECT_EQ(m.key(l.modeKey), l.modeValue) << l.modeKey;
    }
    EXPECT_EQ(m.key("mopo"), l.ridesShownMoped ? kShownMoped : kSavedMoped);
    EXPECT_EQ(m.rideStart().loadingtext, l.text ? l.text : "before");
    EXPECT_EQ(m.loadingOverlays(), overlays + 1);
    EXPECT_FLOAT_EQ(m.engine.time().timeScale, l.ridesShownMoped ? 1.0f : 0.5f);
    // The garage is still there until the frame ends.
    EXPECT_EQ(m.scene().buildIndex(), 0);
    ASSERT_TRUE(m.scene().find("renderplace"));
    // SetUp switched the paint view on, so finding it off is the work of these two codes.
    if (l.code == 12 || l.code == 13) {
        EXPECT_FALSE(m.object("paintview").activeSelf());
    }
    if (l.code == 9) {
        engine::Vec3 pivot = m.object("camerapivot").position();
        EXPECT_NEAR(pivot.x, 0.13f, 1e-4);
        EXPECT_NEAR(pivot.y, -4.8f, 1e-4);
        EXPECT_NEAR(pivot.z, 40.31f, 1e-3);
    }

    // The load asked for by the click is carried out at the end of this frame.
    m.engine.runFrames(1);
    EXPECT_EQ(m.scene().buildIndex(), l.scene);
}

// The code becomes part of the test name, and GoogleTest needs unique names, so a code may have
// only one row.
INSTANTIATE_TEST_SUITE_P(EveryRide, Launches, ::testing::ValuesIn(kLaunches),
                         [](const auto& info) { return "code" + std::to_string(info.param.code); });

class CutShort : public ::testing::Test {
  protected:
    void SetUp() override {
        m.prefs().setInt("mopo", kSavedMoped);
        m.openGarage();
        m.controller().mopo = kShownMoped;
        m.prefs().setInt("maa", -1);
    }
    // Runs the frame in which a load would happen. The stand is also looked for through all(),
    // since a test may have switched it off.
    void expectNoLoad() {
        m.engine.runFrames(1);
        EXPECT_EQ(m.scene().buildIndex(), 0);
        EXPECT_TRUE(m.scene().find("renderplace") || !m.all("renderplace").empty());
    }
    Menus m;
};

TEST_F(CutShort, WithoutRideStartTheKeysBeforeTheOverlayStayAndNothingLoads) {
    // Switching the object off is enough for the launch not to find it.
    m.object("bikespawn").setActive(false);
    m.press(311316);  // "intense" before the overlay
    EXPECT_EQ(m.key("maa"), 1);
    EXPECT_TRUE(m.prefs().hasKey("intense"));
    m.press(3113166);  // "intense" after it
    EXPECT_EQ(m.key("maa"), 10);
    // A full launch of this code would store 1; the 0 is still the one written by 311316 above.
    EXPECT_EQ(m.key("intense"), 0);
    m.press(9);  // the shown moped is stored after the overlay
    EXPECT_EQ(m.key("maa"), 999);
    // Code 9 normally stores the shown moped, 5. It stops at the overlay, so 3 stays.
    EXPECT_EQ(m.key("mopo"), kSavedMoped);
    EXPECT_TRUE(engine::logtail::contains("bikespawn"));
    expectNoLoad();
}

TEST_F(CutShort, HighwayWithoutTheStandWritesNothing) {
    m.object("renderplace").setActive(false);
    m.press(3114);
    EXPECT_EQ(m.key("maa"), -1);
    EXPECT_TRUE(engine::logtail::contains("renderplace"));
    expectNoLoad();
}

TEST_F(CutShort, HighwayWearsTheBikeInUseThenLaunches) {
    for (int k = 0; k < 7; ++k) m.prefs().setInt("partcondition" + std::to_string(k), 100);
    m.press(3114);
    // One launch takes 1, 2, 5, 0, 1, 1 and 3 off the seven parts; part 3 does not wear.
    const int left[7] = {99, 98, 95, 100, 99, 99, 97};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(m.key(("partcondition" + std::to_string(k)).c_str()), left[k]) << k;
    EXPECT_EQ(m.key("maa"), 1001);
    m.engine.runFrames(1);
    EXPECT_EQ(m.scene().buildIndex(), 1);
}

TEST_F(CutShort, HighwayWearComesBeforeTheClickAndTheKeys) {
    m.prefs().setInt("partcondition2", 50);
    m.object("sound1").setActive(false);  // the click ends the launch
    m.press(3114);
    // The loss is a fixed amount, not a share: part 2 drops by 5 from 50 just as it does from 100.
    // The wear stays although the launch then fails at the click.
    EXPECT_EQ(m.key("partcondition2"), 45);
    EXPECT_EQ(m.key("maa"), -1);
    expectNoLoad();
}

// Every ride scene a launch reaches has a garage button that goes back to build index 0.
class BackToGarage : public ::testing::TestWithParam<int> {
  protected:
    Menus m;
};

TEST_P(BackToGarage, GarageButtonReloadsTheGarage) {
    // Loads the ride directly, without a launch, so none of the launch keys are written first.
    m.engine.loadSceneNow(GetParam());
    m.engine.runFrames(1);
    // Slowed so that the button's reset to 1 can be seen.
    m.engine.time().timeScale = 0.25f;
    const int overlays = m.loadingOverlays();
    m.click("garagebutton");
    EXPECT_FLOAT_EQ(m.engine.time().timeScale, 1.0f);
    EXPECT_EQ(m.rideStart().loadingtext, "Loading garage...\n");
    EXPECT_EQ(m.loadingOverlays(), overlays + 1);
    EXPECT_EQ(m.scene().buildIndex(), GetParam());
    m.engine.runFrames(1);
    EXPECT_EQ(m.scene().buildIndex(), 0);
}

// These are the distinct scenes of kLaunches, listed by hand; a launch to a new scene needs its
// number added here too.
INSTANTIATE_TEST_SUITE_P(RideScenes, BackToGarage,
                         ::testing::Values(1, 2, 3, 6, 7, 10, 14, 15, 16, 17, 19));

TEST(BackToGarageCutShort, WithoutRideStartStaysInTheRide) {
    Menus m;
    m.engine.loadSceneNow(10);
    m.engine.runFrames(1);
    m.object("bikespawn").setActive(false);
    // The way back needs the same object as a launch: without it the click ends before the load
    // and the ride stays open.
    m.click("garagebutton");
    m.engine.runFrames(1);
    EXPECT_EQ(m.scene().buildIndex(), 10);
    EXPECT_TRUE(engine::logtail::contains("bikespawn"));
}

}  // namespace
