// The bike in use wears on highway launches; the ride check opens the ride window only while
// every tested part has some condition left.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

std::string condition(int k) {
    return "partcondition" + std::to_string(k);
}

// Each test gets its own garage, opened with no condition stored; a test that needs a bike in use
// calls newBike first.
class PartWear : public ::testing::Test {
  protected:
    void SetUp() override {
        g.prefs().setInt("newplayergarages", 1);
        g.open();
    }
    void newBike() {
        for (int k = 0; k < 7; ++k) g.prefs().setInt(condition(k), 100);
    }
    // The window is hidden by moving it away rather than by switching it off, so its position
    // tells whether it is open.
    bool windowShown() { return g.object("levelwindow").localPosition() == engine::Vec3{0, 0, 0}; }
    // Destroyed objects can still be in the scene's list, so their texts are passed over.
    bool popupText() {
        for (auto& o : g.scene().objects())
            if (auto* t = o->getComponent<engine::Text>())
                if (!o->destroyed() && t->text == "Repair your bike first") return true;
        return false;
    }
    void park() { g.object("levelwindow").setLocalPosition({9990, 9990, 0}); }

    garage_test::Garage g;
};

// Each loss is a base share times the slot value plus one. The base shares are 1, 2, 5, 0, 1, 1
// and 3, so slot 4 at 3 costs 1 * 4 and leaves 96, and slot 6 at 2 costs 3 * 3 and leaves 91. The
// sevens in slots 0, 3 and 5 change nothing.
TEST_F(PartWear, OneRideCostsEachConditionItsShareAndTheSlotsRaiseIt) {
    struct Case {
        int slots[7];  // only 1, 2, 4 and 6 are read
        int left[7];
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, {99, 98, 95, 100, 99, 99, 97}},
        {{7, 1, 1, 7, 1, 7, 1}, {99, 96, 90, 100, 98, 99, 94}},
        {{0, 2, 0, 0, 3, 0, 2}, {99, 94, 95, 100, 96, 99, 91}},
    };
    for (const Case& c : cases) {
        newBike();
        for (int k = 0; k < 7; ++k) g.prefs().setInt("partinuse" + std::to_string(k), c.slots[k]);
        g.controller().vahennaosienkuntoa();
        for (int k = 0; k < 7; ++k) EXPECT_EQ(g.key(condition(k).c_str()), c.left[k]) << k;
        // The conditions as they were before the ride.
        EXPECT_FLOAT_EQ(g.controller().osankunto2, 100);
    }
}

// Part 2 wears fastest, 5 a ride with empty slots: 100 - 19 * 5 leaves 5, and the twentieth ride
// takes it to 0.
TEST_F(PartWear, TheCheckPassesAfterNineteenHighwayRidesAndRefusesAfterTwenty) {
    newBike();
    for (int i = 0; i < 19; ++i) g.controller().vahennaosienkuntoa();
    EXPECT_EQ(g.key("partcondition2"), 5);
    g.controller().tarkastakuntoo();
    EXPECT_TRUE(windowShown());
    // The first check left the window open, so it must be moved away before the second check can
    // show a refusal.
    park();
    g.controller().vahennaosienkuntoa();
    EXPECT_EQ(g.key("partcondition2"), 0);
    EXPECT_EQ(g.key("partcondition3"), 100) << "the suspension never wears";
    g.controller().tarkastakuntoo();
    EXPECT_FALSE(windowShown());
    EXPECT_TRUE(popupText());
}

// Unset conditions count as 0, which the check refuses. The wear has no floor: part 6 loses 3 a
// ride and goes to -3, then -6.
TEST_F(PartWear, ANewPlayerHasNoConditionsAndIsRefusedAtOnce) {
    g.controller().tarkastakuntoo();
    EXPECT_FALSE(windowShown());
    EXPECT_TRUE(popupText());
    // Without a bike in use the wear still runs, on from 0.
    g.controller().vahennaosienkuntoa();
    EXPECT_EQ(g.key("partcondition6"), -3);
    g.controller().vahennaosienkuntoa();
    EXPECT_EQ(g.key("partcondition6"), -6);
}

// One part at a time is set while the others stay at 100, so the result depends on that part
// alone. A tested part passes at 1 and fails at 0; part 3 passes even at -50.
TEST_F(PartWear, EachTestedPartRefusesAtItsBoundAndTheSuspensionIsNotTested) {
    struct Case {
        int part, value;
        bool opens;
    };
    const Case cases[] = {{0, 1, true},  {0, 0, false},  {1, 0, false}, {2, 0, false},
                          {3, 0, true},  {3, -50, true}, {4, 0, false}, {5, 0, false},
                          {6, 0, false}, {6, 1, true}};
    for (const Case& c : cases) {
        newBike();
        park();
        g.prefs().setInt(condition(c.part), c.value);
        g.controller().tarkastakuntoo();
        EXPECT_EQ(windowShown(), c.opens) << "part " << c.part << " at " << c.value;
    }
}

TEST_F(PartWear, ReadingTheConditionsChangesNoKey) {
    newBike();
    g.prefs().setInt("partcondition5", 42);
    g.controller().lataaosienkunnot();
    EXPECT_FLOAT_EQ(g.controller().osankunto5, 42);
    EXPECT_FLOAT_EQ(g.controller().osankunto0, 100);
    EXPECT_EQ(g.key("partcondition5"), 42);
}

}  // namespace
