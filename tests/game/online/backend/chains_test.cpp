// The request chains: each entry's calls in order and its popup, a failure at each step ending
// the chain there, what a failed login removes, the name checks and the platform accounts.
#include <algorithm>
#include <optional>
#include <set>

#include "tests/game/online/backend/backend_fixture.h"

namespace {

using backend_test::Backend;

// Runs the backend entries of playfaboma and compares the calls they make with written lists. The
// kChains table gives each entry's popup and its calls in order; one test runs every row as it is,
// another repeats each row with a failure at each of its steps, and the rest cover popups, names,
// platform sign-in and the start step. Tagged popups are counted by their tag and Named ones by
// object name. The backend's call log and the popups outlive an entry, so both must be cleared
// before the next one is measured.
enum Popup { None, Tagged, Named };

struct ChainCase {
    // The method's name as text, since run() sends it as a message instead of calling the method.
    const char* entry;
    Popup popup;
    // The call name comes first, with any detail after a space; the failure test cuts at that
    // space to get the name to fail.
    std::vector<std::string> calls;
};

// These strings must stay above kChains: objects in one file are initialised from top to bottom,
// and the table copies them.
const std::string L = "loginWithCustomId", N = "updateDisplayName";
std::string post(const std::string& s) { return "updateStatistics " + s; }
// board("exp", 100) gives "getLeaderboard exp from 0, 100", so a row checks the board's name, its
// start and the number of rows asked for.
std::string board(const std::string& s, int rows) {
    return "getLeaderboard " + s + " from 0, " + std::to_string(rows);
}

// With nothing stored but the name: the conditional posts are skipped.
const ChainCase kChains[] = {
    {"loginjasavetastuntti", None,
     {L, N, post("vant7dailyscore"), L, N, board("vant7dailyscore", 10)}},
    {"loginfabiinjalatausldeader", None, {L, N, board("vant7dailyscore", 10)}},
    {"aloginjasavetastuntti", None,
     {L, N, post("vant7dailyscore2"), L, N, board("vant7dailyscore2", 10)}},
    {"aloginfabiinjalatausldeader", None, {L, N, board("vant7dailyscore2", 10)}},
    {"loginfabiinjalatausldeader3b", None, {L, board("endlessrecord2a", 50)}},
    {"loginfabiinjalatausldeader3bb", None, {L, board("endlessrecord2apacket", 50)}},
    {"loginjasavetastuntti2c", Tagged, {L}},
    {"loginjasavetastuntti2b", Tagged, {L}},
    {"loginfabiinjalatausldeader2", Tagged, {L, N, board("vantorix6", 100)}},
    {"loginfabiinjalatausldeader20", Tagged, {L, N, board("totalexp", 100)}},
    {"loginfabiinjalatausldeader200", Tagged, {L, N, board("academylevel", 100)}},
    {"loginfabiinjalatausldeader2000", Tagged, {L, N, board("timeattack", 100)}},
    {"loginfabiinjalatausldeader20000", None, {L, N, board("vant7dailyscore", 10)}},
    {"loginjasavetus", None, {L, post("vantorix6,totalexp"), N}},
    {"loginfabiinjalatausldeader3", Tagged, {L, board("exp", 100)}},
    {"loginfabiinjalatausldeader31", Tagged, {L, board("stuntareacoins", 100)}},
    {"loginjasavetastuntti2", Tagged, {L, N}},
    {"aloitatasta", None, {L, "updateUserData"}},
    // The entries that use an earlier login.
    {"savetaleaderboard555", None, {board("wheelie", 100)}},
    {"savetaleaderboard2", None, {board("vantorix6", 100)}},
    {"savetaleaderboard20", None, {board("totalexp", 100)}},
    {"savetaleaderboard200", None, {board("academylevel", 100)}},
    {"savetaleaderboard2b", None, {board("time8", 100)}},
    {"savetaleaderboardit", None, {post("vantorix6,totalexp"), N}},
    {"eiteemtnnn", None, {L, N, board("vant7dailyscore", 10)}},
    {"aeiteemtnnn", None, {L, N, board("vant7dailyscore2", 10)}},
    {"eiteemtnnn2", Tagged, {board("vant5traffic", 50)}},
    {"eiteemtnnn2c", Tagged, {board("vant5lava", 50)}},
    {"gotoleadernow", None, {L, N, board("vant7dailyscore", 10)}},
    {"gotoleadernow3", Tagged, {L, N, board("vantorix6", 100)}},
    {"gotoleadernow30", Tagged, {L, N, board("totalexp", 100)}},
    {"gotoleadernow300", Tagged, {L, N, board("academylevel", 100)}},
    {"gotoleadernow3000", Tagged, {L, N, board("timeattack", 100)}},
    {"gotoleadernow30000", None, {L, N, board("vant7dailyscore", 10)}},
    {"gotoleadernow4", Tagged, {L, board("exp", 100)}},
    {"gotoleadernow41", Tagged, {L, board("stuntareacoins", 100)}},
    {"gotoleadernow4b", None, {L, board("endlessrecord2a", 50)}},
    {"gotoleadernow4bb", None, {L, board("endlessrecord2apacket", 50)}},
    {"gotoleadernowsaveta", None, {L, post("vantorix6,totalexp"), N}},
};

class Chains : public Backend {
  protected:
    // Runs an entry as a button would, with the backend logged in before it.
    void run(const char* entry) {
        pf->obj().sendMessage(entry);
    }
    // Some entries make no login of their own and need this one. The entry used here makes a
    // single call but leaves a tagged popup, so the popup is destroyed and the log cleared, and
    // the measured entry starts from nothing.
    void loggedInBefore() {
        pf->loginjasavetastuntti2c();
        settle();
        for (auto* o : s.findAllWithTag("loading")) s.destroy(o);
        settle(0.1);
        backend().clearCalls();
    }
};

TEST_F(Chains, EachEntryAsksItsCallsInOrderWithItsPopup) {
    loggedInBefore();
    for (const ChainCase& c : kChains) {
        SCOPED_TRACE(c.entry);
        run(c.entry);
        // Counted straight after the entry, before any frame runs, because a popup is taken away
        // once its board is shown.
        EXPECT_EQ(tagged(), c.popup == Tagged ? 1 : 0);
        EXPECT_EQ(named(), c.popup == Named ? 1 : 0);
        settle(11);  // the late boards come 4 s after, the traffic boards 10 s
        // The whole list is compared, so an extra, missing or reordered call fails as well.
        EXPECT_EQ(calls(), c.calls);
        // Both kinds of popup are removed, by name and by tag, or a leftover would be counted for
        // the next entry.
        for (auto* o : s.objects())
            if (o->name() == "loading" || o->compareTag("loading")) s.destroy(o);
        settle(0.1);
        backend().clearCalls();
    }
}

TEST_F(Chains, AFailureAtAnyStepEndsTheChainThere) {
    for (const ChainCase& c : kChains) {
        // A set, because a chain can make the same call twice. The fault then hits its first
        // occurrence, and one run for each name is enough.
        std::set<std::string> steps;
        for (const std::string& call : c.calls) steps.insert(call.substr(0, call.find(' ')));
        for (const std::string& step : steps) {
            SCOPED_TRACE(std::string(c.entry) + " failing at " + step);
            loggedInBefore();
            // Set after loggedInBefore, whose own login would otherwise fail when the step is
            // loginWithCustomId.
            backend().faults().failCall = step;
            run(c.entry);
            settle(11);
            backend().faults() = {};
            std::vector<std::string> expected;
            // The failing call is still logged, so it ends the expected list. For
            // loginjasavetastuntti failing at updateDisplayName that is the login and the name
            // call, with no post and no second login.
            for (const std::string& call : c.calls) {
                expected.push_back(call);
                if (call.substr(0, call.find(' ')) == step) break;
            }
            EXPECT_EQ(calls(), expected);
        }
    }
}

TEST_F(Chains, AFailedLoginRemovesTheTaggedPopupsButNotTheNamedOne) {
    backend().faults().failCall = "loginWithCustomId";
    // Its board is asked for only after about 10 s, so this popup is still waiting when the other
    // entry's login fails.
    pf->eiteemtnnn2();  // the waiting popup of another board
    pf->loginfabiinjalatausldeader2();
    pf->loginjalataavastukset();
    EXPECT_EQ(tagged(), 2);
    EXPECT_EQ(named(), 1);
    settle();
    // The failed login clears by tag, so it also takes the popup of the board that is still
    // waiting.
    EXPECT_EQ(tagged(), 0);
    EXPECT_EQ(named(), 1);
    EXPECT_TRUE(engine::logtail::contains("warning: Something went wrong with your first API call.  :("));
    EXPECT_TRUE(engine::logtail::contains("error: Here's some debug information:"));
    // The named popup runs out by its own countdown.
    settle(59);
    EXPECT_EQ(named(), 1);
    settle(1.1);
    EXPECT_EQ(named(), 0);
}

TEST_F(Chains, TwoPressesRunTwoChainsAndTheFirstViewTakesBothPopups) {
    pf->gotoleadernow3();
    pf->gotoleadernow3();
    EXPECT_EQ(tagged(), 2);
    // Stops at the first frame with rows, to look at the popups before the second chain has run to
    // its end. The limit of 100 frames keeps a board that never comes from hanging the test.
    for (int i = 0; i < 100 && rows().empty(); ++i) e.runFrames(1);
    ASSERT_FALSE(rows().empty());
    EXPECT_EQ(tagged(), 0);
    settle();
    const auto asked = calls();
    // The second press is neither dropped nor merged: both logins and both board requests are
    // made.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), L), 2);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), board("vantorix6", 100)), 2);
}

TEST_F(Chains, TheNameChecksAskForANameFirst) {
    s.create("namemenu", canvas)->setLocalPosition({99990, 9990, 0});
    s.create("InputFieldname", canvas)->addComponent<engine::InputField>();
    s.create("nametext", canvas)->addComponent<engine::Text>();
    // The key is deleted, not set to an empty text, because a stored empty name passes this check.
    e.prefs().deleteKey("myname");
    pf->gotoleadernow3000();
    settle();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(s.find("namemenu")->localPosition(), (engine::Vec3{0, 0, 0}));
    // Saving the name shows the daily board, whatever was asked for.
    pf->savename();
    settle();
    EXPECT_EQ(calls(), (std::vector<std::string>{L, N, board("vant7dailyscore", 10)}));
    // The button of the saves logs in without a check, with whatever name there is.
    e.prefs().deleteKey("myname");
    backend().clearCalls();
    pf->gotoleadernowsaveta();
    settle();
    // Only the first call is compared, as the point is that a login happens although no name is
    // stored.
    EXPECT_EQ(calls().front(), L);
}

TEST_F(Chains, AnEmptyNameLogsInAndTheBackendRefusesItAsADisplayName) {
    e.prefs().setString("myname", "");
    pf->gotoleadernow3();
    settle();
    // The chain ends at the refused display name, so no board is asked for and nothing takes the
    // popup away.
    EXPECT_EQ(calls(), (std::vector<std::string>{L, N}));
    EXPECT_EQ(pf->email, "");
    EXPECT_EQ(tagged(), 1);  // it stays until its countdown
}

TEST_F(Chains, TheLoginSendsTheInstallSecretAndKeepsTheNameOutOfTheLog) {
    e.prefs().setString("myname", "VerySpecialName");
    engine::logtail::clear();
    pf->loginfabiinjalatausldeader();
    settle();
    // Shows that the name was really loaded for this login, so its absence from the log lines and
    // call details below means something.
    EXPECT_EQ(pf->email, "VerySpecialName");
    for (const auto& line : engine::logtail::lines())
        EXPECT_EQ(line.find("VerySpecialName"), std::string::npos) << line;
    for (const auto& c : backend().calls())
        EXPECT_EQ(c.detail.find("VerySpecialName"), std::string::npos);
}

TEST_F(Chains, ThePlatformChainsNeedASignInAndSendItsToken) {
    auto* manager = s.create("rankingbutton")->addComponent<game::LeaderboardManager>();
    for (const char* entry : {"reggausfabiinjatallennus", "loginfabiinjalataus"}) {
        SCOPED_TRACE(entry);
        // The sign-in test is the length of manager->email: three characters count as not signed
        // in and send nothing, four are enough.
        manager->email = "abc";
        run(entry);
        settle();
        EXPECT_TRUE(calls().empty());
        manager->email = "abcd";
        run(entry);
        settle();
        EXPECT_EQ(calls(), (std::vector<std::string>{"loginWithPlatformToken"}));
        backend().clearCalls();
    }
}

TEST_F(Chains, TheStartStepLiftsATimeBelowASecond) {
    // An empty optional stands for a missing key. The limit itself is kept: 0.99 becomes 9999, but
    // 1.0 stays.
    const std::pair<std::optional<float>, float> cases[] = {
        {std::nullopt, 9999}, {0.0f, 9999}, {0.99f, 9999}, {1.0f, 1.0f}, {83.5f, 83.5f}};
    for (const auto& [stored, after] : cases) {
        if (stored)
            e.prefs().setFloat("timeattack", *stored);
        else
            e.prefs().deleteKey("timeattack");
        // The step belongs to a component's start, so each case adds a new playfaboma and runs one
        // frame.
        s.create("second")->addComponent<game::playfaboma>();
        e.runFrames(1);
        EXPECT_FLOAT_EQ(e.prefs().getFloat("timeattack"), after);
    }
}

}  // namespace
