// The coin parts shop of the parts panel: level buttons put a priced selection together on the
// preview moped, the buy button pays it and stores the levels with their paid flags, paid
// levels open the next buttons, and a selection never buys on a moped it was not made for.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/template.h"
#include "engine/ui/Button.h"
#include "game/common/moped.h"
#include "game/garage/coin_parts.h"
#include "game/garage/saveparts.h"
#include "tests/game/asset_engine.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

namespace cp = game::coin_parts;

// Which of children from..to of the object are active, as "0100".
std::string shown(const engine::GameObject& o, int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += o.child(i)->activeSelf() ? '1' : '0';
    return s;
}

const engine::GameObject* byName(const engine::GameObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (auto* c : o.children())
        if (auto* f = byName(*c, name)) return f;
    return nullptr;
}

TEST(CoinShopPrices, OneUnpaidPricePerMopedFromLevelTwo) {
    struct {
        int moped, level;
        bool paid;
        int price;
    } cases[] = {{0, 2, false, 5000},  {4, 2, false, 25000}, {31, 5, false, 160000},
                 {4, 1, false, 0},     {4, 3, true, 0},      {4, 5, false, 25000}};
    for (auto c : cases)
        EXPECT_EQ(cp::price(c.moped, c.level, c.paid), c.price) << c.moped << " " << c.level;
    EXPECT_EQ(cp::levelKey(12, cp::turbo), "12turbo");
    EXPECT_EQ(cp::paidKey(12, cp::turbo, 3), "12turbopaid3");
}

// Every moped model carries the shop's preview pieces with the first level shown, so a ride
// shows the first level too; the swingarm follows the five brake pieces.
TEST(CoinShopPieces, EveryMopedCarriesTheFirstLevelOfEachPiece) {
    engine::Engine e(game_test::assetConfig());
    struct {
        const char* holder;
        int from, to;
        const char* first;
    } holders[] = {{"WheelFront1", 0, 4, "10000"},   {"WheelBack1", 1, 5, "10000"},
                   {"putkenpaikka1", 0, 4, "10000"}, {"chassisparent", 0, 4, "10000"},
                   {"iskarinpaikka", 0, 4, "10000"}, {"nitronpaikka", 0, 4, "10000"},
                   {"turbonpaikka", 0, 1, "10"}};
    for (int n = 0; n < game::kMopedCount; ++n) {
        SCOPED_TRACE(game::mopedTemplateName(n));
        const engine::GameObject& root = e.templates().get(game::mopedTemplateName(n));
        for (auto h : holders) {
            const engine::GameObject* o = byName(root, h.holder);
            ASSERT_NE(o, nullptr) << h.holder;
            ASSERT_GT(o->childCount(), h.to) << h.holder;
            EXPECT_EQ(shown(*o, h.from, h.to), h.first) << h.holder;
        }
        EXPECT_NE(byName(root, "takarenkaanpaikka"), nullptr);
        const engine::GameObject* chassis = byName(root, "chassisparent");
        EXPECT_EQ(chassis->child(5)->name(), "swingarm");
        EXPECT_EQ(chassis->child(6)->name(), "takapalaparent");
    }
}

class CoinShop : public ::testing::Test {
  protected:
    void open(int moped) {
        g.prefs().setInt("newplayergarages", 1);
        g.prefs().setInt("mopo", moped);
        g.open();
        g.seconds(1);
        click("alamenu1");  // the parts panel opens on the shop
        g.seconds(0.1);
    }
    void click(const std::string& name) {
        engine::need(g.object(name).getComponent<engine::Button>(), "no button").click();
    }
    void press(int category, int level) {
        click("coinlevel" + std::to_string(category) + "_" + std::to_string(level));
    }
    game::saveparts& shop() {
        return engine::need(g.object("savepartsbutton").getComponent<game::saveparts>(), "shop");
    }
    std::string priceText() {
        return g.object("savepartsbutton").child(1)->getComponent<engine::Text>()->text;
    }
    bool usable(int category, int level) {
        return g.object("partsmenu").child(category)->child(level)->getComponent<engine::Button>()
            ->interactable;
    }
    engine::GameObject& preview() { return g.object("mopo33"); }
    garage_test::Garage g;
};

TEST_F(CoinShop, OpeningShowsThePreviewWithTheStoredLevels) {
    g.prefs().setInt("4exhaust", 3);
    g.prefs().setInt("4nitro", 2);
    open(4);
    EXPECT_TRUE(g.all("mopo1").empty());
    ASSERT_EQ(g.all("mopo33").size(), 1u);
    EXPECT_EQ(shop().mopo, 4);
    EXPECT_EQ(shop().exhaust, 3);
    EXPECT_EQ(shop().nitro, 2);
    EXPECT_EQ(shown(g.object("putkenpaikka1"), 0, 4), "00100");
    EXPECT_EQ(shown(g.object("nitronpaikka"), 0, 4), "01000");
    // Rims and brakes never bought show their first level.
    EXPECT_EQ(shown(g.object("WheelBack1"), 1, 5), "10000");
    EXPECT_EQ(shown(g.object("chassisparent"), 0, 4), "10000");
    // The preview's nine sliders follow the six rows.
    const char* sliders[] = {"scalespeed",  "scaleacc",       "scalewheelie",
                             "scalegrip",   "scaledura",      "nitroslider",
                             "camshaftslider", "wheelslider", "airslider"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(g.object("partsmenu").child(6 + i)->name(), sliders[i]);
    // Only levels 1 and 2 are usable until something is bought.
    for (int c = 0; c < cp::kCategories; ++c)
        for (int l = 1; l <= 5; ++l) EXPECT_EQ(usable(c, l), l <= 2) << c << " " << l;

    // The fitting page puts the stand moped back; closing the panel from the shop does too.
    click("fittingpagebutton");
    g.engine.runFrames(1);
    EXPECT_TRUE(g.all("mopo33").empty());
    EXPECT_EQ(g.all("mopo1").size(), 1u);
    click("coinshoppagebutton");
    g.engine.runFrames(1);
    EXPECT_EQ(g.all("mopo33").size(), 1u);
    g.seconds(3);  // the stand's own watch does not bring the stand moped back meanwhile
    EXPECT_TRUE(g.all("mopo1").empty());
    click("partsmenuclose");
    g.engine.runFrames(1);
    EXPECT_TRUE(g.all("mopo33").empty());
    EXPECT_EQ(g.all("mopo1").size(), 1u);
}

TEST_F(CoinShop, PressesPriceShowAndPreviewTheSelection) {
    open(4);
    press(cp::rims, 2);
    press(cp::exhaust, 2);
    press(cp::brakes, 2);
    EXPECT_EQ(priceText(), "75000");
    press(cp::rims, 1);  // the category's price is replaced, not added
    EXPECT_EQ(priceText(), "50000");
    press(cp::rims, 2);
    EXPECT_EQ(shown(g.object("WheelBack1"), 1, 5), "01000");
    EXPECT_EQ(shown(g.object("WheelFront1"), 0, 4), "01000");
    EXPECT_EQ(shown(g.object("chassisparent"), 0, 4), "01000");
    // Turbo levels 2 to 5 show the one big turbo.
    for (int l : {2, 5}) {
        press(cp::turbo, l);
        EXPECT_EQ(shown(g.object("turbonpaikka"), 0, 1), "01");
    }
    press(cp::turbo, 1);
    EXPECT_EQ(shown(g.object("turbonpaikka"), 0, 1), "10");
    // The preview's record takes the level and its bars are recomputed.
    EXPECT_EQ(preview().getComponent<game::rendertiedot>()->boughtmotor, 2);

    // The rear wheel stands over the moped's rear-wheel anchor after every press.
    engine::GameObject& wheel = g.object("WheelBack1");
    const engine::Vec3 at = wheel.position();
    wheel.setPosition(at + engine::Vec3{0.3f, 0, 0});
    press(cp::nitro, 2);
    EXPECT_NEAR(wheel.position().x, g.object("takarenkaanpaikka").position().x, 1e-5);
    EXPECT_NEAR(wheel.position().y, at.y, 1e-5);
}

TEST_F(CoinShop, BuyingPaysStoresAndOpensTheNextLevels) {
    g.prefs().setInt("coins", 75000);
    open(4);
    press(cp::rims, 2);
    press(cp::exhaust, 2);
    press(cp::brakes, 2);
    click("savepartsbutton");
    EXPECT_EQ(g.key("coins"), 0);
    EXPECT_EQ(g.text("coins"), "0");
    EXPECT_EQ(priceText(), "");
    for (auto [key, value] : {std::pair{"4rim", 2}, {"4exhaust", 2}, {"4brake", 2},
                              {"4rimpaid2", 1}, {"4exhaustpaid2", 1}, {"4brakepaid2", 1},
                              {"4suspension", 0}, {"mopo", 4}})
        EXPECT_EQ(g.key(key), value) << key;
    EXPECT_TRUE(usable(cp::rims, 3));
    EXPECT_FALSE(usable(cp::rims, 4));
    EXPECT_FALSE(usable(cp::turbo, 3));

    // A paid level costs nothing again and is stored again without coins.
    press(cp::rims, 2);
    EXPECT_EQ(priceText(), "0");
    click("savepartsbutton");
    EXPECT_EQ(g.key("coins"), 0);
    EXPECT_EQ(g.key("4rim"), 2);

    // Too few coins: nothing stored, the selection and its price stay.
    press(cp::rims, 4);  // not usable yet
    EXPECT_EQ(shop().rim, 2);
    press(cp::rims, 3);
    click("savepartsbutton");
    EXPECT_EQ(g.key("4rim"), 2);
    EXPECT_EQ(shop().prize2, 25000);
    EXPECT_EQ(shop().rim, 3);

    g.prefs().setInt("coins", 99999);
    click("savepartsbutton");
    EXPECT_EQ(g.key("coins"), 74999);
    EXPECT_EQ(g.text("coins"), "74 999");
    EXPECT_TRUE(usable(cp::rims, 4));
    EXPECT_FALSE(usable(cp::rims, 5));
    press(cp::rims, 4);
    click("savepartsbutton");
    EXPECT_EQ(g.key("4rimpaid4"), 1);
    for (int l = 2; l <= 5; ++l) EXPECT_TRUE(usable(cp::rims, l)) << l;
}

// The selection belongs to the moped it was made for: once the stand shows another moped, a
// press or the buy button loads that moped's levels first, so bought levels are never
// overwritten and nothing is paid at another moped's price.
TEST_F(CoinShop, ASelectionNeverBuysOnAnotherMoped) {
    g.prefs().setInt("coins", 100000);
    g.prefs().setInt("3exhaust", 3);
    g.prefs().setInt("3exhaustpaid3", 1);
    open(4);
    press(cp::rims, 2);
    EXPECT_EQ(priceText(), "25000");
    g.controller().previousmopo();  // the shop stays open on moped 3
    g.engine.runFrames(1);
    click("savepartsbutton");
    EXPECT_EQ(g.key("coins"), 100000);
    EXPECT_EQ(g.key("3exhaust"), 3);
    EXPECT_EQ(g.key("3rim"), 0);
    EXPECT_EQ(g.key("4rim"), 0);

    // A press on the other moped starts from its levels: a purchase keeps its exhaust.
    press(cp::nitro, 2);
    EXPECT_EQ(priceText(), "20000");
    click("savepartsbutton");
    EXPECT_EQ(g.key("coins"), 80000);
    EXPECT_EQ(g.key("3exhaust"), 3);
    EXPECT_EQ(g.key("3nitro"), 2);
}

TEST_F(CoinShop, WithoutAPreviewMopedAPressStillCarriesItsPrice) {
    g.prefs().setInt("coins", 20000);
    open(0);
    EXPECT_TRUE(g.all("mopo33").empty());
    press(cp::exhaust, 2);
    press(cp::suspension, 2);
    EXPECT_EQ(priceText(), "10000");
    click("savepartsbutton");
    EXPECT_EQ(g.key("coins"), 10000);
    EXPECT_EQ(g.key("0exhaust"), 2);
    EXPECT_EQ(g.key("0suspension"), 2);
}

TEST_F(CoinShop, ClearResetsTheSelectionAndThePreview) {
    open(4);
    press(cp::exhaust, 2);
    press(cp::brakes, 2);
    press(cp::turbo, 2);
    click("clearpartsbutton");
    EXPECT_EQ(priceText(), "0");
    EXPECT_EQ(shop().exhaust + shop().brake + shop().turbo, 0);
    EXPECT_EQ(shop().total(), 0);
    EXPECT_EQ(shown(g.object("putkenpaikka1"), 0, 4), "10000");
    EXPECT_EQ(shown(g.object("chassisparent"), 0, 4), "10000");
    EXPECT_EQ(shown(g.object("turbonpaikka"), 0, 1), "01");  // the turbo stays as it was
}

}  // namespace
