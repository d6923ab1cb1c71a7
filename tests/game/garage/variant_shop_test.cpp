// The part-variant screen: a press fits the variant on the moped on show, recomputes the ride
// statistics and stores the choice at once (variants are free); the repair rows show the
// condition of a part.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage/buyupgrades.h"
#include "game/garage/moped_pieces.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

// Opens a garage on moped 6 for each test and presses its variant buttons by object name, then
// reads the outcome back from the stored preferences, the controller and moped record, and the
// scene's pieces, tints and texts. The preferences are written before the garage opens, so it
// starts with them in place. Most tests go through click(), while the repair-row test calls the
// row's component directly. GoogleTest builds a new fixture for every test, so no garage object is
// shared between them.
class VariantShop : public ::testing::Test {
  protected:
    void SetUp() override {
        g.prefs().setInt("newplayergarages", 1);
        g.prefs().setInt("mopo", 6);
        g.open();
    }
    void click(const std::string& button) {
        engine::need(g.object(button).getComponent<engine::Button>(), "no button").click();
    }
    engine::Color tint(const std::string& name) {
        return g.object(name).getComponent<engine::Image>()->color;
    }
    // Tests compare this count before and after a press, so notices already in the scene don't
    // matter.
    int notices() { return static_cast<int>(g.all("osavaihettu").size()); }

    garage_test::Garage g;
};

const engine::Color kWhite{1, 1, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

TEST_F(VariantShop, LongGearsAreFittedRecomputedAndStoredAtOnce) {
    g.prefs().setInt("coins", 1234567);
    const int before = notices();
    click("variant3_1");
    EXPECT_EQ(g.key("partinuse36"), 1);
    // The digits here run moped, row, option (6, 3, 1), while "partinuse36" above puts the row
    // before the moped.
    EXPECT_EQ(g.key("partpaid631"), 1);
    EXPECT_EQ(g.controller().osakaytossa3, 1);
    EXPECT_EQ(g.record().boughtmotor, 1);
    // The variant computation with long gears, from moped 6's record.
    const auto& r = g.record();
    // Read after the press, so the sum holds the levels as fitted; boughtmotor, which the long
    // gears set, is not part of it.
    const int v = r.boughttyre + r.boughtturbo + r.boughtpipe + r.boughtpiston + r.boughtcamshaft;
    // Rounded before the cast: a sum of 43 gives 51.6 and is stored as 52, where the cast alone
    // would give 51.
    EXPECT_EQ(g.key("arvospeed"), static_cast<int>(std::nearbyint((r.speed + v) * 1.2f)));
    EXPECT_EQ(g.key("arvowheeliegears"), r.maxwheeliegear - 1);
    // Shown on the moped: the long chain.
    EXPECT_TRUE(game::needPiece(g.stand(), "ketjuparent").child(1)->activeSelf());
    EXPECT_EQ(tint("variant3_1"), kWhite);
    EXPECT_EQ(tint("variant3_0"), kGrey);
    EXPECT_EQ(tint("variant3_2"), kGrey);
    EXPECT_EQ(g.key("coins"), 1234567) << "variants cost nothing";
    EXPECT_EQ(g.text("coins"), "1 234 567");
    EXPECT_EQ(g.object("buyupgradesnow").child(0)->getComponent<engine::Text>()->text, "");
    EXPECT_EQ(notices(), before + 1);
    EXPECT_EQ(g.object("osavaihettu").parent()->name(), "Canvas");
}

TEST_F(VariantShop, TheSameOptionAgainStoresAgainWithANewNotice) {
    click("variant0_2");
    const int once = notices();
    // Spoils the stored 2, so the key can only read 2 again if the repeated press really writes
    // it.
    g.prefs().setInt("partinuse06", 0);
    click("variant0_2");
    EXPECT_EQ(g.key("partinuse06"), 2);
    EXPECT_EQ(notices(), once + 1);
    // The confirm stores the last choice once more.
    g.prefs().setInt("partinuse06", 4);
    // The key holds 4 by now, so the confirm has to take the 2 from the choice it remembers, not
    // from the preferences.
    click("buyupgradesnow");
    EXPECT_EQ(g.key("partinuse06"), 2);
}

TEST_F(VariantShop, TheWalletIsShownInTheCoinFormat) {
    // Seven digits are grouped in threes, but nine digits are expected without spaces.
    const std::pair<int, const char*> cases[] = {
        {1234567, "1 234 567"}, {999, "999"}, {0, "0"}, {123456789, "123456789"}};
    for (auto [coins, shown] : cases) {
        g.prefs().setInt("coins", coins);
        // The same option is pressed for every amount, so the wallet text has to refresh even when
        // the choice doesn't change.
        click("variant8_1");
        EXPECT_EQ(g.text("coins"), shown);
        EXPECT_EQ(g.key("coins"), coins);
    }
}

TEST_F(VariantShop, TwoOptionRowsTintOnlyTheirTwoButtons) {
    click("variant9_1");
    EXPECT_EQ(tint("variant9_0"), kGrey);
    EXPECT_EQ(tint("variant9_1"), kWhite);
    EXPECT_TRUE(game::needPiece(g.stand(), "takarauta2").child(1)->activeSelf());
    EXPECT_EQ(g.record().boughtcage, 1);
}

TEST_F(VariantShop, ChoicesAreKeptPerMopedInMopo) {
    click("variant1_4");
    g.controller().nextmopo();  // moped 7 on show, "mopo" 7
    g.engine.runFrames(1);
    click("variant1_3");
    // Checked after the press on moped 7, which must leave moped 6's choice of 4 alone.
    EXPECT_EQ(g.key("partinuse16"), 4);
    EXPECT_EQ(g.key("partinuse17"), 3);
}

TEST_F(VariantShop, RepairRowsShowTheConditionInItsColour) {
    struct Case {
        int used;
        float condition;
        const char* status;
        engine::Color colour;
        float after;
    };
    // Green holds above 70, yellow from 70 down to just above 35, and red from 35 down, so 70.5 is
    // green and 70 yellow. A used part at 100 drops the word "Repair", -4 is not clamped, and an
    // unused part reads "Buy" with its condition reset from 80 to 0.
    const Case cases[] = {
        {0, 80, "Buy", {1, 1, 1, 1}, 0},          {1, 100, "100%", {0, 1, 0, 1}, 100},
        {1, 99, "Repair\n99%", {0, 1, 0, 1}, 99}, {1, 70.5f, "Repair\n70.5%", {0, 1, 0, 1}, 70.5f},
        {1, 70, "Repair\n70%", {1, 1, 0, 1}, 70}, {1, 35.5f, "Repair\n35.5%", {1, 1, 0, 1}, 35.5f},
        {1, 35, "Repair\n35%", {1, 0, 0, 1}, 35}, {1, -4, "Repair\n-4%", {1, 0, 0, 1}, -4},
    };
    engine::GameObject& row = g.object("repairrow2");
    auto& r = *row.getComponent<game::buyupgrades>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        r.isused = c.used;
        r.condition = c.condition;
        // Both fields are set first because checkme() works from them and may overwrite condition.
        // The 5 becomes parttype, whatever number the row's name carries.
        r.checkme(5);
        EXPECT_EQ(r.parttype, 5);
        EXPECT_EQ(row.child(4)->getComponent<engine::Text>()->text, "0");
        EXPECT_EQ(row.child(5)->getComponent<engine::Text>()->text, c.status);
        for (int k : {1, 2})
            EXPECT_EQ(row.child(k)->child(0)->getComponent<engine::Image>()->color, c.colour);
        EXPECT_FLOAT_EQ(r.condition, c.after);
    }
    r.inusenow();
    EXPECT_EQ(r.isused, 1);
    r.notinusenow();
    EXPECT_EQ(r.isused, 0);
}

TEST_F(VariantShop, AMissingConfirmEndsThePressBeforeAnythingIsFitted) {
    g.object("buyupgradesnow").setActive(false);
    click("variant0_3");
    EXPECT_EQ(g.controller().osakaytossa0, 0);
    // Asks whether the key exists, since a stored 0 would also read as option 0.
    EXPECT_FALSE(g.prefs().hasKey("partinuse06"));
}

}  // namespace
