// The moped list, the bike shop's bike in use and the sell panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "game/garage/bikebutton.h"
#include "game/garage/rendertiedot.h"
#include "game/garage/selectglobalmopo.h"
#include "game/garage/sellmenu.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

// Runs the garage's buying, selling and picking of mopeds against a freshly opened garage with
// moped 2 picked. Tests seed preferences or fields of the shown record, act through a button's
// click or a direct call, then read the result back from the saved keys, the controller, the texts
// and the objects' positions. Some results are read at once, while the shown record is read after
// a further frame has run.
class BikeShop : public ::testing::Test {
  protected:
    void SetUp() override {
        g.prefs().setInt("newplayergarages", 1);
        g.prefs().setInt("mopo", 2);
        g.open();
    }
    void click(const std::string& button) {
        // Clicks the component itself, so neither the button's place on the screen nor a panel
        // lying over it matters.
        engine::need(g.object(button).getComponent<engine::Button>(), "no button").click();
    }
    bool interactable(const std::string& button) {
        return g.object(button).getComponent<engine::Button>()->interactable;
    }
    // Looked up anew on each call, so it follows the controller's current choice. That choice is a
    // child index under the shop's list; the moped's own number is the record's mopo.
    game::rendertiedot& shopMoped() {
        return *g.object("kauppamopot")
                    .child(g.controller().valittukauppamopo)
                    ->getComponent<game::rendertiedot>();
    }
    garage_test::Garage g;
};

TEST_F(BikeShop, APickFromTheListShowsTheMopedAndTheBottomBar) {
    engine::GameObject& bar = g.object("alamenu");
    // All seven entries start off and the list starts at the middle, so the states checked below
    // can only come from the click.
    for (int i = 0; i <= 6; ++i) bar.child(i)->setActive(false);
    g.object("bikemenu").setLocalPosition({0, 0, 0});
    click("Slot9");
    EXPECT_EQ(g.key("mopo"), 9);
    EXPECT_EQ(g.controller().mopo, 9);
    EXPECT_EQ(g.object("bikemenu").localPosition(), (engine::Vec3{9990, 9990, 0}));
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(bar.child(i)->activeSelf(), i != 4) << i;
    g.engine.runFrames(1);
    EXPECT_EQ(g.record().mopo, 9);
    // The list entries hide their badges at their start.
    EXPECT_FALSE(g.object("Slot9").child(0)->activeSelf());
    EXPECT_FALSE(g.object("Slot9").child(1)->activeSelf());
}

TEST_F(BikeShop, TheSelectButtonShowsItsMopedWithTheWholeBar) {
    g.object("selectmopobutton").getComponent<game::selectglobalmopo>();
    click("selectmopobutton");  // its moped is a scene value: 0
    EXPECT_EQ(g.key("mopo"), 0);
    // Unlike a pick from the list, which leaves child 4 off, this turns on all seven.
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(g.object("alamenu").child(i)->activeSelf()) << i;
    EXPECT_EQ(g.object("mopobuyconfirm").localPosition(), (engine::Vec3{9990, 0, 0}));
}

TEST_F(BikeShop, BuyingWithExactlyThePriceMakesANewBikeInUse) {
    const int price = shopMoped().prize;
    // The boundary case: coins equal to the price are enough and leave 0.
    g.prefs().setInt("coins", price);
    // A used part in slot 4 gives the reset to 0 below something to clear.
    g.prefs().setInt("partinuse4", 3);
    g.controller().buybike();
    EXPECT_EQ(g.key("coins"), 0);
    EXPECT_EQ(g.key("mopoinuse"), shopMoped().mopo);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(g.key(("partcondition" + std::to_string(k)).c_str()), 100);
        EXPECT_EQ(g.key(("partinuse" + std::to_string(k)).c_str()), 0);
    }
    for (const char* b :
         {"gotoplay", "openpartsmenu", "openpaintmenu", "openupgradesmenu", "opensellmenu"})
        EXPECT_TRUE(interactable(b)) << b;
    g.engine.runFrames(1);
    EXPECT_EQ(g.record().mopo, 2) << "the picked moped is shown again, not the bought one";
}

TEST_F(BikeShop, ASecondPurchaseIsRefusedWithThePopupAndTooFewCoinsSilently) {
    // With coins in plenty, only the bike already in use can stop this purchase.
    g.prefs().setInt("mopoinuse", 7);
    g.prefs().setInt("coins", 1000000);
    g.controller().buybike();
    EXPECT_EQ(g.key("coins"), 1000000);
    EXPECT_EQ(g.key("mopoinuse"), 7);
    bool popup = false;
    for (auto& o : g.scene().objects())
        if (auto* t = o->getComponent<engine::Text>())
            popup = popup || t->text == "You have bike in use\nStore or sell\nold bike first";
    EXPECT_TRUE(popup);
    // The slot is free again, so now the one missing coin is what refuses the purchase.
    g.prefs().setInt("mopoinuse", 0);
    g.prefs().setInt("coins", shopMoped().prize - 1);
    g.controller().buybike();
    EXPECT_EQ(g.key("mopoinuse"), 0);
}

TEST_F(BikeShop, ASaleOffersHalfThePriceAndFreesTheSlot) {
    auto& sell = *g.object("sellmenu").getComponent<game::sellmenu>();
    // An odd price shows the rounding: half of 12345 is 6172.5, offered as 6172. With the 100
    // coins held, the sale leaves 6272.
    g.record().prize = 12345;
    g.record().namee = "Test Bike";
    g.prefs().setInt("coins", 100);
    g.prefs().setInt("mopoinuse", 5);
    // Takes the price and name from the shown record, so both are set before this call.
    sell.checkprize();
    EXPECT_EQ(sell.mopedworth, 6172);
    EXPECT_TRUE(interactable("sellnowbutton"));
    EXPECT_EQ(g.text("sellprizeinfo"), "Sell your\nTest Bike\nfor 6172?");
    click("sellnowbutton");
    EXPECT_EQ(g.key("coins"), 6272);
    EXPECT_EQ(g.text("coins"), "6 272");
    EXPECT_EQ(g.key("mopoinuse"), 0);
    EXPECT_TRUE(g.all("mopo1").empty());
    for (const char* b :
         {"gotoplay", "openpartsmenu", "openpaintmenu", "openupgradesmenu", "opensellmenu"})
        EXPECT_FALSE(interactable(b)) << b;
    EXPECT_EQ(g.object("sellmenu").localPosition(), (engine::Vec3{9990, 150, 0}));
    EXPECT_TRUE(g.scene().find("Slot2")) << "the sold moped stays in the list";
}

TEST_F(BikeShop, WithMopedZeroShownTheSellPanelKeepsItsLastState) {
    auto& sell = *g.object("sellmenu").getComponent<game::sellmenu>();
    // Run first with moped 2 shown, to give the worth and text that must survive the second call.
    sell.checkprize();
    const std::string text = g.text("sellprizeinfo");
    const int worth = sell.mopedworth;
    g.controller().mopoa(0);
    g.engine.runFrames(1);
    sell.checkprize();
    EXPECT_EQ(sell.mopo, 0);
    EXPECT_EQ(sell.mopedworth, worth);
    EXPECT_EQ(g.text("sellprizeinfo"), text);
}

TEST_F(BikeShop, TheLevelUpDisplayAndTheCategories) {
    auto& slot = *g.object("Slot3").getComponent<game::bikebutton>();
    // The caption names the next level, so level 4 reads Lv5, and the price 1250.5 is shown
    // without its fraction. At level 9 there is no next level: the price is emptied and the button
    // goes off.
    slot.mylevelis = 4;
    slot.upinhinta = 1250.5f;
    slot.laskeuppitiedot();
    EXPECT_EQ(g.text("leveluplevua"), "Lv5 Upgrade");
    EXPECT_EQ(g.text("leveluphinta"), "1250");
    EXPECT_TRUE(interactable("upgradebutton"));
    slot.mylevelis = 9;
    slot.laskeuppitiedot();
    EXPECT_EQ(g.text("leveluplevua"), "MAX");
    EXPECT_EQ(g.text("leveluphinta"), "");
    EXPECT_FALSE(interactable("upgradebutton"));
    // A price is put in first, so that its clearing by osti can be seen.
    g.object("Slot3").child(1)->getComponent<engine::Text>()->text = "9 000";
    slot.osti();
    EXPECT_EQ(g.object("Slot3").child(1)->getComponent<engine::Text>()->text, "");
    click("categorybutton2");
    EXPECT_EQ(g.key("category"), 2);
    EXPECT_EQ(g.controller().category, 2);
}

TEST_F(BikeShop, ShopRecordsAreInactiveMopedsOfTheList) {
    for (auto* c : g.object("kauppamopot").children()) {
        EXPECT_FALSE(c->activeSelf());
        // Buying writes this number to mopoinuse, where 0 stands for no bike in use, so a record
        // numbered 0 would leave the slot looking free.
        EXPECT_GE(c->getComponent<game::rendertiedot>()->mopo, 1);
    }
}

}  // namespace
