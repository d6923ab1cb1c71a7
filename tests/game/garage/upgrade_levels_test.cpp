// Upgrade levels: ten levels per kind and moped, the next one bought with coins, the used level
// stepped down and back up to the paid one for free.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/ui/Button.h"
#include "game/garage/buyupgrade.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

// The helpers find a button by moped and kind, where the keys used below give kind 0 as motor, 1
// as rpm, 2 as suspension and 3 as turbo. They rely on the order of the button's children: price
// text at 0, level text at 2, step-down button at 3. Reordering these children breaks the helpers.
class UpgradeLevels : public ::testing::Test {
  protected:
    // Not a SetUp(), because the tests store levels and coins first and the buttons pick those up
    // when the garage opens.
    void open() {
        g.prefs().setInt("newplayergarages", 1);
        g.open();
    }
    engine::GameObject& button(int moped, int kind) {
        return g.object("upgrade" + std::to_string(moped) + "_" + std::to_string(kind));
    }
    game::buyupgrade& up(int moped, int kind) {
        return *button(moped, kind).getComponent<game::buyupgrade>();
    }
    std::string price(int moped, int kind) {
        return button(moped, kind).child(0)->getComponent<engine::Text>()->text;
    }
    std::string levelText(int moped, int kind) {
        return button(moped, kind).child(2)->getComponent<engine::Text>()->text;
    }
    bool stepDownShown(int moped, int kind) { return button(moped, kind).child(3)->activeSelf(); }
    // Goes through the Button's click, as a player's press does, whereas up() reaches the
    // component for direct calls.
    void press(int moped, int kind) { button(moped, kind).getComponent<engine::Button>()->click(); }
    void minus(int moped, int kind) {
        button(moped, kind).child(3)->getComponent<engine::Button>()->click();
    }
    garage_test::Garage g;
};

// The price is base + base * (paid + 1) * 0.3. With base 2000 and paid level 1 that is 2000 + 2000
// * 2 * 0.3 = 3200, and with paid level 9 it is 2000 + 2000 * 10 * 0.3 = 8000.
TEST(UpgradePrices, GrowWithTheLevelAndGroupTheirDigits) {
    int p2000[9], p10000[9];
    for (int paid = 1; paid <= 9; ++paid) {
        p2000[paid - 1] = game::buyupgrade::levelPrice(2000, paid);
        p10000[paid - 1] = game::buyupgrade::levelPrice(10000, paid);
    }
    const int want2000[9] = {3200, 3800, 4400, 5000, 5600, 6200, 6800, 7400, 8000};
    const int want10000[9] = {16000, 19000, 22000, 25000, 28000, 31000, 34000, 37000, 40000};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(p2000[i], want2000[i]) << i;
        EXPECT_EQ(p10000[i], want10000[i]) << i;
    }
    // A stored level past anything the shop sells prices at the int limit, never below 0.
    EXPECT_EQ(game::buyupgrade::levelPrice(10000, std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max());
    // Digits are grouped in threes from the right, with no leading space for a full first group
    // such as 120 000. The last value does not fit in a 32-bit int, which is why the pairs hold
    // long long.
    const std::pair<long long, const char*> texts[] = {{3200, "3 200"},
                                                       {120000, "120 000"},
                                                       {999, "999"},
                                                       {0, "0"},
                                                       {1234567, "1 234 567"},
                                                       {12000, "12 000"},
                                                       {123456789012, "123 456 789 012"}};
    for (auto [v, t] : texts) EXPECT_EQ(game::buyupgrade::priceText(v), t);
}

TEST_F(UpgradeLevels, ANewMopedShowsLevelOneAndThePriceOfLevelTwo) {
    open();
    EXPECT_EQ(levelText(2, 0), "1 / 10");
    EXPECT_EQ(price(2, 0), game::buyupgrade::priceText(game::buyupgrade::levelPrice(3000, 1)));
    EXPECT_FALSE(stepDownShown(2, 0));
}

TEST_F(UpgradeLevels, APurchaseTakesTheCoinsAndTooFewCoinsChangeNothing) {
    g.prefs().setInt("coins", 5000);
    open();
    press(1, 1);  // 3000 + 3000 * 2 * 0.3 = 4800
    EXPECT_EQ(g.key("mopo1rpm"), 2);
    EXPECT_EQ(g.key("mopo1rpmpaid"), 2);
    EXPECT_EQ(g.key("paidpart"), 1);
    EXPECT_EQ(g.key("coins"), 200);
    EXPECT_EQ(levelText(1, 1), "2 / 10");
    // The next price follows from the new paid level 2: 3000 + 3000 * 3 * 0.3 = 5700. The 200
    // coins left cannot cover it, so the second press must change neither level nor coins.
    EXPECT_EQ(price(1, 1), "5 700");
    EXPECT_TRUE(stepDownShown(1, 1));
    press(1, 1);
    EXPECT_EQ(g.key("mopo1rpm"), 2);
    EXPECT_EQ(g.key("coins"), 200);
}

TEST_F(UpgradeLevels, TheTopLevelShowsMaxAndTakesNoMorePresses) {
    // One level below the top with plenty of coins, so the first press buys level 10. The coins
    // are read after it, and the second press must leave them alone.
    g.prefs().setInt("mopo3motor", 9);
    g.prefs().setInt("mopo3motorpaid", 9);
    g.prefs().setInt("coins", 100000);
    open();
    press(3, 0);
    EXPECT_EQ(g.key("mopo3motor"), 10);
    EXPECT_EQ(g.key("mopo3motorpaid"), 10);
    EXPECT_EQ(price(3, 0), "MAX");
    EXPECT_EQ(levelText(3, 0), "10 / 10");
    const int left = g.key("coins");
    press(3, 0);
    EXPECT_EQ(g.key("coins"), left);
    EXPECT_EQ(g.key("paidpart"), 1);
}

TEST_F(UpgradeLevels, SteppingDownAndBackUpIsFreeUpToThePaidLevel) {
    g.prefs().setInt("mopo6suspension", 5);
    g.prefs().setInt("mopo6suspensionpaid", 5);
    open();
    minus(6, 2);
    minus(6, 2);
    EXPECT_EQ(levelText(6, 2), "3 / 10");
    // While the used level is below the paid one the next step costs nothing, so the price reads 0
    // at levels 3 and 4. Back at level 5 the price of level 6 returns: 6000 + 6000 * 6 * 0.3 =
    // 16800.
    EXPECT_EQ(price(6, 2), "0");
    EXPECT_EQ(g.key("mopo6suspension"), 3);
    press(6, 2);
    EXPECT_EQ(levelText(6, 2), "4 / 10");
    EXPECT_EQ(price(6, 2), "0");
    // With the key gone, the step to level 5 is still free, so the button works from the paid
    // level it took up earlier. A key that reappeared would show that a free step had written it.
    g.prefs().deleteKey("mopo6suspensionpaid");
    press(6, 2);
    EXPECT_EQ(levelText(6, 2), "5 / 10");
    EXPECT_EQ(price(6, 2), game::buyupgrade::priceText(game::buyupgrade::levelPrice(6000, 5)));
    EXPECT_FALSE(g.prefs().hasKey("mopo6suspensionpaid")) << "a free step writes no paid level";
    EXPECT_EQ(g.key("coins"), 0);
}

TEST_F(UpgradeLevels, SteppingDownToOneHidesTheStepDownButton) {
    g.prefs().setInt("mopo4turbo", 2);
    g.prefs().setInt("mopo4turbopaid", 2);
    open();
    EXPECT_TRUE(stepDownShown(4, 3));
    minus(4, 3);
    EXPECT_EQ(g.key("mopo4turbo"), 1);
    EXPECT_FALSE(stepDownShown(4, 3));
    // Called directly, because the button that normally triggers it is now hidden. The level must
    // not fall below 1.
    up(4, 3).minuspower();  // at level 1 it only hides the button
    EXPECT_EQ(g.key("mopo4turbo"), 1);
}

TEST_F(UpgradeLevels, TheBigScootersTurboLevelSizesTheShelfTurbo) {
    open();
    // The scale in x and y is 0.6 plus 0.021 for each level: 0.6 at level 0, 0.621 at level 1 and
    // 0.6 + 10 * 0.021 = 0.81 at level 10. Depth z is still 0.6 at level 1.
    EXPECT_EQ(g.object("turbo2").localScale(), (engine::Vec3{0.6f, 0.6f, 0.6f}))
        << "no key: level 0 at the start";
    // Both big scooters' turbo buttons size the one shelf turbo at their start.
    for (const char* m : {"15", "16"}) {
        g.prefs().setInt(std::string("mopo") + m + "turbo", 1);
        g.prefs().setInt(std::string("mopo") + m + "turbopaid", 10);
    }
    open();
    const engine::Vec3 s1 = g.object("turbo2").localScale();
    EXPECT_FLOAT_EQ(s1.x, 0.621f);
    EXPECT_FLOAT_EQ(s1.z, 0.6f);
    // Nine presses go from level 1 to level 10. The paid level is already 10, so the steps are
    // free and the test needs no coins.
    for (int i = 0; i < 9; ++i) press(15, 3);
    EXPECT_FLOAT_EQ(g.object("turbo2").localScale().x, 0.81f);
    EXPECT_FLOAT_EQ(g.object("turbo2").localScale().y, 0.81f);
}

TEST_F(UpgradeLevels, CheckSetsTheBaseByTheMopedNumber) {
    open();
    // The base is picked by moped number, and 19 and 20 stand on either side of a step from 10000
    // to 30000. No level is stored, so each price is that of level two: base 3000 gives 4800 and
    // base 30000 gives 48000.
    const std::pair<int, int> bases[] = {{4, 3000}, {9, 6000}, {19, 10000}, {20, 30000}};
    for (auto [moped, base] : bases) {
        up(moped, 0).check();
        EXPECT_EQ(up(moped, 0).originalprize, base);
        EXPECT_EQ(up(moped, 0).prize, game::buyupgrade::levelPrice(base, 1));
        EXPECT_FALSE(stepDownShown(moped, 0));
    }
}

}  // namespace
