// The garage start: the first-run values behind "newplayergarages", the fine-tuning window's
// first tuning values, the name and coin texts and the loading overlays.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/garage/garage_fixture.h"

namespace {

using garage_test::Garage;

// The store is changed before open(), so the start steps find moped 5 but no "newplayergarages".
// The record is filled before the first-run values are written, which is why it still holds 5
// while the key already reads 0.
TEST(GarageStart, NewInstallWritesTheFirstRunValuesAfterShowingTheStoredMoped) {
    Garage g;
    // A store from an older install that never reached the garage: the stand shows its moped,
    // then the first-run values take "mopo" back to 0.
    g.prefs().setInt("mopo", 5);
    g.open();
    EXPECT_EQ(g.record().mopo, 5);
    EXPECT_EQ(g.key("mopo"), 0);
    EXPECT_EQ(g.key("nappikaasu"), 1);
    EXPECT_EQ(g.key("gearss"), 1);
    EXPECT_EQ(g.key("helmettype"), 1);
    EXPECT_EQ(g.key("pensa"), 3);
    EXPECT_EQ(g.key("liput"), 3);
    for (const char* k : {"timeattack", "timeattack2", "timeattack3"})
        EXPECT_FLOAT_EQ(g.prefs().getFloat(k), 999) << k;
    EXPECT_EQ(g.key("realistic"), 0);
    // Presence is checked apart from the value, so a 0 that was written is told from a key that
    // was left out.
    EXPECT_TRUE(g.prefs().hasKey("coins"));
    EXPECT_EQ(g.key("coins"), 0);
    EXPECT_EQ(g.key("newplayergarages"), 1);
    EXPECT_EQ(g.key("layout"), 2);
    EXPECT_EQ(g.key("Switch"), 2);
    EXPECT_EQ(g.key("isbuttonson"), 1);

    const std::string name = g.prefs().getString("myname");
    // rfind from position 0 matches only at the very start. It is an ASSERT because the lines
    // below cut off those six letters and parse the rest.
    ASSERT_EQ(name.rfind("Zireze", 0), 0u) << name;
    const int r = std::stoi(name.substr(6));
    EXPECT_GE(r, 110);
    EXPECT_LE(r, 9998);
    // stoi drops leading zeros and stops at the first non-digit, so the number is turned back into
    // text: "120x" would parse as 120 and fail here.
    EXPECT_EQ(std::to_string(r), name.substr(6));
    EXPECT_EQ(g.prefs().getString("myemail"), name + "tcom");
    EXPECT_EQ(g.text("inputfieldtextt"), name);
}

// The first open() writes the first-run values and sets their flags. The values set between the
// two starts all differ from those, so a second write would show, for example "liput" going from 7
// back to 3.
TEST(GarageStart, ASecondStartWritesNoFirstRunValueAndShowsTheName) {
    Garage g;
    g.open();
    g.prefs().setInt("coins", 1234);
    g.prefs().setInt("liput", 7);
    g.prefs().setInt("mopo", 9);
    g.prefs().setString("myname", "Rider");
    g.prefs().setFloat("frontsus3", 0.5f);
    g.open();
    EXPECT_EQ(g.key("coins"), 1234);
    EXPECT_EQ(g.key("liput"), 7);
    EXPECT_EQ(g.key("mopo"), 9);
    EXPECT_EQ(g.record().mopo, 9);
    EXPECT_FLOAT_EQ(g.prefs().getFloat("frontsus3"), 0.5f);
    EXPECT_EQ(g.text("nametext"), "Rider");
    EXPECT_EQ(g.text("mynametext"), "Rider");
    // The first start puts the generated name in this field; a later one leaves it empty and uses
    // the two name texts.
    EXPECT_EQ(g.text("inputfieldtextt"), "");
}

TEST(GarageStart, FineTuningStartsEveryMopedWithSuspensionAndTyres) {
    Garage g;
    g.open();
    EXPECT_EQ(g.key("arvotalustettu"), 1);
    // Mopeds are numbered 0 to 31 and each has its own key, such as "frontsus31".
    for (int n = 0; n < 32; ++n) {
        const std::string s = std::to_string(n);
        EXPECT_FLOAT_EQ(g.prefs().getFloat("frontsus" + s), 0.3f) << n;
        EXPECT_FLOAT_EQ(g.prefs().getFloat("backsus" + s), 0.3f) << n;
        EXPECT_FLOAT_EQ(g.prefs().getFloat("turbopaine" + s), 1.0f) << n;
        EXPECT_FLOAT_EQ(g.prefs().getFloat("tyrepressure" + s), 1.0f) << n;
        EXPECT_TRUE(g.prefs().hasKey("gearingarvo" + s)) << n;
        EXPECT_EQ(g.prefs().getInt("gearingarvo" + s), 0);
        EXPECT_EQ(g.prefs().getInt("moottorinkoko" + s), 0);
        EXPECT_EQ(g.prefs().getInt("swingarm" + s), 0);
    }
}

TEST(GarageStart, CoinTextShowsTheWalletAfterOneSecond) {
    Garage g;
    // With the flag set, the first-run values are skipped; otherwise they would set the coins to
    // 0.
    g.prefs().setInt("newplayergarages", 1);
    g.prefs().setInt("coins", 1234567);
    g.open();
    g.text("coins");
    g.seconds(0.9);
    EXPECT_EQ(g.text("coins"), "0");  // the scene's own text until the wallet is read
    g.seconds(0.2);
    EXPECT_EQ(g.text("coins"), "1234567");
}

TEST(GarageStart, LoadingOverlaysGoAtHalfASecondAndAgainHalfASecondLater) {
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.open();
    // The garage's own overlay and the ride start's: each removal takes one.
    EXPECT_EQ(g.all("loading").size(), 2u);
    EXPECT_EQ(g.object("loading").parent(), &g.object("Canvas"));
    // The checks stand on both sides of each removal: 0.45 s is before the first, 0.6 s after it,
    // and 1.1 s after the second.
    g.seconds(0.45);
    EXPECT_EQ(g.all("loading").size(), 2u);
    g.seconds(0.15);
    EXPECT_EQ(g.all("loading").size(), 1u);
    g.seconds(0.5);
    EXPECT_EQ(g.all("loading").size(), 0u);
}

TEST(GarageStart, ARecordInARideWritesItsKeysAndGoes) {
    Garage g;
    g.engine.loadSceneNow(1);
    engine::GameObject* m = g.scene().instantiate("mopo7");
    // Slowed on purpose, so that the return to 1 can be seen.
    g.engine.time().timeScale = 0.5f;
    g.engine.runFrames(1);
    EXPECT_FLOAT_EQ(g.engine.time().timeScale, 1.0f);
    // Only the record component goes; the moped object itself is still there to be asked.
    EXPECT_EQ(m->getComponent<game::rendertiedot>(), nullptr);
    EXPECT_FALSE(g.prefs().getString("mopedname").empty());
    EXPECT_TRUE(g.prefs().hasKey("nelitahti"));
}

}  // namespace
