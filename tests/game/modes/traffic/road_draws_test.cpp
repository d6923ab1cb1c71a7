// The generator's draw tables pinned row by row with queued draws: the hill draw, the curvature
// table, the traffic car placement, the side hills, obstacle and prop, and what comes with a
// frame at the edges of the laying distance.
#include <cmath>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "road_fixture.h"

namespace road_test {
namespace {

using engine::Vec3;

bool isHill(const engine::GameObject* t) {
    return t->name() == "road_up1" || t->name() == "road_down1";
}

// --- the hill draw ---

struct HillCase {
    int percentage;
    int hills;   // tiles that came as hill tiles
    int frames;  // of this many, one per (a, b) pair of the draw
};

class HillDraw : public RoadTest, public ::testing::WithParamInterface<HillCase> {};

TEST_P(HillDraw, LaysHillsAsOftenAsItsPercentageSays) {
    const HillCase c = GetParam();
    makeGenerator().hillsPercentage = c.percentage;
    startRoad();
    const int h = c.percentage / 10;
    int hills = 0, frames = 0;
    for (int a = 0; a < std::max(h, 1); ++a)
        for (int b = 0; b < std::max(10 - h, 1); ++b, ++frames) {
            std::vector<double> d;
            if (h > 0) d.push_back(a);   // an empty range draws nothing
            if (h < 10) d.push_back(b);
            if (a > b) d.push_back(1);  // climb or descent
            d.push_back(100);           // no traffic
            mopo->setPosition(gen->lastTile->position());
            for (double v : d) e.random().queue(v);
            e.frame();
            ASSERT_EQ(e.random().queued(), 0u) << a << "," << b;
            hills += isHill(gen->lastTile.get()) ? 1 : 0;
            EXPECT_FALSE(gen->hillBuilded) << "reset at the end of the frame";
        }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(hills, c.hills);
}

INSTANTIATE_TEST_SUITE_P(Percentages, HillDraw,
                         ::testing::Values(HillCase{0, 0, 10}, HillCase{50, 10, 25},
                                           HillCase{100, 9, 10}));

struct HeightCase {
    float y;
    int c;
    const char* tile;
};

TEST_F(RoadTest, HillsKeepTheRoadWithinItsHeightBand) {
    makeGenerator().hillsPercentage = 100;
    startRoad();
    for (HeightCase c : {HeightCase{-12.5f, 0, "road_up1"}, HeightCase{-12.5f, 1, "road_up1"},
                         HeightCase{12.5f, 1, "road_down1"}, HeightCase{12.5f, 0, "road_down1"},
                         HeightCase{12, 1, "road_up1"}, HeightCase{-12, 0, "road_down1"}}) {
        gen->lastRoadTilePosition.y = c.y;
        EXPECT_EQ(layFrame({9, static_cast<double>(c.c), 100})->name(), c.tile)
            << "y " << c.y << " c " << c.c;
    }
}

// --- the curvature table ---

struct CurveCase {
    int hardness, lo, hi;  // the draw's range: lo .. hi - 1, lo alone when hi <= lo
};

class CurvatureTable : public RoadTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(CurvatureTable, ChoosesTheTemplate) {
    const char* names[] = {"road_straight1", "road_right1", "road_left1", "road_right2",
                           "road_left2",     "road_right3", "road_left3", "road_right4",
                           "road_left4",     "road_right5", "road_left5"};
    const CurveCase c = GetParam();
    makeGenerator().roadHardess = c.hardness;
    startRoad();
    EXPECT_EQ(gen->roadHardess, std::min(c.hardness, 100)) << "clamped at the first tile";
    int laid = 0, draws = 0;
    for (int t = c.lo; t < std::max(c.hi, c.lo + 1); ++t, ++draws) {
        engine::GameObject* before = gen->lastTile.get();
        std::vector<double> d{0};  // the hill draw's b
        if (c.hi > c.lo) d.push_back(t);
        if (t < 11) d.push_back(100);
        mopo->setPosition(before->position());
        for (double v : d) e.random().queue(v);
        e.frame();
        ASSERT_EQ(e.random().queued(), 0u) << t;
        engine::GameObject* now = gen->lastTile.get();
        if (t >= 11) {
            EXPECT_EQ(now, before) << "t " << t << " lays nothing";
        } else {
            ++laid;
            ASSERT_NE(now, before);
            EXPECT_EQ(now->name(), names[t]) << t;
        }
    }
    if (c.hardness == 75) {
        EXPECT_EQ(laid, 7) << "of " << draws;
    }
    if (c.hardness >= 100) {
        EXPECT_EQ(laid, 2) << "of " << draws;
    }
}

INSTANTIATE_TEST_SUITE_P(Hardness, CurvatureTable,
                         ::testing::Values(CurveCase{0, 0, 0}, CurveCase{4, 0, 0},
                                           CurveCase{10, 0, 2}, CurveCase{50, 0, 10},
                                           CurveCase{55, 0, 11}, CurveCase{75, 4, 15},
                                           CurveCase{100, 9, 20}, CurveCase{250, 9, 20}));

TEST_F(RoadTest, OneTileAFrameWhileTheNewestIsNearerThan580) {
    makeGenerator();
    startRoad();
    engine::GameObject* first = gen->lastTile.get();
    // Exactly 580 from the newest tile: nothing.
    mopo->setPosition(first->position() + Vec3{0, 0, -580});
    e.runFrames(5);
    EXPECT_EQ(gen->lastTile.get(), first);
    EXPECT_EQ(gen->newTileToPlayerDist, 580);
    // Just inside: one tile in each frame, each where the last one ended.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* before = gen->lastTile.get();
        mopo->setPosition(before->position() + Vec3{0, 0, -579.5f});
        const Vec3 end = before->findChild("roadEndCoords")->position();
        e.frame();
        ASSERT_NE(gen->lastTile.get(), before);
        EXPECT_LT(engine::distance(gen->lastTile->position(), end), 1e-3f);
    }
    EXPECT_EQ(count("road_straight1"), 5);
}

TEST_F(RoadTest, TheSecondTileIsLaidUnrotatedWhateverTheFirstEndsWith) {
    // A first tile whose end marker turns: the start-up keeps the zero rotation.
    engine::GameObject& turned = e.templates().define("turnedfirst");
    turned.setName("road_straight1");
    engine::GameObject* end = turned.scene().create("roadEndCoords", &turned);
    end->setLocalPosition({0, 0, 40});
    end->setLocalEulerAngles({0, 30, 0});
    turned.scene().create("laneR1", &turned);
    makeGenerator().roadPref_Straight = engine::Template{"turnedfirst"};
    startRoad();
    EXPECT_EQ(gen->lastRoadTileEndRotation, Vec3{});
    gen->roadPref_Straight = engine::Template{"road_straight1"};
    engine::GameObject* second = layFrame({0, 100});
    EXPECT_NEAR(second->eulerAngles().y, 0, 1e-4f);
    EXPECT_NEAR(gen->lastRoadTileEndRotation.y, 0, 1e-4f);
}

// --- the lean override ---

TEST_F(RoadTest, ARolledRoadGetsALeanTile) {
    struct Case {
        float roll;
        const char* tile;
    };
    makeGenerator();
    startRoad();
    for (Case c : {Case{5, "road_straight1"}, Case{6, "road_leanR1"}, Case{179, "road_leanR1"},
                   Case{180, "road_straight1"}, Case{181, "road_leanL1"},
                   Case{354, "road_leanL1"}, Case{355, "road_straight1"},
                   Case{0, "road_straight1"}}) {
        gen->lastTile->setEulerAngles({0, 0, c.roll});
        const float read = gen->lastTile->eulerAngles().z;
        engine::GameObject* t = layFrame({0, 100});
        EXPECT_EQ(t->name(), c.tile) << "roll " << c.roll << " read back as " << read;
    }
    // Hill tiles too.
    gen->hillsPercentage = 100;
    gen->lastTile->setEulerAngles({0, 0, 20});
    EXPECT_EQ(layFrame({9, 1, 100})->name(), "road_leanR1");
}

TEST_F(RoadTest, ABankedCurveIsLevelledByTwoLeanTiles) {
    makeGenerator().roadHardess = 100;
    startRoad();
    // An extreme right curve (t 9) ends banked; the tile after it is rolled, two lean tiles
    // follow and the road after them is level and laid as drawn.
    layFrame({0, 9, 100});
    EXPECT_EQ(gen->lastTile->name(), "road_right5");
    std::vector<std::string> laid;
    gen->roadHardess = 0;  // straight tiles from here on
    for (int i = 0; i < 4; ++i) laid.push_back(layFrame({0, 100})->name());
    EXPECT_EQ(laid, (std::vector<std::string>{"road_straight1", "road_leanL1", "road_leanL1",
                                              "road_straight1"}));
    EXPECT_NEAR(gen->lastTile->eulerAngles().z, 0, 1e-3f) << "level again";
}

// --- traffic ---

struct CarRow {
    int daily, m, second;  // second < 0: not drawn
    const char* lane;
    bool turned;
    float x, z;  // where the car ends, from the tile's start
    int mylane, mylane2;
};

TEST_F(RoadTest, TrafficCarsArePlacedByTheTable) {
    const CarRow rows[] = {
        {1, 0, -1, "laneR1", false, 1, 10, 1, 3}, {1, 1, -1, "laneL1", true, -4, -10, 0, 1},
        {0, 0, 1, "laneR2", false, 7, 0, 1, 4},   {0, 0, 0, "laneR1", false, 3, 0, 1, 3},
        {0, 1, 1, "laneL2", true, -1, 0, 0, 2},   {0, 1, 0, "laneL1", true, -5, 0, 0, 1},
    };
    makeGenerator().traffic = 100;
    gen->trafficCount = {engine::Template{"trafficcar1"}};
    startRoad();
    for (const CarRow& r : rows) {
        gen->dailyhaaste = r.daily;
        const Vec3 s = gen->lastRoadTilePosition;
        const int before = count("car");
        // b, traffic n, m, the template (a one-entry list still draws), the second draw.
        std::vector<double> d{0, 100, static_cast<double>(r.m), 0};
        if (r.second >= 0) d.push_back(r.second);
        if (gen->lastTile) mopo->setPosition(gen->lastTile->position());
        for (double v : d) e.random().queue(v);
        e.frame();
        ASSERT_EQ(e.random().queued(), 0u) << r.lane;
        ASSERT_EQ(count("car"), before + 1) << r.lane;
        engine::GameObject* car = e.scene().find("car").get();
        auto& v = *car->getComponent<game::vehicleScript>();
        EXPECT_EQ(v.nameWP_GO, r.lane);
        EXPECT_EQ(v.mylane, r.mylane) << r.lane;
        EXPECT_EQ(v.mylane2, r.mylane2) << r.lane;
        // Placed this frame; the physics step of the same frame may have moved it a little.
        const Vec3 at = car->position() - s;
        EXPECT_NEAR(at.x, r.x, 0.05f) << r.lane;
        EXPECT_NEAR(at.z, r.z, 0.05f) << r.lane;
        EXPECT_NEAR(at.y, 2, 0.05f) << r.lane;
        const float yaw = car->eulerAngles().y;
        EXPECT_NEAR(std::fmod(yaw + 360, 360), r.turned ? 180 : 0, 0.5f) << r.lane;
    }
}

TEST_F(RoadTest, TrafficPercentDecidesIfATileBringsACar) {
    makeGenerator().trafficCount = {engine::Template{"trafficcar1"}};
    startRoad();
    gen->traffic = 0;
    layFrame({0, 1});  // n = 1 is above 0
    EXPECT_EQ(count("car"), 0);
    gen->traffic = 100;
    layFrame({0, 100, 0, 0, 0});
    EXPECT_EQ(count("car"), 1);
    gen->hillsPercentage = 100;
    EXPECT_TRUE(isHill(layFrame({9, 1, 100, 1, 0, 0})));
    EXPECT_EQ(count("car"), 2) << "hill tiles bring cars too";
    gen->trafficCount.clear();
    layFrame({9, 1, 1});
    EXPECT_EQ(count("car"), 2) << "no templates, no car";
}

// --- side hills, obstacle, prop ---

TEST_F(RoadTest, SideObjectsSitByTheLanesAndGoWithTheirTile) {
    makeGenerator().hillsCount = {engine::Template{"sidehill1"}};
    gen->obstaclesCount = {engine::Template{"roadblock1"}};
    gen->propsCount = {engine::Template{"sideprop1"}};
    gen->spoilers = 100;
    gen->sideProps = 100;
    startRoad();
    // b, traffic n; hill: template, distance, turn, three scales; d = 5 brings the second
    // hill; obstacle: n, lane draw 0 (the left lane), k = -3, template; prop: n, template.
    engine::GameObject* tile = layFrame(
        {0, 100, 0, 40, 90, 0.7, 1.2, 1.0, 5, 0, 79, 0, 0.7, 0.7, 0.7, 100, 0, -3, 0, 100, 0});
    ASSERT_EQ(tile->name(), "road_straight1");
    const Vec3 r1 = tile->findChild("laneR1")->position();
    const Vec3 l1 = tile->findChild("laneL1")->position();
    std::vector<engine::GameObject*> hills, blocks, props;
    for (engine::GameObject* c : tile->children()) {
        if (c->name() == "sidehill1") hills.push_back(c);
        if (c->name() == "roadblock1") blocks.push_back(c);
        if (c->name() == "sideprop1") props.push_back(c);
    }
    ASSERT_EQ(hills.size(), 2u);
    EXPECT_LT(engine::distance(hills[0]->position(), r1 + Vec3{40, 0, 0}), 1e-3f);
    EXPECT_NEAR(hills[0]->eulerAngles().y, 90, 1e-3f);
    EXPECT_LT(engine::distance(hills[0]->localScale(), Vec3{0.7f, 1.2f, 1.0f}), 1e-5f);
    EXPECT_LT(engine::distance(hills[1]->position(), l1 + Vec3{-79, 0, 0}), 1e-3f);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_LT(engine::distance(blocks[0]->position(), l1 + Vec3{-3, 2, 0}), 1e-3f);
    ASSERT_EQ(props.size(), 1u);
    EXPECT_LT(engine::distance(props[0]->position(), r1 + Vec3{10, 0, 0}), 1e-3f);

    // d = 6: one hill; the obstacle and prop draws above their percentages bring nothing.
    gen->spoilers = 50;
    gen->sideProps = 50;
    engine::GameObject* next = layFrame({0, 100, 0, 50, 0, 1, 1, 1, 6, 51, 51});
    int more = 0;
    for (engine::GameObject* c : next->children()) more += c->name() == "sidehill1";
    EXPECT_EQ(more, 1);
    EXPECT_EQ(count("roadblock1"), 1);
    EXPECT_EQ(count("sideprop1"), 1);

    mopo->setPosition(kAway);
    e.scene().destroy(tile);
    e.frame();
    EXPECT_EQ(count("roadblock1"), 0);
    EXPECT_EQ(count("sideprop1"), 0);
    EXPECT_EQ(count("sidehill1"), 1) << "the next tile's hill stays";
}

// --- the decorated map ---

TEST_F(RoadTest, OnTheDecoratedMapTilesShowTheirVariants) {
    e.prefs().setInt("maa", 15);
    makeGenerator();
    startRoad();
    for (int r = 0; r < 5; ++r) {
        engine::GameObject* tile = layFrame({0, 100});
        mopo->setPosition(kAway);
        e.random().queue(r);  // the tile's own draw, at its start step
        e.frame();
        ASSERT_EQ(e.random().queued(), 0u);
        e.random().clearQueue();
        EXPECT_TRUE(tile->child(0)->activeSelf()) << r;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(tile->child(k)->activeSelf(), k == r) << r;
    }
    e.prefs().setInt("maa", 14);
    engine::GameObject* plain = layFrame({0, 100});
    mopo->setPosition(kAway);
    e.frame();
    for (int k = 0; k <= 3; ++k) EXPECT_FALSE(plain->child(k)->activeSelf());
}

}  // namespace
}  // namespace road_test
