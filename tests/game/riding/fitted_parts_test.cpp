// The parts fitted in the garage on the ride moped (rims, tyres, exhaust by the "osa" keys)
// and the swingarm extension that follows its setting.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "game/riding/siirtopalat.h"
#include "ride_harness.h"
#include "tests/game/asset_engine.h"

namespace {

struct FittedParts : ride_test::RideHarness {
    // The parent's name of every object carrying `tag`, and the object's own name.
    std::vector<std::string> placed(const char* tag) {
        std::vector<std::string> out;
        for (engine::GameObject* o : e.scene().findAllWithTag(tag))
            if (!o->destroyed()) out.push_back(o->parent()->name() + "/" + o->name());
        return out;
    }
    void part(int type, int moped, int n) {
        e.prefs().setInt("osa" + std::to_string(type) + "juu" + std::to_string(moped), n);
    }
    using V = std::vector<std::string>;
};

TEST_F(FittedParts, TheOsaKeysShowOnTheRideMoped) {
    // Rims 2 and exhaust 4 on moped 7; the tyres stay the model's own.
    part(0, 7, 2);
    part(2, 7, 4);
    game::BikeControl& b = spawn(7);
    EXPECT_EQ(placed("etuvanne"), V{"WheelFront1/vanneparentetu02"});
    EXPECT_EQ(placed("takavanne"), V{"WheelBack1/vanneparenttaka02"});
    EXPECT_EQ(placed("etukumi"), V{"WheelFront1/stocktyre"});
    EXPECT_EQ(placed("putkiparent"), V{"putkenpaikka/putkiparent74"});
    EXPECT_EQ((std::vector<int>{b.osatkaytossa[0], b.osatkaytossa[1], b.osatkaytossa[2]}),
              (std::vector<int>{2, 0, 4}));
    // Exhaust 4 brings the first exhaust sound variant.
    engine::GameObject* sounds = b.aaniparent->child(0);
    EXPECT_TRUE(sounds->child(0)->activeSelf());
    EXPECT_FALSE(sounds->child(1)->activeSelf());
    engine::GameObject* rim = e.scene().findWithTag("etuvanne").get();
    EXPECT_EQ(rim->localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(rim->localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(FittedParts, NoKeysOrAMissingModelKeepTheStockPieces) {
    part(1, 3, 9);  // no tyre model of number 9
    spawn(3);
    EXPECT_EQ(placed("etuvanne"), V{"WheelFront1/stockrim"});
    EXPECT_EQ(placed("etukumi"), V{"WheelFront1/stocktyre"});
    EXPECT_EQ(placed("takakumi"), V{"WheelBack1/stocktyre"});
    EXPECT_EQ(placed("putkiparent"), V{"putkenpaikka/stockexhaust"});
}

TEST_F(FittedParts, TheNetworkFittingLeavesOtherRidersPartsAlone) {
    part(0, 0, 1);
    game::BikeControl& b = spawn(0);
    engine::GameObject* other = e.scene().create("remote");
    e.scene().create("theirrim", other)->setTag("etuvanne");
    engine::GameObject* front = e.scene().create("ownfrontmount", &b.obj());
    b.parts.etuvanteenpaikka = front;
    b.parts.takavanteenpaikka = e.scene().create("ownrearmount", &b.obj());
    part(0, 0, 3);
    b.lataamunosatonline();
    EXPECT_EQ(placed("etuvanne"), (V{"remote/theirrim", "ownfrontmount/vanneparentetu03"}));
    EXPECT_EQ(placed("takavanne"), V{"ownrearmount/vanneparenttaka03"});
}

TEST(Swingarm, ExtensionLevels) {
    engine::Engine e(game_test::assetConfig());
    auto& s = e.scene();
    engine::GameObject* chassis = s.create("chassisparent");
    engine::GameObject* arm = s.create("swingarm", chassis);
    arm->setLocalPosition({0, 0, -0.3f});
    engine::GameObject* pieces = s.create("takapalaparent", chassis);
    s.create("extension1", pieces, false);
    s.create("extension2", pieces, false);
    auto* sp = chassis->addComponent<game::siirtopalat>();
    sp->siirrettavaosa = arm;
    sp->takapalaparent = pieces;
    e.frame();  // its start step remembers where the piece sits
    struct Case {
        int level;
        float z;
        bool first, second;
    };
    const Case cases[] = {{2, -0.2f, false, true},
                          {3, -0.2f, false, true},  // an unknown level changes nothing
                          {1, -0.25f, true, false},
                          {0, -0.3f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        sp->siirra(c.level);
        EXPECT_NEAR(arm->localPosition().z, c.z, 1e-6);
        EXPECT_EQ(pieces->child(0)->activeSelf(), c.first);
        EXPECT_EQ(pieces->child(1)->activeSelf(), c.second);
    }
}

}  // namespace
