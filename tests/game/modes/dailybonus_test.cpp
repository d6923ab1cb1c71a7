// The day change at the garage start on a set local clock: counting days, the day's button and
// wheelie goal, the streak unlocks, the once-a-day keys, the window's buttons, and the weekday
// number from the time endpoint's date header or the local clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/leveliin.h"
#include "game/modes/daily/bonusbutton.h"
#include "game/modes/daily/dailybonus.h"
#include "services/hub/Services.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

namespace fs = std::filesystem;

class DailyBonus : public garage_test::Garage, public ::testing::Test {
  protected:
    fs::path root = fs::temp_directory_path() / ("daily_web_" + std::to_string(::getpid()));

    DailyBonus() {
        fs::create_directories(root);
        std::ofstream(root / "time") << "ok";
        serve(true);
        prefs().setInt("newplayergarages", 1);
    }
    ~DailyBonus() override { fs::remove_all(root); }

    // The time endpoint answers from the folder (or, without the file, with a 404).
    void serve(bool withFile, bool offline = false) {
        if (!withFile) fs::remove(root / "time");
        services::Settings s;
        s.set("http.embeddedRoot", root.string());
        s.set("http.offline", offline ? "true" : "false");
        services::Services::of(engine).configure(s);
    }
    // The local clock at noon of a day of December 2026 (the 27th is a Sunday).
    void setDay(int day) {
        engine.system<engine::Clock>().set(engine::Clock::fromCivil(2026, 12, day, 12));
    }
    // A garage start, its weekday answer awaited.
    void start() {
        open();
        engine.runFrames(5);
    }
    bool shown(const std::string& name) {
        return object(name).getComponent<engine::Button>()->interactable;
    }
};

TEST_F(DailyBonus, TheFirstStartCountsNoDayAndTheNextDayOfTheMonthOne) {
    setDay(10);
    start();
    EXPECT_EQ(prefs().getString("lastday"), "10");
    EXPECT_EQ(key("howmanyday"), 0);
    EXPECT_EQ(key("dailytasklimit"), 5000);
    EXPECT_EQ(key("dailytaskdone"), 0);
    EXPECT_EQ(object("dailybonuswindow").localPosition(), engine::Vec3(9990, 0, 0));
    EXPECT_EQ(engine.time().targetFrameRate, 60);

    setDay(13);  // three days later: one day counted
    prefs().setFloat("dailyrecord", 77);
    prefs().setInt("dailyspins", 3);
    prefs().setFloat("endlessrecord2a", 12);
    start();
    EXPECT_EQ(key("howmanyday"), 1);
    EXPECT_EQ(prefs().getString("lastday"), "13");
    EXPECT_EQ(object("dailybonuswindow").localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(shown("dailybonus0"));
    EXPECT_FALSE(shown("dailybonus1"));
    EXPECT_FLOAT_EQ(prefs().getFloat("dailyrecord"), 0);
    EXPECT_EQ(key("dailyspins"), 0);
    EXPECT_FLOAT_EQ(prefs().getFloat("endlessrecord2a"), 0);

    // The same day again changes nothing.
    prefs().setInt("dailyspins", 2);
    start();
    EXPECT_EQ(key("howmanyday"), 1);
    EXPECT_EQ(key("dailyspins"), 2);
    EXPECT_EQ(object("dailybonuswindow").localPosition(), engine::Vec3(9990, 0, 0));
}

TEST_F(DailyBonus, TheDayCountPicksTheButtonAndTheGoal) {
    const struct {
        int count;
        const char* button;
        int goal;
    } rows[] = {{1, "dailybonus0", 5000},
                {2, "dailybonus1", 10000},
                {13, "dailybonus12", 10000},
                {14, "dailybonus13", 20000},
                {20, "dailybonus13", 20000}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.count);
        prefs().setInt("howmanyday", r.count - 1);
        prefs().setString("lastday", "1");
        setDay(2);
        start();
        EXPECT_EQ(key("howmanyday"), r.count);
        EXPECT_TRUE(shown(r.button));
        EXPECT_EQ(key("dailytasklimit"), r.goal);
        EXPECT_EQ(key("unlockedmaa6"), r.count >= 5 ? 1 : 0);
        EXPECT_EQ(key("unlocked20"), r.count >= 14 ? 1 : 0);
        // The rate-the-app popup is marked shown from the second day on.
        EXPECT_EQ(prefs().hasKey("arvosteltu"), r.count >= 2);
    }
}

TEST_F(DailyBonus, CountFiveUnlocksMapSixBeforeAnyPress) {
    prefs().setInt("howmanyday", 4);
    prefs().setString("lastday", "1");
    setDay(2);
    start();
    EXPECT_EQ(key("unlockedmaa6"), 1);
    EXPECT_EQ(key("unlocked19"), 0);
}

TEST_F(DailyBonus, TheWindowsButtonsPayOrUnlockAndParkTheWindow) {
    prefs().setInt("coins", 50);
    prefs().setString("lastday", "1");
    setDay(2);
    start();
    object("dailybonus0").getComponent<game::bonusbutton>()->painamua();
    EXPECT_EQ(key("coins"), 50 + object("dailybonus0").getComponent<game::bonusbutton>()->bonuscoins);
    EXPECT_EQ(text("coins"), std::to_string(key("coins")));
    EXPECT_EQ(object("dailybonuswindow").localPosition(), engine::Vec3(9990, 0, 0));

    auto& six = object("leveliin6");
    six.child(2)->setActive(true);
    object("dailybonus4").getComponent<game::bonusbutton>()->painamua();
    EXPECT_EQ(key("unlockedmaa6"), 1);
    EXPECT_FALSE(six.child(2)->activeSelf());
    object("dailybonus7").getComponent<game::bonusbutton>()->painamua();
    EXPECT_EQ(key("unlocked19"), 1);
    object("dailybonus13").getComponent<game::bonusbutton>()->painamua();
    EXPECT_EQ(key("unlocked20"), 1);
    // A missing map button: the unlock is written and the press goes on.
    engine.scene().destroy(&object("leveliin8"));
    engine.runFrames(1);
    object("dailybonus10").getComponent<game::bonusbutton>()->painamua();
    EXPECT_EQ(key("unlockedmaa8"), 1);
}

TEST_F(DailyBonus, TheWeekdayComesFromTheDateHeaderElseTheLocalClock) {
    // Sunday 27 December 23:30 GMT is Monday 00:30 an hour east.
    engine.system<engine::Clock>().set(engine::Clock::fromCivil(2026, 12, 27, 23, 30), 3600);
    start();
    EXPECT_EQ(key("paivanumero"), 6);  // the header's "Sun,"
    EXPECT_EQ(text("kirjpaiv"), "28.12.2026");

    serve(true, true);  // no network: the local Monday
    start();
    EXPECT_EQ(key("paivanumero"), 0);

    serve(false);  // an error status carries a date too, and is no answer
    start();
    EXPECT_EQ(key("paivanumero"), 0);
}

TEST(DailyBonusDates, OnlyAStandardHttpDateGivesAWeekday) {
    using game::dailybonus;
    EXPECT_EQ(dailybonus::weekdayWordOf("Sun, 27 Dec 2026 18:00:05 GMT"), "Sun,");
    EXPECT_EQ(dailybonus::weekdayWordOf("Mon, 28 Dec 2026 00:00:00 GMT"), "Mon,");
    for (const char* bad : {"", "Sunday", "Xyz, 27 Dec 2026 18:00:05 GMT",
                            "Sun, 27 Foo 2026 18:00:05 GMT", "Sun, 27 Dec 2026 18:00:05 UTC",
                            "Sun, 2x Dec 2026 18:00:05 GMT"})
        EXPECT_EQ(dailybonus::weekdayWordOf(bad), "") << bad;
    EXPECT_EQ(dailybonus::weekdayNumberOf("Sun,"), 6);
    EXPECT_EQ(dailybonus::weekdayNumberOf("Mon,"), 0);
    EXPECT_EQ(dailybonus::weekdayNumberOf("Saturday"), 5);
    EXPECT_EQ(dailybonus::weekdayNumberOf("Sunday"), 6);
}

}  // namespace
