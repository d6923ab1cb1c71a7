// The praise popup of a wheelie: word, stars shown and the shooting-star sounds by level.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ridestart/kehu.h"
#include "stunt_fixture.h"

namespace {

using ride_test::StuntRide;

// Checks the praise popup from both ends: the level handed to the spawner decides the word, stars
// and sounds, and the length of a wheelie decides the level. The tests start a ride first and then
// find the popup by its object name, or read the spawner's kehunmaara for the level last asked
// for.
struct PraiseCase {
    int level;
    const char* word;  // nullptr: the template's empty text stays
    int stars;
    int sounds;
};

class PraisePopup : public StuntRide, public ::testing::WithParamInterface<PraiseCase> {};

// Stars are the level plus one, held between 1 and 5: level 2 shows 3, level 6 shows 5 and level
// -1 shows 1. One sound is expected for each star.
TEST_P(PraisePopup, WordStarsAndSounds) {
    const PraiseCase& c = GetParam();
    ride();
    // Counted first, so that only the sounds played after the popup is spawned are compared.
    const int before = plays("shootingstar");
    spawner().spawnaakehu(c.level);
    engine::GameObject* popup = e.scene().find("kehu").get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parent(), e.scene().find("Canvas").get());
    EXPECT_EQ(popup->child(0)->getComponent<engine::Text>()->text, c.word ? c.word : "");
    int shown = 0;
    for (int k = 0; k < 5; ++k) shown += popup->child(1)->child(k)->activeSelf();
    EXPECT_EQ(shown, c.stars);
    e.runSeconds(1.35);
    EXPECT_EQ(plays("shootingstar") - before, c.sounds);
    EXPECT_EQ(spawner().kehunmaara, c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PraisePopup,
    ::testing::Values(PraiseCase{0, "Ok!", 1, 1}, PraiseCase{1, "Nice!", 2, 2},
                      PraiseCase{2, "Good!", 3, 3}, PraiseCase{3, "Great!", 4, 4},
                      PraiseCase{4, "Excellent!", 5, 5}, PraiseCase{5, "Perfect!", 5, 5},
                      PraiseCase{6, "Super!", 5, 5}, PraiseCase{-1, nullptr, 1, 1},
                      PraiseCase{9, nullptr, 5, 5}));

// The popup must rise within the first second and be gone by 6.2 seconds. It is looked up by name
// again at the end because the old pointer may no longer be valid.
TEST_F(StuntRide, PraiseRisesAndGoesAfterItsSteps) {
    ride();
    spawner().spawnaakehu(2);
    engine::GameObject* popup = e.scene().find("kehu").get();
    const float y0 = popup->position().y;
    e.runSeconds(1.0);
    EXPECT_GT(popup->position().y, y0);
    e.runSeconds(5.2);
    EXPECT_EQ(e.scene().find("kehu").get(), nullptr);
}

// The table includes the edge of the top level: 5000 still gives 5 and 5001 gives 6.
TEST_F(StuntRide, WheelieLengthChoosesThePraise) {
    game::BikeControl& b = ride();
    const std::pair<float, int> cases[] = {{150, 0},  {250, 1},  {600, 2}, {1500, 3},
                                           {2500, 4}, {5000, 5}, {5001, 6}};
    for (auto [m, level] : cases) {
        // A front wheel that was up with the wheelie angle now at 0 makes a wheelie that has just
        // ended. All three values are set for each row, so none relies on what the scoring left
        // behind.
        b.stunts.mytime = m;
        b.stunts.eturengasoliylhaal = 1;
        b.Wheelie = 0;
        b.stunts.wheelieScoring(b);
        EXPECT_EQ(spawner().kehunmaara, level) << m;
    }
}

}  // namespace
