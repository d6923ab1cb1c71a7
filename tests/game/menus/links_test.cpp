// Outside pages: the rate-the-app popup the daily cycle shows once, the licence and privacy
// buttons of the garage, the game menu's two links, and addresses that must not open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/input/Browser.h"
#include "engine/ui/Button.h"
#include "game/menus/gamemenu.h"
#include "services/hub/Services.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

namespace fs = std::filesystem;

// Follows outside links from their settings to the browser's list of opened addresses, which is
// where the tests see whether a page was asked for. The popup tests set the clock and the stored
// day counters, then open the garage, because the popup is decided at a garage start. The other
// tests configure addresses and press the garage's buttons or call the game menu directly.
class Links : public garage_test::Garage, public ::testing::Test {
  protected:
    void settings(std::vector<std::pair<std::string, std::string>> values) {
        services::Settings s;
        for (auto& [k, v] : values) s.set(k, v);
        services::Services::of(engine).configure(s);
    }
    // A garage start on a new day of the month after `days` counted ones.
    void startOnDay(int day, int counted) {
        prefs().setInt("newplayergarages", 1);
        prefs().setInt("howmanyday", counted);
        // The day before the clock's date, so the start counts as a new day: startOnDay(11, 1)
        // stores "10" and sets the clock to the 11th. Day 1 would store "0", which is no real
        // date.
        prefs().setString("lastday", std::to_string(day - 1));
        engine.system<engine::Clock>().set(engine::Clock::fromCivil(2026, 12, day, 12));
        open();
        engine.runFrames(3);
    }
    bool popupShown() { return !all("reviewmenu").empty(); }
    void press(const std::string& name) {
        engine::need(object(name).getComponent<engine::Button>(), "no button").click();
    }
    const std::vector<std::string>& opened() { return engine.system<engine::Browser>().opened(); }
};

TEST_F(Links, RatePopupComesOnceAndRatingOpensTheStoreThenCloses) {
    settings({{"links.store", "https://store.moped.invalid/game"}});
    startOnDay(10, 0);  // the first counted day: no popup
    EXPECT_FALSE(popupShown());
    startOnDay(11, 1);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(object("reviewmenu").parent()->name(), "Canvas");
    // The key is already 1 while the popup is showing, before either button is pressed.
    EXPECT_EQ(key("arvosteltu"), 1);
    press("reviewrate");
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://store.moped.invalid/game"}));
    // The address is opened during the press itself, but the popup leaves the scene only when the
    // frame has run.
    engine.runFrames(1);
    EXPECT_FALSE(popupShown());
    startOnDay(12, 2);  // never again
    EXPECT_FALSE(popupShown());
}

TEST_F(Links, ClosingThePopupOpensNothing) {
    startOnDay(11, 1);
    press("reviewlater");
    engine.runFrames(1);
    EXPECT_FALSE(popupShown());
    EXPECT_TRUE(opened().empty());
}

// Plain http is accepted as well as https.
TEST_F(Links, LicenceAndPrivacyOpenTheirSettings) {
    settings({{"links.licence", "https://moped.invalid/licence"},
              {"links.privacy", "http://moped.invalid/privacy"}});
    open();
    press("licencebutton");
    press("privacybutton");
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://moped.invalid/licence",
                                                  "http://moped.invalid/privacy"}));
}

TEST_F(Links, OnlyWebAddressesOpenAndTheLogNamesTheSettingNotItsValue) {
    open();
    auto* menu = object("renderplace").addComponent<game::gamemenu>();
    // An empty setting, three schemes that are not web addresses, an address with a space in it,
    // and a scheme with no host.
    for (const char* bad : {"", "ftp://moped.invalid/x", "javascript:alert(1)", "file:///etc/passwd",
                            "https://moped.invalid/a b", "https://"}) {
        SCOPED_TRACE(bad);
        settings({{"links.groupChat", bad}});
        // Cleared each round, so the setting's name must have been logged for this address.
        engine::logtail::clear();
        menu->avaadiscord();
        EXPECT_TRUE(opened().empty());
        EXPECT_TRUE(engine::logtail::contains("links.groupChat"));
        // With an empty setting there is no value to look for in the log.
        if (*bad) {
            EXPECT_FALSE(engine::logtail::contains(bad));
        }
    }
    // The scheme is recognised in capitals too, and the address is passed on exactly as written.
    // The list then holds this one entry, so none of the bad ones got in.
    settings({{"links.videoChannel", "HTTPS://moped.invalid/videos"}});
    menu->avaatube();
    EXPECT_EQ(opened(), (std::vector<std::string>{"HTTPS://moped.invalid/videos"}));
}

}  // namespace
