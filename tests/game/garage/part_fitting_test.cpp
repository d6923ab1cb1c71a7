// The four-type part fitting: the category buttons prepare the part buttons, a part button fits
// its level on the moped on show and stores it, and every show re-fits the stored rims, tyres
// and exhaust on the moped's own pieces.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage/moped_pieces.h"
#include "game/garage/valitseosanyt.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

class PartFitting : public ::testing::Test {
  protected:
    void show(int moped) {
        g.prefs().setInt("newplayergarages", 1);
        g.prefs().setInt("mopo", moped);
        g.open();
        g.seconds(1);  // the part-model pass is done
    }
    void click(const std::string& button) {
        engine::need(g.object(button).getComponent<engine::Button>(), "no button").click();
    }
    // Fits part level n of a category the way a player does.
    void fit(int category, int n) {
        click("category" + std::to_string(category));
        click("partbutton" + std::to_string(n));
    }
    // The names of the live models under a piece of a moped that carry one of the tags.
    std::vector<std::string> models(engine::GameObject& moped, const char* under, const char* tag) {
        std::vector<std::string> out;
        for (auto* o : game::taggedIn(game::needPiece(moped, under), {tag}))
            out.push_back(o->name());
        return out;
    }
    using Names = std::vector<std::string>;

    garage_test::Garage g;
};

TEST_F(PartFitting, ACategoryPressPreparesThePartButtonsAndParksTheTuningWindows) {
    show(5);
    g.object("gaugesmenuwindow").setLocalPosition({0, -9990, 0});
    click("category2");
    engine::GameObject& parts = g.object("osakuvat");
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(parts.child(k)->getComponent<game::valitseosanyt>()->parttype, 2);
        const std::string sprite =
            parts.child(k)->child(0)->getComponent<engine::Image>()->sprite.name;
        EXPECT_EQ(sprite, k == 0 ? "" : "part_exhaust_" + std::to_string(k)) << k;
    }
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(g.object("category" + std::to_string(k)).getComponent<engine::Image>()->color,
                  (k == 2 ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1}));
    for (const char* w : {"tuningrimmenuwindow", "gaugesmenuwindow", "levermenuwindow"})
        EXPECT_EQ(g.object(w).localPosition(), (engine::Vec3{9990, -9990, 0})) << w;
    for (int k : {1, 2})
        EXPECT_TRUE(g.object("osakontent").child(k)->getComponent<engine::Button>()->interactable);
}

TEST_F(PartFitting, LevelZeroRimsAreTheMopedsOwnWhereItHasThem) {
    struct Case {
        int moped;
        const char *front, *rear;
    };
    const Case cases[] = {{3, "vanneparentetumonkey", "vanneparenttakamonkey"},
                          {4, "vanneparentetupv", "vanneparenttakapv"},
                          {13, "vanneparentetuiso", "vanneparenttakaiso"},
                          {5, "vanneparentetu00", "vanneparenttaka00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moped);
        show(c.moped);
        fit(0, 0);
        EXPECT_EQ(models(g.stand(), "WheelFront1", "etuvanne"), Names{c.front});
        EXPECT_EQ(models(g.stand(), "WheelBack1", "takavanne"), Names{c.rear});
        EXPECT_EQ(g.key(("osa0juu" + std::to_string(c.moped)).c_str()), 0);
    }
}

TEST_F(PartFitting, AnExhaustLevelIsTheEngineLevelOfTheRideStatistics) {
    show(7);
    fit(2, 4);
    EXPECT_EQ(g.key("osa2juu7"), 4);
    EXPECT_EQ(g.key("arvogrip"), 30);
    EXPECT_EQ(g.key("arvospeed"), g.record().speed + 20);
    EXPECT_EQ(models(g.stand(), "putkenpaikka", "putkiparent"), Names{"putkiparent74"});
    // The model sits at its anchor with the placing rule's local values.
    engine::GameObject& pipe = *game::taggedIn(g.stand(), {"putkiparent"})[0];
    EXPECT_EQ(pipe.localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(pipe.localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(PartFitting, BrakesGoToTheFrontDiscAndCaliper) {
    show(14);
    fit(3, 2);
    EXPECT_EQ(models(g.stand(), "etujarrulevyparent", "jarrulevy"), Names{"jarrulevyparentd2"});
    EXPECT_EQ(models(g.stand(), "caliberparent", "jarrucaliber"), Names{"caliberparentd2"});
    EXPECT_EQ(g.key("arvobraking"), 2);
}

TEST_F(PartFitting, AShowReFitsRimsTyresAndExhaustButNotTheBrakes) {
    g.prefs().setInt("osa0juu9", 3);
    g.prefs().setInt("osa1juu9", 0);
    g.prefs().setInt("osa2juu9", 5);
    g.prefs().setInt("osa3juu9", 4);
    show(9);
    EXPECT_EQ(models(g.stand(), "WheelFront1", "etuvanne"), Names{"vanneparentetu03"});
    EXPECT_EQ(models(g.stand(), "WheelBack1", "takavanne"), Names{"vanneparenttaka03"});
    EXPECT_EQ(models(g.stand(), "WheelFront1", "etukumi"), Names{"stocktyre"}) << "level 0";
    EXPECT_EQ(models(g.stand(), "putkenpaikka", "putkiparent"), Names{"putkiparent95"});
    EXPECT_EQ(models(g.stand(), "etujarrulevyparent", "jarrulevy"), Names{"stockdisc"});
    EXPECT_EQ(g.record().osatkaytossa, (std::vector<int>{3, 0, 5}));
    EXPECT_TRUE(g.all("loading").empty());
}

TEST_F(PartFitting, AMissingModelKeepsThePartButTheLevelCounts) {
    show(6);
    engine::logtail::clear();
    g.object("partbutton5").getComponent<game::valitseosanyt>()->partnumber = 9;
    fit(2, 5);  // no exhaust of level 9 is made
    EXPECT_EQ(g.key("osa2juu6"), 9);
    EXPECT_EQ(g.key("arvospeed"), g.record().speed + 45) << "the level computation still ran";
    EXPECT_EQ(models(g.stand(), "putkenpaikka", "putkiparent"), Names{"stockexhaust"});
    EXPECT_TRUE(engine::logtail::contains("putkiparent69"));
    // A stored level without a model: the show's pass goes on with the next part.
    g.prefs().setInt("osa0juu6", 2);
    g.open();
    g.seconds(1);
    EXPECT_EQ(models(g.stand(), "WheelFront1", "etuvanne"), Names{"vanneparentetu02"});
    EXPECT_EQ(models(g.stand(), "putkenpaikka", "putkiparent"), Names{"stockexhaust"});
}

TEST_F(PartFitting, ThePreviewsPassNeverTouchesTheMopedRecreatedOnTheStand) {
    g.prefs().setInt("osa0juu6", 2);
    g.prefs().setInt("newplayergarages", 1);
    g.prefs().setInt("mopo", 6);
    g.open();
    g.seconds(1.9);
    // The shop's preview takes the stand's moped away; the stand shows it again 0.3 s later
    // (a moped browsed to with the shop open), before the preview's own pass runs.
    g.controller().activate();
    g.seconds(0.3);
    g.controller().loadmymoped();
    g.seconds(0.05);
    ASSERT_EQ(g.all("mopo1").size(), 1u);
    engine::GameObject& stand = g.stand();
    engine::GameObject& preview = g.object("mopo33");
    g.seconds(1);
    EXPECT_EQ(models(stand, "WheelFront1", "etuvanne"), Names{"vanneparentetu02"});
    EXPECT_EQ(models(preview, "WheelFront1", "etuvanne"), Names{"vanneparentetu02"});
    EXPECT_EQ(models(stand, "WheelBack1", "takavanne"), Names{"vanneparenttaka02"});
    EXPECT_EQ(models(preview, "WheelBack1", "takavanne"), Names{"vanneparenttaka02"});
}

TEST_F(PartFitting, TheWidestMopedsRearRimSitsWider) {
    for (int moped : {10, 11}) {
        SCOPED_TRACE(moped);
        g.prefs().setInt("osa0juu" + std::to_string(moped), 1);
        show(moped);
        engine::GameObject& rim = *game::taggedIn(g.stand(), {"takavanne"})[0];
        const engine::Vec3 s = rim.child(0)->localScale();
        if (moped == 10)
            EXPECT_EQ(s, (engine::Vec3{0.2f, 0.6f, 0.6f}));
        else
            EXPECT_NE(s, (engine::Vec3{0.2f, 0.6f, 0.6f}));
    }
}

}  // namespace
