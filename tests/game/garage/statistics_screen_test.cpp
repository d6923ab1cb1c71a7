// The statistics screen: eight lifetime figures with their texts and one to five stars.
#include <gtest/gtest.h>

#include <string>

#include "game/garage/statsii.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

class StatisticsScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        g.prefs().setInt("newplayergarages", 1);
        g.open();
    }
    // Tests call this again after changing the stored figures, since the texts and stars are only
    // brought up to date by load(). need() makes a missing component fail with a message.
    void load() {
        engine::need(g.object("statsmenu").getComponent<game::statsii>(), "no statsii").load();
    }
    // Counts the active children of a row, so it gives the stars on screen and not the number
    // computed from the figure.
    int stars(const std::string& row) {
        int n = 0;
        for (auto* s : g.object(row).children()) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    garage_test::Garage g;
};

TEST_F(StatisticsScreen, ANewPlayerSeesOneStarInEveryRow) {
    load();
    for (const char* row : {"tahettotalwheelies", "tahettasks", "tahetkaato", "tahethidden",
                            "tahetwheelie", "tahetendo", "tahethyppy", "tahethowmanyday"})
        EXPECT_EQ(stars(row), 1) << row;
    // A zero figure appears in three ways: blank for the falls and tasks, the bare unit "m." for
    // the distance, and a written 0 for the days and the wheelie total.
    EXPECT_EQ(g.text("tahetkaatotext"), "");
    EXPECT_EQ(g.text("tahettaskstext"), "");
    EXPECT_EQ(g.text("tahethowmanydaytext"), "0Day");
    EXPECT_EQ(g.text("tahetwheelietext"), "m.");
    EXPECT_EQ(g.text("tahettotalwheeliestext"), "0");
}

TEST_F(StatisticsScreen, FiguresFillTheirTextsAndABoundReachedCounts) {
    g.prefs().setInt("howmanyhiddenfound", 7);
    // Text and stars are checked separately here: 999.6 is rounded to "1000m." in the text, yet
    // the row shows four stars.
    g.prefs().setFloat("myrecord", 999.6f);
    g.prefs().setFloat("myrecord2", 2.5f);
    g.prefs().setFloat("hyppyennatys", 25);
    g.prefs().setInt("howmanytaskdone", 155);
    g.prefs().setInt("kaato", 4);
    g.prefs().setInt("howmanyday", 12);
    load();
    EXPECT_EQ(stars("tahethidden"), 5);
    EXPECT_EQ(g.text("tahethiddentext"), "7");
    EXPECT_EQ(stars("tahetwheelie"), 4);
    EXPECT_EQ(g.text("tahetwheelietext"), "1000m.");
    EXPECT_EQ(g.text("tahetendotext"), "3m.") << "halves away from zero";
    EXPECT_EQ(stars("tahetendo"), 2);
    EXPECT_EQ(stars("tahethyppy"), 3);
    EXPECT_EQ(stars("tahettasks"), 5);
    EXPECT_EQ(stars("tahetkaato"), 2);
    EXPECT_EQ(stars("tahethowmanyday"), 5);
    EXPECT_EQ(g.text("tahethowmanydaytext"), "12Day");
    // Stars are only switched on: a lower figure later leaves them.
    g.prefs().setInt("howmanyhiddenfound", 6);
    load();
    EXPECT_EQ(stars("tahethidden"), 5);
}

// The star count is one plus the number of bounds the figure has reached. 6 reaches 1, 3 and 5,
// which gives 4 stars. 7 also meets the last bound exactly and gives 5, and 0 reaches none and
// gives 1.
TEST(StatisticsFigures, StarBoundsAndTheWheelieTotalText) {
    const float hidden[4] = {1, 3, 5, 7};
    EXPECT_EQ(game::statsii::stars(6, hidden), 4);
    EXPECT_EQ(game::statsii::stars(7, hidden), 5);
    EXPECT_EQ(game::statsii::stars(0, hidden), 1);
    // Metres become kilometres with one decimal, and a zero decimal is dropped: 1234 gives
    // "1.2Km." and 999.6 rounds up to "1Km.". Exactly 100 still shows a plain "0", while 100.5
    // already shows "0.1Km.".
    const std::pair<float, const char*> cases[] = {
        {100, "0"},       {100.5f, "0.1Km."}, {500, "0.5Km."}, {1234, "1.2Km."},
        {999.6f, "1Km."}, {1000, "1Km."},     {2000, "2Km."},  {0, "0"}};
    for (auto [metres, shown] : cases) EXPECT_EQ(game::statsii::wheelieTotalText(metres), shown);
}

}  // namespace
