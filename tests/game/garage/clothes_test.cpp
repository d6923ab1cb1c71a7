// The rider shop and the clothes: what a press shows on the garage rider and stores, the helmet
// chooser and the outfits, the rider dressed from the stored choices in the garage and in a
// ride, and stored numbers that are not in their tables.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/garage/buyclothes.h"
#include "game/garage/buyhelmettii.h"
#include "game/garage/buyoutfit.h"
#include "game/garage/clothesparent.h"
#include "game/menus/avaamenu.h"
#include "game/riding/BikeCamera.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/game/riding/ride_harness.h"

namespace {

// Gives the name of the shared material in slot k, or an empty string when k is past the end or
// the slot is null, so a missing material fails as a wrong name. The object must have a
// MeshRenderer, because that pointer is not checked.
std::string slot(engine::GameObject& o, int k) {
    auto mats = o.getComponent<engine::MeshRenderer>()->sharedMaterials();
    return k < static_cast<int>(mats.size()) && mats[k] ? mats[k]->name : std::string();
}

// The garage rider's body mesh (the stand's moped carries a rider mesh of the same name).
engine::GameObject& garageRider(garage_test::Garage& g) {
    return *g.object("esilla").findChild("Skin_Mesh");
}

// Folds the four models into one number: -1 when none is active, the index when one is, 99 when
// several are. With children 1 and 3 active, shown goes -1, 1, 99, so a test expecting 1 also
// proves that the other models are hidden.
int shownHelmet(engine::GameObject& holder) {
    int shown = -1;
    for (int k = 0; k < 4; ++k)
        if (holder.child(k)->activeSelf()) shown = shown == -1 ? k : 99;
    return shown;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own menus, the garage
// open and the shop entered after 2.5 seconds.
class RiderShop : public ::testing::Test {
  protected:
    void SetUp() override {
        m.openGarage();
        m.seconds(2.5);
        openShop();
    }
    void openShop() {
        m.object("navigation").getComponent<game::avaamenu>()->avaakuski();
    }
    engine::GameObject& rider() { return garageRider(m); }
    void press(const std::string& button) { m.click(button); }
    game::clothesparent& wardrobe() {
        return *m.object("clothes").getComponent<game::clothesparent>();
    }
    menu_test::Menus m;
};

TEST(RiderShopFirstRun, ANewPlayerWearsTheFirstOfEverythingAndHelmetOne) {
    garage_test::Garage g;
    g.open();  // the first run writes "helmettype" 1
    engine::GameObject& skin = garageRider(g);
    EXPECT_EQ(slot(skin, 0), "riderskin");
    EXPECT_EQ(slot(skin, 1), "jacket0");
    EXPECT_EQ(slot(skin, 2), "gloves0");
    EXPECT_EQ(slot(skin, 3), "jeans0");
    EXPECT_EQ(slot(skin, 4), "boots0");
    engine::GameObject& helmets = g.object("helmetparent");
    EXPECT_EQ(shownHelmet(helmets), 1);
    EXPECT_EQ(slot(*helmets.child(1), 0), "helmetdesign0");
}

TEST_F(RiderShop, EachRowDressesItsOwnSlotOfTheGarageRider) {
    // The row number at the end of a key is not the material slot: gloves are row 0 but slot 2,
    // jeans 1 and 3, boots 2 and 4, jacket 3 and 1.
    struct Case {
        const char* button;
        int slotShown;
        const char* material;
        const char* key;
        int stored;
    } cases[] = {{"glovesbutton3", 2, "gloves3", "clothesinuse0", 3},
                 {"jeansbutton2", 3, "jeans2", "clothesinuse1", 2},
                 {"bootsbutton4", 4, "boots4", "clothesinuse2", 4},
                 {"jacketbutton1", 1, "jacket1", "clothesinuse3", 1}};
    for (const Case& c : cases) {
        press(c.button);
        EXPECT_EQ(slot(rider(), c.slotShown), c.material) << c.button;
        EXPECT_EQ(m.key(c.key), c.stored) << c.button;
        // Character 12 of "clothesinuse0" is the row digit, so the gloves case checks
        // "clothespaid03": row 0, item 3.
        EXPECT_EQ(m.key((std::string("clothespaid") + c.key[12] + std::to_string(c.stored)).c_str()),
                  1);
    }
    // The mesh on the stand's moped keeps its own clothes.
    for (auto* mesh : m.all("Skin_Mesh"))
        if (mesh->isChildOf(&m.stand())) {
            EXPECT_EQ(slot(*mesh, 2), "gloves0");
        }
    // The pressed option is white, the rest of its row grey.
    EXPECT_FLOAT_EQ(m.object("glovesbutton3").getComponent<engine::Graphic>()->color.r, 1);
    EXPECT_FLOAT_EQ(m.object("glovesbutton0").getComponent<engine::Graphic>()->color.r, 0.5f);
}

TEST_F(RiderShop, OnlyTheFirstItemRewritesTheRideStatistics) {
    // With the key removed, its return shows that a press wrote the statistics: item 1 leaves it
    // missing, item 0 brings it back.
    m.prefs().deleteKey("arvospeed");
    press("bootsbutton1");
    EXPECT_FALSE(m.prefs().hasKey("arvospeed"));
    press("bootsbutton0");
    EXPECT_TRUE(m.prefs().hasKey("arvospeed"));
}

TEST_F(RiderShop, VisorsAndHelmetDesigns) {
    press("visorbutton3");
    EXPECT_EQ(slot(m.object("helmetparentvisor2"), 0), "visor3");
    // The first start has stored a model in this key, so it must go before the press to reach the
    // case where none is chosen.
    m.prefs().deleteKey("helmetis");
    press("helmetdesignbutton7");
    EXPECT_EQ(m.key("clothesinuse5"), 7);
    EXPECT_EQ(m.key("helmettype"), 1);  // the row's own model when no model was chosen
    // Design 7 is read from model 3 while "helmettype" is 1, so a design also reaches a model
    // other than the stored one.
    EXPECT_EQ(slot(*m.object("helmetparent").child(3), 0), "helmetdesign7");
    m.prefs().setInt("helmettype", 3);
    press("glovesbutton1");
    EXPECT_EQ(m.key("helmettype"), 3);
}

TEST_F(RiderShop, HelmetChooserStartsAndChooses) {
    // The first start stored model 0; the other models' buttons lost their marks.
    EXPECT_EQ(m.key("helmetis"), 0);
    EXPECT_EQ(m.object("helmetbutton0").childCount(), 3);
    m.engine.runFrames(1);
    for (int k = 1; k < 4; ++k) {
        int live = 0;
        for (auto* c : m.object("helmetbutton" + std::to_string(k)).children())
            live += !c->destroyed();
        EXPECT_EQ(live, 1) << k;
    }
    press("helmetbutton2");
    EXPECT_EQ(m.key("helmetis"), 2);
    EXPECT_EQ(shownHelmet(m.object("helmetparent")), 2);
    EXPECT_EQ(shownHelmet(m.object("helmetshelf")), 2);
}

TEST_F(RiderShop, TwoPressesLeaveTheClothesComponentAsTheSceneStarted) {
    // Items 3 and 4 are both non-zero, so a pressed number left behind in either field would fail
    // the zeros below.
    press("jeansbutton3");
    press("jacketbutton4");
    EXPECT_EQ(wardrobe().vaate1, 0);
    EXPECT_EQ(wardrobe().vaate3, 0);
}

TEST_F(RiderShop, OutfitsShowAndTheFirstTakeRewritesTheCoins) {
    m.prefs().setInt("coins", 1234567);
    press("outfitthumb2");
    auto jacket = rider().getComponent<engine::MeshRenderer>()->sharedMaterials()[1];
    // The outfit shows as a texture on the jacket material, slot 1. The assertion ends the test on
    // a null texture, because the next line reads through it.
    ASSERT_TRUE(jacket->texture);
    EXPECT_EQ(jacket->texture->name, "outfit2");
    press("outfitbutton");
    EXPECT_EQ(m.key("outfit"), 2);
    EXPECT_EQ(m.key("outfitunlocked2"), 1);
    EXPECT_EQ(m.text("coins"), "1234567");
    EXPECT_FALSE(m.object("riderparent").child(0)->activeSelf());
    // This marker text would be lost if the second take wrote the coins again; the unlock stored
    // by the first take is already 1 by now.
    m.object("coins").getComponent<engine::Text>()->text = "untouched";
    press("outfitthumb2");
    press("outfitbutton");
    EXPECT_EQ(m.text("coins"), "untouched");
}

TEST(StoredClothes, NumbersOutsideTheirTablesKeepThatSlot) {
    garage_test::Garage g;
    // Nothing is pressed in this test, so the keys must be in place before open(), which dresses
    // the rider from them.
    g.prefs().setInt("newplayergarages", 1);
    g.prefs().setInt("helmettype", 1);
    // 99 is above the table and -4 below it, so both ends are tried, while the valid jeans 2 shows
    // that a bad number holds back only its own slot.
    g.prefs().setInt("clothesinuse0", 99);  // gloves
    g.prefs().setInt("clothesinuse3", -4);  // jacket
    g.prefs().setInt("clothesinuse1", 2);
    g.prefs().setInt("clothesinuse5", 10);  // one past the ten designs
    engine::logtail::clear();
    g.open();
    engine::GameObject& skin = garageRider(g);
    EXPECT_EQ(slot(skin, 2), "gloves0");
    EXPECT_EQ(slot(skin, 1), "jacket0");
    EXPECT_EQ(slot(skin, 3), "jeans2");
    EXPECT_EQ(slot(*g.object("helmetparent").child(1), 0), "helmetdesign0");
    EXPECT_TRUE(engine::logtail::contains("gloves 99 is not in the table"));
    EXPECT_TRUE(engine::logtail::contains("jacket -4 is not in the table"));
}

TEST(StoredClothes, AnOutfitOutsideItsTableLeavesTheJacket) {
    garage_test::Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.prefs().setInt("outfit", 40);
    g.open();
    auto jacket = garageRider(g).getComponent<engine::MeshRenderer>()
                      ->sharedMaterials()[1];
    // A shown outfit puts a texture on this material, so none here means that outfit 40 was not
    // applied.
    EXPECT_FALSE(jacket->texture);
}

class RideClothes : public ride_test::RideHarness {};

TEST_F(RideClothes, TheRideRiderWearsTheStoredClothes) {
    auto& p = e.prefs();
    // The four garments get four different numbers, so a row applied to the wrong slot would show
    // a wrong name. They are stored before ride(), which dresses the rider.
    p.setInt("clothesinuse0", 4);
    p.setInt("clothesinuse1", 1);
    p.setInt("clothesinuse2", 3);
    p.setInt("clothesinuse3", 2);
    p.setInt("clothesinuse4", 1);
    p.setInt("clothesinuse5", 6);
    p.setInt("helmettype", 3);
    ride();
    auto* cam = e.scene().find("Main Camera")->getComponent<game::BikeCamera>();
    engine::GameObject& skin = *cam->skinmesh;
    EXPECT_EQ(slot(skin, 1), "jacket2");
    EXPECT_EQ(slot(skin, 2), "gloves4");
    EXPECT_EQ(slot(skin, 3), "jeans1");
    EXPECT_EQ(slot(skin, 4), "boots3");
    EXPECT_EQ(shownHelmet(*cam->myhelmet), 3);
    EXPECT_EQ(slot(*cam->myhelmet->child(3), 0), "helmetdesign6");
    EXPECT_EQ(slot(*cam->myhelmet->child(3)->child(0), 0), "visor1");
}

TEST_F(RiderShop, AChosenHelmetModelIsTheOneADesignStores) {
    press("helmetbutton2");
    // The model has to be chosen first: the design press then stores that model, 2, in
    // "helmettype", where with no chosen model it stores 1.
    press("helmetdesignbutton4");
    EXPECT_EQ(m.key("helmetis"), 2);
    EXPECT_EQ(m.key("helmettype"), 2);  // the ride camera's key names the same model
    EXPECT_EQ(shownHelmet(m.object("helmetparent")), 2);
}

TEST_F(RideClothes, TheHelmetChosenInTheShopIsTheOneRiddenAndCrashed) {
    // The keys the shop stored in the test above.
    e.prefs().setInt("helmetis", 2);
    e.prefs().setInt("helmettype", 2);
    e.prefs().setInt("clothesinuse5", 4);
    ride();
    auto* cam = e.scene().find("Main Camera")->getComponent<game::BikeCamera>();
    engine::GameObject& helmets = *cam->myhelmet;
    EXPECT_EQ(shownHelmet(helmets), 2);
    bike().kaatuunyttimer();
    e.runSeconds(0.5);
    EXPECT_TRUE(helmets.child(2)->activeSelf());
    // An active object with a disabled renderer would still be invisible, so both are checked half
    // a second after the call.
    EXPECT_TRUE(helmets.child(2)->getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_EQ(slot(*helmets.child(2), 0), "helmetdesign4");
}

}  // namespace
