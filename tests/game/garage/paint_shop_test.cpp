// The paint shop: its three tools, the spray can's colour and size, the special finishes and
// the paint-save panel's prices and purchase.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/garage/savepaint.h"
#include "game/menus/avaamenu.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

using menu_test::Menus;

// Every test begins in an open garage that has run for 2.5 seconds. The helpers look objects up by
// name on each call, so they follow the scene as it is at that moment.
class PaintShop : public ::testing::Test {
  protected:
    void SetUp() override {
        m.openGarage();
        m.seconds(2.5);
    }
    // The tools are told apart by child position under "maalaamo": 0 is the spray can's, 1 the
    // decals' and 2 the special finishes'.
    bool tool(int k) { return m.object("maalaamo").child(k)->activeSelf(); }
    // Gives the dispatcher a picture of the given colour, since maaliharmaa() takes the paint
    // colour from the pressed button's own picture.
    game::showoptions2& shopButton(engine::Color picture = engine::Color::white()) {
        game::showoptions2& d = m.dispatcher(0);
        d.obj().addComponent<engine::Graphic>()->color = picture;
        return d;
    }
    engine::GameObject& can() { return m.object("spraycan"); }
    game::savepaint& save() { return *m.object("paintsave").getComponent<game::savepaint>(); }
    Menus m;
};

TEST_F(PaintShop, ModeButtonsShowTheirToolAlone) {
    shopButton().valitsedecal();
    EXPECT_TRUE(tool(1));
    EXPECT_FALSE(tool(0));
    shopButton().maaliharmaa();
    EXPECT_TRUE(tool(0));
    EXPECT_FALSE(tool(1));
    shopButton().ostaspecialpaintnyt(13);
    EXPECT_TRUE(tool(2));
    EXPECT_FALSE(tool(0));
    engine::GameObject& finishes = *m.object("maalaamo").child(2);
    // The finishes are children too, picked by number: of 14, only number 13, the last, may be
    // active.
    for (int k = 0; k < 14; ++k) EXPECT_EQ(finishes.child(k)->activeSelf(), k == 13) << k;
    shopButton().suljespecial();
    EXPECT_FALSE(tool(2));
    // A closed window is not switched off but parked far to the side, at x 9990.
    EXPECT_NEAR(m.local("buyspecialpaintmenu").x, 9990, 1e-3);
}

TEST_F(PaintShop, AColourButtonColoursTheCanAndTheSpray) {
    const engine::Color red{0.9f, 0.1f, 0.1f, 1};
    shopButton(red).maaliharmaa();
    auto mats = can().getComponent<engine::MeshRenderer>()->sharedMaterials();
    // Guards the index below: the paint colour sits in the can's second material.
    ASSERT_GE(mats.size(), 2u);
    EXPECT_FLOAT_EQ(mats[1]->color.r, red.r);
    EXPECT_FLOAT_EQ(mats[1]->color.g, red.g);
    EXPECT_FLOAT_EQ(m.object("Particles").getComponent<engine::ParticleSystem>()->startColor.r,
                    red.r);
}

TEST_F(PaintShop, CansAndTheSprayWindow) {
    m.object("navigation").getComponent<game::avaamenu>()->avaapaint();  // the decal screen
    shopButton().showpaintbuywindow(3);
    EXPECT_EQ(m.key("selectedcan"), 3);
    // An open window stands at the same x as "menuparent".
    EXPECT_EQ(m.local("buypaintmenu").x, m.local("menuparent").x);
    EXPECT_TRUE(m.object("Main Camera").child(0)->activeSelf());
    EXPECT_FLOAT_EQ(m.object("selectspraysize2").getComponent<engine::Graphic>()->color.g, 1);
    shopButton().ostamaalinyt();
    // The purchase takes no can number: it fills the one stored in "selectedcan", here 3, to 100.
    EXPECT_EQ(m.key("sprayvalue3"), 100);
    EXPECT_NEAR(m.local("buypaintmenu").x, 9990, 1e-3);
    // The spray window opens its tools to everyone.
    EXPECT_TRUE(m.object("spraytools").activeSelf());
}

TEST_F(PaintShop, TheSizeButtonGrowsTheSpray) {
    game::showoptions2& d = shopButton();
    d.isonnadecal();
    EXPECT_FLOAT_EQ(d.koko1, 0.6f);
    EXPECT_FLOAT_EQ(d.koko2, 1.1f);
    // The first of the two sizes is the one that reaches the particle system on the can's first
    // child.
    EXPECT_FLOAT_EQ(can().child(0)->getComponent<engine::ParticleSystem>()->startSize, 0.6f);
}

// The price depends on the moped as well as the paint number. On moped 12, paint1(11) costs 100000
// and the other two choices make up the remaining 70000 of the total shown.
TEST_F(PaintShop, PricesFollowTheMopedAndThePaintNumber) {
    m.controller().mopo = 12;
    save().paint1(11);
    save().paint2(3);
    save().paint3(8);
    EXPECT_EQ(m.text("paintprice"), "170000");
    save().paint1(12);  // beyond the list: the earlier price stays
    EXPECT_EQ(save().hinta, 100000);
    struct Case {
        int moped, paint, price;
    } cases[] = {{0, 0, 5000}, {5, 6, 5000}, {6, 7, 20000}, {9, 10, 50000}, {10, 9, 60000},
                 {31, 11, 100000}, {3, 8, 15000}};
    for (const Case& c : cases)
        EXPECT_EQ(game::savepaint::priceOf(c.moped, c.paint, -1), c.price)
            << c.moped << " " << c.paint;
}

TEST_F(PaintShop, SavingWithExactlyTheTotalLeavesNothingAndReloadsTheGarage) {
    m.controller().mopo = 7;
    // The panel takes the moped from the controller, so the number is set before loadmopo().
    save().loadmopo();
    save().paint1(7);  // 20000 on moped 7
    // Exactly the price, so the purchase must go through when coins and total are equal.
    m.prefs().setInt("coins", 20000);
    m.engine.time().timeScale = 0.5f;
    save().savepainttomopo();
    EXPECT_EQ(m.key("coins"), 0);
    EXPECT_EQ(m.key("mopo"), 7);
    EXPECT_FLOAT_EQ(m.engine.time().timeScale, 1);
    // The rename marks the present panel. After the reload a new one would be called "paintsave"
    // again, so finding no "old panel" shows that the scene was replaced and not kept.
    m.object("paintsave").setName("old panel");
    m.engine.runFrames(1);
    EXPECT_TRUE(m.all("old panel").empty());  // a fresh garage
}

TEST_F(PaintShop, TooFewCoinsBuysNothing) {
    m.controller().mopo = 2;
    save().loadmopo();
    save().paint3(9);
    m.prefs().setInt("coins", 19999);
    save().savepainttomopo();
    EXPECT_EQ(m.key("coins"), 19999);
    // Paint keys begin with the moped's number, here 2. Its absence shows that a refused purchase
    // stores no colour.
    EXPECT_FALSE(m.prefs().hasKey("2chassiscolor"));
    // Clearing brings the total to 0, which 19999 coins do cover, so the same call that was
    // refused above now saves.
    save().clear();
    EXPECT_EQ(m.text("paintprice"), "0");
    save().savepainttomopo();  // nothing to pay: saved at no cost
    EXPECT_EQ(m.key("coins"), 19999);
    EXPECT_TRUE(m.prefs().hasKey("2chassiscolor"));
}

}  // namespace
