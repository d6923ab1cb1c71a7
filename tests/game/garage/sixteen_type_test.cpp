// The sixteen-type fitting: which models a version puts where on each group of mopeds, that
// every one of them is made, and what a press does (and does not do).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/ui/Button.h"
#include "game/common/moped.h"
#include "game/garage/moped_pieces.h"
#include "game/garage/osanlaittouus.h"
#include "game/garage/sixteen_type_parts.h"
#include "tests/game/asset_engine.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

namespace st = game::sixteen_type;

// The lists models and under run in parallel, one entry per placed piece. Model names end in the
// version, so putkiparenth22 is the stem putkiparenth2 followed by version 2.
struct Row {
    int k, moped;
    std::vector<std::string> models;  // version 2
    std::vector<std::string> under;   // parent of each model
    bool keepsScale;
};

// A row per type and group.
const Row kRows[] = {
    {0,
     7,
     {"etuvanneparentmonkey2", "takavanneparentmonkey2"},
     {"WheelFront1", "WheelBack1"},
     false},
    {0,
     8,
     {"etuvanneparentskootteri2", "takavanneparentskootteri2"},
     {"WheelFront1", "WheelBack1"},
     false},
    {0, 11, {"etuvanneparenth22", "takavanneparenth22"}, {"WheelFront1", "WheelBack1"}, false},
    {0, 2, {"etuvanneparent2", "takavanneparent2"}, {"WheelFront1", "WheelBack1"}, false},
    {1, 5, {"putkiparent2"}, {"putkenpaikka"}, true},
    {1, 7, {"putkiparentmonkey2"}, {"putkenpaikka"}, true},
    {1, 21, {"putkiparentskootteri2"}, {"putkenpaikka"}, true},
    {1, 15, {"putkiparentscooteriso2"}, {"putkenpaikka"}, true},
    {1, 16, {"putkiparentbmw2"}, {"putkenpaikka"}, true},
    {1, 17, {"putkiparenthyper2"}, {"putkenpaikka"}, true},
    {1, 19, {"putkiparentdiavel2"}, {"putkenpaikka"}, true},
    {1, 9, {"putkiparentpv2"}, {"putkenpaikka"}, true},
    {1, 10, {"putkiparentv22"}, {"putkenpaikka"}, true},
    {1, 25, {"putkiparenth22"}, {"putkenpaikka"}, true},
    {1, 13, {"putkiparentduc2"}, {"putkenpaikka"}, true},
    {1, 23, {"putkiparentmotogp2"}, {"putkenpaikka"}, true},
    {1, 28, {"putkiparentapr2"}, {"putkenpaikka"}, true},
    {2, 9, {"etukumiparentmonkey2", "takakumiparentmonkey2"}, {"WheelFront1", "WheelBack1"}, false},
    {2, 24, {"etukumiparentbike2", "takakumiparentbike2"}, {"WheelFront1", "WheelBack1"}, false},
    {2,
     30,
     {"etukumiparentskooter2", "takakumiparentskooter2"},
     {"WheelFront1", "WheelBack1"},
     false},
    {2, 4, {"etukumiparent2", "takakumiparent2"}, {"WheelFront1", "WheelBack1"}, true},
    {3, 21, {"tankoparentmonkey2"}, {"tangonpaikka"}, false},
    {3, 1, {"tankoparent2"}, {"tangonpaikka"}, false},
    {4, 30, {"tupitmonkey2"}, {"tuppiparent"}, false},
    {4, 12, {"tupit2"}, {"tuppiparent"}, false},
    {5, 7, {"keulamonkey2"}, {"etupumppujenpaikka"}, false},
    {5, 9, {"keula2"}, {"etupumppujenpaikka"}, false},
    {6, 3, {"takaiskariparent2"}, {"takaiskarinpaikka"}, true},
    {7, 7, {"alaputkimonkey2"}, {"etuputkienalapaikka"}, false},
    {7, 8, {"alaputki2"}, {"etuputkienalapaikka"}, false},
    {8, 0, {"etusuojaparent2"}, {"etusuojienpaikka"}, false},
    {9, 0, {"etumaskiparent2"}, {"etumaskinpaikka"}, false},
    {10, 29, {"diskparenth22"}, {"etujarrulevyparent"}, false},
    {10, 10, {"diskparent2"}, {"etujarrulevyparent"}, false},
    {11, 13, {"caliberparenth22"}, {"caliberparent"}, false},
    {11, 14, {"caliberparent2"}, {"caliberparent"}, false},
    {12, 7, {"alkukayraparentmonkey2"}, {"alkukayranpaikka"}, false},
    {12, 9, {"alkukayraparentpv2"}, {"alkukayranpaikka"}, false},
    {12, 10, {"alkukayraparentv22"}, {"alkukayranpaikka"}, false},
    {12, 17, {"alkukayraparenthyper2"}, {"alkukayranpaikka"}, false},
    {12, 23, {"alkukayramotogp2"}, {"alkukayranpaikka"}, false},
    {12, 18, {"alkukayraparentdiavel2"}, {"alkukayranpaikka"}, false},
    {13, 8, {"penkkiparentscootteri2"}, {"penkinpaikka"}, false},
    {13, 19, {"penkkiparentmonster2"}, {"penkinpaikka"}, false},
    {13, 23, {"penkkimotogp2"}, {"penkinpaikka"}, false},
    {13, 29, {"penkkiparentbusa2"}, {"penkinpaikka"}, false},
    {13, 12, {"penkkiparent122"}, {"penkinpaikka"}, false},
    {14, 23, {"kateparentmotogp2"}, {"katteidenpaikka"}, false},
    {14, 12, {"kateparent122", "lokariparent122"}, {"katteidenpaikka", "lokaripaikka"}, false},
    {15, 4, {"leverparent2"}, {"leverpaikka"}, false},
};

// Version 2 stands for all versions here, since the version only changes the end of the name. The
// sizes are asserted first because the loop indexes both lists by position.
TEST(SixteenTypeTable, EachTypeAndGroupGetsItsModelsAnchorsAndScale) {
    for (const Row& r : kRows) {
        SCOPED_TRACE("type " + std::to_string(r.k) + " moped " + std::to_string(r.moped));
        auto placed = st::modelsOf(r.k, r.moped, 2, false);
        ASSERT_EQ(placed.size(), r.models.size());
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].model, r.models[i]);
            EXPECT_EQ(placed[i].under, r.under[i]);
            // Every model is made at the piece it goes under, but the wheels' at the wheels.
            const std::string at = r.under[i] == "WheelFront1"  ? "WheelFront"
                                   : r.under[i] == "WheelBack1" ? "WheelBack"
                                                                : r.under[i];
            EXPECT_EQ(placed[i].at, at);
        }
        EXPECT_EQ(st::keepsScale(r.k, r.moped), r.keepsScale);
    }
    // The exhaust header of a moped without its own follows its engine.
    EXPECT_EQ(st::modelsOf(12, 5, 1, true)[0].model, "alkukayraparent4t1");
    // The last argument picks the engine: true gives the 4t name and false the 2t name, each
    // followed by version 1.
    EXPECT_EQ(st::modelsOf(12, 5, 1, false)[0].model, "alkukayraparent2t1");
    // Types run from 0 to 15, so 16 is the first one past the end; it gives an empty list, as does
    // a negative type when asked for its tags.
    EXPECT_TRUE(st::modelsOf(16, 5, 1, false).empty());
    EXPECT_TRUE(st::tagsOf(-1).empty());
}

// This walks each type, moped, version from 0 to 3 and engine kind, so a name built by the table
// without a matching template fails here rather than at a press. Most types ignore the engine, and
// their models are simply looked up twice.
TEST(SixteenTypeTable, EveryModelOfEveryMopedAndVersionIsMadeWithItsTag) {
    engine::Engine e(game_test::assetConfig());
    for (int k = 0; k < st::kTypes; ++k)
        for (int m = 0; m < game::kMopedCount; ++m)
            for (int n = 0; n < 4; ++n)
                for (bool four : {false, true})
                    for (const game::Placement& p : st::modelsOf(k, m, n, four)) {
                        SCOPED_TRACE(p.model);
                        // Asserted before the template is fetched, so that a missing model ends
                        // the test with its name in the trace.
                        ASSERT_TRUE(e.templates().exists(p.model));
                        const engine::GameObject& root = e.templates().get(p.model);
                        bool tagged = false;
                        // One matching tag is enough, because a type with two models, such as the
                        // front and rear rims, has a tag for each. A front model with the rear tag
                        // would therefore still pass.
                        for (auto t : st::tagsOf(k)) tagged = tagged || root.compareTag(t);
                        EXPECT_TRUE(tagged);
                        // Low graphics switches child 0 of the exhaust and brake holders, so a
                        // fitted one needs a child as the stock one does.
                        EXPECT_GE(root.childCount(), 1);
                    }
    // Fitted handlebars, seats and levers keep the pieces the small-part colours find by name.
    auto& seat = const_cast<engine::GameObject&>(e.templates().get("penkkiparentduc1"));
    EXPECT_NE(game::pieceIn(seat, "penkki"), nullptr);
    // The cast is there only because pieceIn takes a non-const object. The template is the shared
    // original, so it may be searched but must not be changed.
    auto& bar = const_cast<engine::GameObject&>(e.templates().get("tankoparentmonkey3"));
    EXPECT_NE(game::pieceIn(bar, "tanko"), nullptr);
    auto& levers = const_cast<engine::GameObject&>(e.templates().get("leverparent0"));
    EXPECT_NE(game::pieceIn(levers, "kahva"), nullptr);
    EXPECT_NE(game::pieceIn(levers, "kahva2"), nullptr);
}

// These tests press the version buttons of an open garage and then look at the pieces on the stand
// by their tags, which finds a fitted piece and a stock one alike.
class VersionFitting : public ::testing::Test {
  protected:
    // The moped is chosen before the garage opens, and the second that follows lets the pass that
    // re-fits stored parts finish. Calling it again in one test opens the garage anew with the
    // keys kept, which is how the later tests see the next show.
    void show(int moped) {
        g.prefs().setInt("newplayergarages", 1);
        g.prefs().setInt("mopo", moped);
        g.open();
        g.seconds(1);
    }
    // The name only finds the button; the version fitted is the osanumero of the button's own
    // component.
    void press(int k, int n) {
        engine::need(g.object("version" + std::to_string(k) + "_" + std::to_string(n))
                         .getComponent<engine::Button>(),
                     "no button")
            .click();
    }
    std::vector<std::string> tagged(std::initializer_list<std::string_view> tags) {
        std::vector<std::string> out;
        for (auto* o : game::taggedIn(g.stand(), std::vector<std::string_view>(tags)))
            out.push_back(o->name());
        return out;
    }
    using Names = std::vector<std::string>;
    garage_test::Garage g;
};

// The racer's model replaces both the tank and the fender, so a search for both tags finds just
// one piece. Moped 12 gets a separate model for each tag.
TEST_F(VersionFitting, TheTankOfTheRacerIsOnePieceAndOtherMopedsGetAFenderToo) {
    show(23);
    press(14, 2);
    EXPECT_EQ(g.key("osa14juu23"), 2);
    EXPECT_EQ(tagged({"tankki", "lokari"}), Names{"kateparentmotogp2"});
    show(12);
    press(14, 2);
    EXPECT_EQ(tagged({"tankki"}), Names{"kateparent122"});
    EXPECT_EQ(tagged({"lokari"}), Names{"lokariparent122"}) << "the stock fender went";
}

// The show has already written these keys, so they are deleted first; any write by the press would
// bring them back. Type 2 means tyres here but the engine level to a show, so the stored 3 gives
// grip 10 the next time the moped is shown.
TEST_F(VersionFitting, APressIsSilentAndLeavesTheRideStatisticsForTheNextShow) {
    show(5);
    g.prefs().deleteKey("arvospeed");
    g.prefs().deleteKey("arvogrip");
    press(2, 3);  // tyres, stored where the next show reads the engine level
    EXPECT_EQ(g.key("osa2juu5"), 3);
    EXPECT_FALSE(g.prefs().hasKey("arvospeed"));
    EXPECT_FALSE(g.prefs().hasKey("arvogrip"));
    EXPECT_EQ(tagged({"etukumi"}), Names{"etukumiparent3"});
    show(5);
    EXPECT_EQ(g.key("arvogrip"), 10) << "engine level 3 at the next show";
}

// The four-type fitting puts the moped number before the level, as in putkiparent74 for moped 7 at
// level 4; this one adds the version alone.
TEST_F(VersionFitting, TheExhaustCarriesNoMopedNumber) {
    show(5);
    press(1, 1);
    EXPECT_EQ(tagged({"putkiparent"}), Names{"putkiparent1"});
}

// Moped 4 has no tyre group of its own and keeps the scale that attaching gives, which is 1 /
// mount. Moped 24 belongs to a group, and its tyre is set to a local scale of 1.
TEST_F(VersionFitting, TyresOutsideTheGroupsKeepTheScaleAttachingGivesThem) {
    for (int moped : {4, 24}) {
        SCOPED_TRACE(moped);
        show(moped);
        press(2, 1);
        engine::GameObject& tyre = *game::taggedIn(g.stand(), {"etukumi"})[0];
        const float mount = game::needPiece(g.stand(), "WheelFront1").localScale().x;
        // With a mount scale of 1 both expected values would be 1, and the two mopeds could not be
        // told apart.
        ASSERT_NE(mount, 1.0f);
        // Attached keeping its world size, the tyre's local scale undoes the mount's.
        EXPECT_NEAR(tyre.localScale().x, moped == 4 ? 1 / mount : 1.0f, 1e-4f);
    }
}

// Moped 7 has its own header whatever its engine. For the other two the expected name comes from
// the nelitahti key, where 1 selects the 4t model, so the test does not fix which engine they
// have.
TEST_F(VersionFitting, TheHeaderFollowsTheEngineOfTheMopedOnShow) {
    for (int moped : {7, 12, 1}) {
        SCOPED_TRACE(moped);
        show(moped);
        press(12, 0);
        const std::string expected = moped == 7                ? "alkukayraparentmonkey0"
                                     : g.key("nelitahti") == 1 ? "alkukayraparent4t0"
                                                               : "alkukayraparent2t0";
        EXPECT_EQ(tagged({"alkukayra"}), Names{expected});
    }
}

// The press stores the component's number, 7, although the button is named for version 1. Storing
// does not depend on the model being found, and the old piece is removed only when there is a new
// one to take its place.
TEST_F(VersionFitting, AMissingModelStoresTheVersionAndKeepsThePart) {
    show(5);
    g.object("version3_1").getComponent<game::osanlaittouus>()->osanumero = 7;
    press(3, 1);
    EXPECT_EQ(g.key("osa3juu5"), 7);
    EXPECT_EQ(tagged({"tanko"}), Names{"tanko"}) << "the stock handlebar stays";
}

}  // namespace
