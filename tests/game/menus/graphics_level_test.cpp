// The graphics level: the first-start choice, the stored level, what each level switches and
// when, and the picks from the level drop-down.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

namespace {

using engine::LightShadows;
using graphics_test::GraphicsScene;

struct FirstStart {
    int memory;
    std::optional<int> stored;  // a level stored by an earlier start
    int expected;
};

class FirstStartLevel : public testing::TestWithParam<FirstStart> {};

// Without a stored level, open() leaves both "graffat" and "shadow2" unset and the memory size
// decides. Once "graffat" is 1, the stored level stands whatever the memory.
TEST_P(FirstStartLevel, ChoosesByMemoryOnlyOnce) {
    const FirstStart c = GetParam();
    GraphicsScene g;
    g.open(2, c.stored, 1, c.memory);
    EXPECT_EQ(g.prefs().getInt("shadow2"), c.expected);
    EXPECT_EQ(g.prefs().getInt("graffat"), 1);
    EXPECT_EQ(g.settings().shadowison, c.expected);
    EXPECT_EQ(g.dropdown().value(), c.expected);
}

// The limit lies between 2200, which gives level 1, and 2201, which gives level 3. The row with
// 16000 and a stored 0 shows that 0 counts as a real choice and is not replaced by 3.
INSTANTIATE_TEST_SUITE_P(Devices, FirstStartLevel,
                         testing::Values(FirstStart{2200, {}, 1}, FirstStart{2201, {}, 3},
                                         FirstStart{512, {}, 1},
                                         FirstStart{0, {}, 1},  // the platform cannot tell
                                         FirstStart{16000, 0, 0}, FirstStart{1024, 2, 2}));

struct Applied {
    int level;
    bool fog;
    bool secondSun;
    float farClip;
    // One flag covers both shadows and colour: when false, the sun has no shadows and turns white.
    bool sunShadows;  // left as the scene had them
    bool smallLights;
};

class AppliedLevel : public testing::TestWithParam<Applied> {};

TEST_P(AppliedLevel, SwitchesTheSceneAfterAFewTenthsOfASecond) {
    const Applied c = GetParam();
    GraphicsScene g;
    // open() stores map id 1 by default, so the tracks of that id must exist before the scene
    // loads.
    g.defineTracks(1);
    g.open(2, c.level);
    g.seconds(0.25f);
    // The fixture starts at 1000, a distance no level uses, so any early change would show.
    EXPECT_EQ(g.camera().farClipPlane, 1000) << "nothing changes before 0.3 s";
    EXPECT_TRUE(g.fog());
    g.seconds(0.1f);

    EXPECT_EQ(g.fog(), c.fog);
    EXPECT_EQ(g.light("Directional Light(1)").enabled(), c.secondSun);
    EXPECT_EQ(g.camera().farClipPlane, c.farClip);
    engine::Light& sun = g.light("Directional Light");
    EXPECT_EQ(sun.shadows, c.sunShadows ? LightShadows::Soft : LightShadows::None);
    EXPECT_EQ(sun.color, c.sunShadows ? graphics_test::kSunColour : engine::Color::white());
    for (const char* small : {"takavaloa", "Point Light", "Spot Light"})
        EXPECT_EQ(g.light(small).enabled(), c.smallLights) << small;
}

// Level 1 already drops fog, the second sun and shadows but keeps the small lights; only level 0
// and the out-of-range 7 switch those off too.
INSTANTIATE_TEST_SUITE_P(Levels, AppliedLevel,
                         testing::Values(Applied{3, true, true, 600, true, true},
                                         Applied{2, true, true, 500, true, true},
                                         Applied{1, false, false, 300, false, true},
                                         Applied{0, false, false, 150, false, false},
                                         Applied{7, false, false, 150, false, false}));

struct Details {
    int level;
    bool moodLight, brakeLight, pieces;
};

class DetailLevel : public testing::TestWithParam<Details> {};

TEST_P(DetailLevel, SwitchesTheDetailsThreeSecondsLater) {
    const Details c = GetParam();
    GraphicsScene g;
    g.defineTracks(1);
    g.open(2, c.level);
    // Each object starts in the opposite state, so the level has to switch it, whether on or off.
    // The mood light starts off, so only the level 3 row sees it change.
    g.brakeLight->setActive(!c.brakeLight);
    g.exhaust->setActive(!c.pieces);
    g.disc->setActive(!c.pieces);
    // The change is due at about 0.3 + 3 = 3.3 s; the checks fall at 3.2 s and 3.35 s.
    g.seconds(3.2f);
    EXPECT_FALSE(g.moodLight->getComponent<engine::Light>()->enabled()) << "not yet at 3.2 s";
    EXPECT_EQ(g.brakeLight->activeSelf(), !c.brakeLight);
    g.seconds(0.15f);

    EXPECT_EQ(g.moodLight->getComponent<engine::Light>()->enabled(), c.moodLight);
    EXPECT_EQ(g.brakeLight->activeSelf(), c.brakeLight);
    EXPECT_EQ(g.exhaust->activeSelf(), c.pieces);
    EXPECT_EQ(g.disc->activeSelf(), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(Levels, DetailLevel,
                         testing::Values(Details{3, true, true, true},
                                         Details{2, false, true, true},
                                         Details{1, false, false, true},
                                         Details{0, false, false, false},
                                         Details{7, false, false, false}));

TEST(GraphicsLevel, GarageTakesOnlyTheViewAndLightSteps) {
    GraphicsScene g;
    g.open(0, 0);
    g.brakeLight->setActive(true);
    // Longer than the 3.3 s after which level 0 in a ride would have hidden the brake light and
    // the exhaust.
    g.seconds(4);
    EXPECT_EQ(g.camera().farClipPlane, 150);
    EXPECT_FALSE(g.fog());
    EXPECT_FALSE(g.light("Point Light").enabled());
    EXPECT_EQ(g.count("rata"), 0) << "the garage makes no track";
    EXPECT_TRUE(g.brakeLight->activeSelf()) << "nothing happens 3 s later";
    EXPECT_TRUE(g.exhaust->activeSelf());
}

TEST(GraphicsLevel, MissingSecondSunLeavesTheSunColouredButAppliesTheRest) {
    GraphicsScene g;
    g.defineTracks(1);
    g.open(2, 1);
    // Removed after the component has started but before its 0.3 s step. The shadows go, the white
    // colour of level 1 never comes, and the view distance is still set.
    g.scene().destroy(g.find("Directional Light(1)"));
    g.seconds(0.4f);
    engine::Light& sun = g.light("Directional Light");
    EXPECT_EQ(sun.shadows, LightShadows::None);
    EXPECT_EQ(sun.color, graphics_test::kSunColour);
    EXPECT_EQ(g.camera().farClipPlane, 300);
}

TEST(GraphicsLevel, PickFromTheDropDownStoresAndApplies) {
    GraphicsScene g;
    g.defineTracks(1);
    g.open(2, 0);
    // Lets level 0 finish switching things off before the pick raises the level.
    g.seconds(0.5f);
    engine::logtail::clear();
    g.dropdown().setValue(2);
    EXPECT_EQ(g.prefs().getInt("shadow2"), 2);
    EXPECT_TRUE(engine::logtail::contains("valuee2"));
    g.seconds(0.35f);
    EXPECT_EQ(g.camera().farClipPlane, 500);
    EXPECT_TRUE(g.light("Directional Light(1)").enabled());
    // Raising the level does not bring back what a lower one switched off.
    EXPECT_FALSE(g.fog());
    EXPECT_EQ(g.light("Directional Light").shadows, LightShadows::None);
    EXPECT_FALSE(g.light("Spot Light").enabled());
}

// change() steps on from shadowison, not from the stored key: in the row for 7 the key already
// holds 0, and a step from there would give 1.
TEST(GraphicsLevel, ChangeStepsRoundTheFourLevels) {
    GraphicsScene g;
    g.open(2, 0);
    for (auto [from, to] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}, {7, 0}, {-1, 0}}) {
        g.settings().shadowison = from;
        g.settings().change();
        EXPECT_EQ(g.prefs().getInt("shadow2"), to) << from;
    }
    // No time passes between the six changes, so only the last one, level 0, decides the view
    // distance.
    g.seconds(0.35f);
    EXPECT_EQ(g.camera().farClipPlane, 150);
}

}  // namespace
