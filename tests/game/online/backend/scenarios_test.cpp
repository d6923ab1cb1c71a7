// The boards in the real scenes: a crash in the main ride shows the day's board from the
// backend's seed players, the garage's wheelie board shows its hundred rows, and a chain whose
// scene is left before an answer stops there.
#include "engine/ui/Text.h"
#include "game/online/backend/rankbuttoniaa.h"
#include "services/backend/client/EmbeddedBackend.h"
#include "services/hub/Services.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/game/riding/ride_harness.h"

namespace {

// Gives the backend that runs inside this engine, so a test can read the calls it received and
// slow its answers.
services::EmbeddedBackend& embedded(engine::Engine& e) {
    return *services::Services::of(e).embeddedBackend();
}
// Joins each call's name and detail with a space, so one string shows both what was asked and of
// which statistic.
std::vector<std::string> callNames(engine::Engine& e) {
    std::vector<std::string> out;
    for (const auto& c : embedded(e).calls()) out.push_back(c.name + " " + c.detail);
    return out;
}

// Rides in the real main scene and reads the board that a crash brings up.
class CrashBoard : public ride_test::RideHarness {
  protected:
    // Tells three states apart: the text of a line on show, an empty string for a line that is
    // hidden, and "(no line)" if the scene has no such object.
    std::string scoreLine(int i) {
        engine::GameObject* line = e.scene().find("playcontinueparent").get();
        for (auto* c : line->children())
            if (c->name() == "dailyline" + std::to_string(i))
                return c->activeSelf() ? c->child(0)->getComponent<engine::Text>()->text : "";
        return "(no line)";
    }
    std::string header() {
        return e.scene().find("dailyleaderotsikko")->getComponent<engine::Text>()->text;
    }
};

TEST_F(CrashBoard, ACrashInTheMainRideShowsTheDailyBoard) {
    e.prefs().setString("myname", "Tester");
    e.prefs().setFloat("dailyrecord", 1e6f);  // no new best: the board alone
    ride();
    throttle(1.0, 0.6f);
    embedded(e).clearCalls();
    bike().kaatuunyttimer();
    e.runSeconds(1);
    const auto asked = callNames(e);
    ASSERT_EQ(asked.size(), 3u);
    // The board read comes third. For a new best the post would stand in this place, as in the
    // next test.
    EXPECT_EQ(asked[2], "getLeaderboard vant7dailyscore from 0, 10");
    EXPECT_EQ(header(), "Daily top scores");
    // Each of the ten lines must begin with its own rank, so a hidden or missing line fails as
    // well.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(scoreLine(i).rfind(std::to_string(i + 1) + "   ", 0), 0u);
}

TEST_F(CrashBoard, ANewBestIsPostedBeforeTheBoardAndALeftSceneStopsTheChain) {
    e.prefs().setString("myname", "Tester");
    ride();
    throttle(1.0, 0.6f);
    // No daily record is stored here, so 50 coins count as a new best and the chain has to post
    // them first.
    bike().roundcoins = 50;
    embedded(e).clearCalls();
    // Three frames between a call and its answer leave time to change the scene while the post is
    // still under way.
    embedded(e).faults().latencyFrames = 3;
    bike().kaatuunyttimer();
    // Goes frame by frame and stops as soon as the third call is made; running for a fixed time
    // could let its answer through.
    for (int i = 0; i < 60 && callNames(e).size() < 3; ++i) e.frame();
    ASSERT_EQ(callNames(e).size(), 3u);
    EXPECT_EQ(callNames(e)[2], "updateStatistics vant7dailyscore");
    // The garage loads before the post's answer: the chain goes no further.
    e.loadSceneNow(0);
    e.runSeconds(1);
    // A second is far longer than the delay, so an answer that was still heeded would have led to
    // a fourth call, the board read.
    EXPECT_EQ(callNames(e).size(), 3u);
}

// Opens the real garage for each test and works it through the menu helper, by presses and clicks,
// instead of calling the boards directly.
class GarageBoards : public ::testing::Test {
  protected:
    void SetUp() override { m.openGarage(); }
    menu_test::Menus m;
};

TEST_F(GarageBoards, TheWheelieCodeShowsAHundredRowsAndTakesThePopup) {
    m.prefs().setString("myname", "Tester");
    m.press(66);
    int popups = 0;
    // The search by tag can return popups already destroyed, so those are left out of the count.
    for (auto* o : m.scene().findAllWithTag("loading")) popups += !o->destroyed();
    EXPECT_EQ(popups, 1);
    m.seconds(1);
    popups = 0;
    for (auto* o : m.scene().findAllWithTag("loading")) popups += !o->destroyed();
    EXPECT_EQ(popups, 0);
    std::vector<std::string> rows;
    // Counts just the live rows of this board; the list also holds children without the row
    // component.
    for (auto* r : m.object("rankingcontent").children())
        if (r->getComponent<game::rankbuttoniaa>() && !r->destroyed())
            rows.push_back(r->child(0)->getComponent<engine::Text>()->text);
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows.front().rfind("1   ", 0), 0u);
    EXPECT_NE(rows.front().find(" M."), std::string::npos);
    EXPECT_EQ(rows.back().rfind("100   ", 0), 0u);
    // The list's layout stacks them from the top of the scroll view.
    auto* first = m.object("rankingcontent").child(100);
    auto* second = m.object("rankingcontent").child(101);
    // The y axis points up, so the earlier of two neighbouring rows must have the larger value.
    EXPECT_GT(first->localPosition().y, second->localPosition().y);
}

TEST_F(GarageBoards, TheNameMenuHoldsTheFieldAndItsSaves) {
    engine::GameObject& menu = m.object("namemenu");
    EXPECT_TRUE(m.object("InputFieldname").isChildOf(&menu));
    // The same press that shows the board in the test above opens the name menu when no name is
    // stored.
    m.prefs().deleteKey("myname");
    m.press(66);
    EXPECT_EQ(menu.localPosition(), (engine::Vec3{0, 0, 0}));
    m.click("savenamebutton");
    // Nothing has been typed, so what is saved is the proposed name, whose number is random; the
    // check is therefore on its beginning.
    EXPECT_EQ(m.prefs().getString("myname").rfind("Zireze", 0), 0u);
    m.seconds(1);
    // Saving with this button also starts the chain to the daily board, and the header shows that
    // it ran to its end.
    EXPECT_EQ(m.text("dailyleaderotsikko"), "Daily top scores");
}

}  // namespace
