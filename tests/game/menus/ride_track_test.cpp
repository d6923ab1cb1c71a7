// The main ride's track, made by the graphics level from the map id: which template, where,
// the fallback for a map without one, and the swap when the level changes during the ride.
#include <gtest/gtest.h>

#include "graphics_fixture.h"

namespace {

using graphics_test::GraphicsScene;

struct TrackCase {
    int level;
    int maa;
    const char* object;     // the made track's name
    const char* template_;  // the template it came from
    bool fallback;
};

class RideTrack : public testing::TestWithParam<TrackCase> {};

TEST_P(RideTrack, MadeFromTheLevelAndMapId) {
    const TrackCase c = GetParam();
    GraphicsScene g;
    g.defineTracks(1);
    g.defineTracks(5);
    g.open(1, c.level, c.maa);
    g.seconds(0.25f);
    EXPECT_EQ(g.count("rata") + g.count("ratahd"), 0) << "no track before 0.3 s";
    g.seconds(0.1f);

    ASSERT_EQ(g.count(c.object), 1);
    EXPECT_EQ(g.count(c.object == std::string("rata") ? "ratahd" : "rata"), 0);
    engine::GameObject* track = g.find(c.object);
    EXPECT_NE(track->findChild(c.template_), nullptr);
    EXPECT_EQ(track->position(), (engine::Vec3{0, 0, 0}));
    EXPECT_NEAR(engine::angleBetween(track->rotation(), graphics_test::kCanvasRotation), 0, 0.01f);
    EXPECT_EQ(engine::logtail::contains("no track for map"), c.fallback);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndMaps, RideTrack,
                         testing::Values(TrackCase{0, 1, "rata", "rata1", false},
                                         TrackCase{1, 1, "ratahd", "ratahd1", false},
                                         TrackCase{2, 5, "ratahd", "ratahd5", false},
                                         TrackCase{3, 5, "ratahd", "ratahd5", false},
                                         TrackCase{0, 5, "rata", "rata5", false},
                                         TrackCase{7, 5, "rata", "rata5", false},
                                         TrackCase{3, 40, "ratahd", "ratahd1", true},
                                         TrackCase{0, 40, "rata", "rata1", true}));

TEST(RideTrack, SwappedWhenTheLevelChangesDuringTheRide) {
    GraphicsScene g;
    g.defineTracks(5);
    g.open(1, 0, 5);
    g.seconds(0.4f);
    ASSERT_EQ(g.count("rata"), 1);

    g.dropdown().setValue(1);
    g.seconds(0.4f);
    EXPECT_EQ(g.count("rata"), 0);
    ASSERT_EQ(g.count("ratahd"), 1);
    EXPECT_NE(g.find("ratahd")->findChild("ratahd5"), nullptr);

    g.dropdown().setValue(3);  // still detailed: the same track stays
    g.seconds(0.4f);
    EXPECT_EQ(g.count("ratahd"), 1);

    g.dropdown().setValue(0);
    g.seconds(0.4f);
    EXPECT_EQ(g.count("ratahd"), 0);
    EXPECT_EQ(g.count("rata"), 1);
}

TEST(RideTrack, TwoPendingAppliesMakeOneTrack) {
    GraphicsScene g;
    g.defineTracks(1);
    g.open(1, 2);
    g.settings().vaihdagraffat(3);  // a second apply while the first still waits
    g.seconds(0.4f);
    EXPECT_EQ(g.count("ratahd"), 1);
}

TEST(RideTrack, NoTemplateAtAllEndsTheApplyAtTheTrack) {
    GraphicsScene g;  // no track templates, not even the first map's
    g.open(1, 1, 5);
    g.seconds(0.4f);
    EXPECT_EQ(g.count("ratahd"), 0);
    // The steps after the track are not taken.
    EXPECT_EQ(g.light("Directional Light").shadows, engine::LightShadows::Soft);
    EXPECT_EQ(g.camera().farClipPlane, 1000);
}

TEST(RideTrack, NetworkRidesSwitchTheirExtraSceneryInstead) {
    for (auto [level, shown] : {std::pair{3, true}, {2, true}, {1, false}, {0, false}}) {
        GraphicsScene g;
        g.open(3, level);
        g.extraScenery->setActive(!shown);
        g.seconds(0.4f);
        EXPECT_EQ(g.extraScenery->activeSelf(), shown) << level;
        EXPECT_EQ(g.count("rata") + g.count("ratahd"), 0);
    }
}

}  // namespace
