// Platform sign-in: the first success takes over the player name once, the social sign-in keeps
// the platform identity, and the embedded platform's profile outlives a save wipe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/signin/LeaderboardManager.h"
#include "game/online/signin/googleauth.h"
#include "services/hub/Services.h"
#include "services/platform/EmbeddedPlatform.h"
#include "tests/game/asset_engine.h"

namespace {

namespace fs = std::filesystem;

// Every test works on one temporary directory that holds the platform profile and is handed to the
// engine as its save. The engine can be destroyed and rebuilt on it within a test, which is how
// the tests see what survives a restart.
struct SignIn : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's directory.
    // Tests of one process share the path, so the destructor has to remove it.
    fs::path save = fs::temp_directory_path() / ("signin_test_" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> e;

    // No engine is built here: a test picks the platform mode first. Until startGame() has run,
    // `e` is null and the helpers below that go through it must not be called.
    SignIn() {
        engine::logtail::setQuiet(true);
        fs::create_directories(save);
        writeProfile();
    }
    // A profile that has not accepted the platform's prompt yet.
    void writeProfile() {
        // Opening the stream truncates the file, so a second call sets an accepted profile back to
        // unaccepted. The stream is a temporary and closes at the end of the statement, before an
        // engine can read the file.
        std::ofstream(save / "platform_profile.json")
            << R"({"userName": "Rider", "userId": "g123", "secret": ")" << std::string(32, 'a')
            << R"(", "accepted": false})";
    }
    ~SignIn() override {
        // The engine goes before its directory, so nothing it may still write on the way down is
        // left behind.
        e.reset();
        fs::remove_all(save);
        engine::logtail::setQuiet(false);
    }
    // A start of the game with the platform in this mode.
    void startGame(const std::string& mode) {
        // Assigning the new engine alone would construct it while the old one still lived, both on
        // the same save directory. The reset makes it a true restart.
        e.reset();
        e = std::make_unique<engine::Engine>(game_test::assetConfig(save));
        services::Settings s;
        s.set("platform.prompt", mode);
        // The mode has to be set before a test creates its sign-in object, which meets the
        // platform in its first frames.
        services::Services::of(*e).configure(s);
    }
    engine::Text* nameLabel() {
        // The label is not handed to the sign-in object, yet the first test sees its text change.
        // It therefore has to exist before signInObject() runs its frames.
        return e->scene().create("nametext")->addComponent<engine::Text>();
    }
    game::googleauth* signInObject() {
        auto* g = e->scene().create("signin")->addComponent<game::googleauth>();
        // These frames let the component start and an immediate answer arrive. In "prompt" mode
        // the sign-in is still waiting after them.
        e->runFrames(3);
        return g;
    }
    services::EmbeddedPlatform& platform() {
        // The platform belongs to the current engine's services, so the tests ask again each time
        // rather than keep a reference across startGame().
        return *services::Services::of(*e).embeddedPlatform();
    }
};

TEST_F(SignIn, FirstSuccessTakesOverTheNameOnceAndNeverAgain) {
    startGame("accept");
    auto* label = nameLabel();
    auto* g = signInObject();
    EXPECT_EQ(g->Status, "Authenticated. Hello, Rider (g123)");
    EXPECT_EQ(g->standby, 0);
    // The takeover leaves this mark beside the name; it is what separates a first success from a
    // later one.
    EXPECT_EQ(e->prefs().getInt("ekakerta"), 1);
    EXPECT_EQ(e->prefs().getString("myname"), "Rider");
    EXPECT_EQ(label->text, "Rider");

    // This is a name the player chose after the takeover. It is committed because the next line
    // but one destroys the engine, and the same successful sign-in must then leave it alone.
    e->prefs().setString("myname", "Typed Name");
    e->prefs().commit();
    startGame("accept");
    auto* again = signInObject();
    EXPECT_EQ(again->Status, "Authenticated. Hello, Rider (g123)");
    EXPECT_EQ(e->prefs().getString("myname"), "Typed Name");
}

TEST_F(SignIn, CancelledFirstSignInTakesOverOnTheNextStartThatSucceeds) {
    startGame("prompt");
    nameLabel();
    auto* g = signInObject();
    ASSERT_TRUE(platform().promptShown());
    EXPECT_EQ(g->standby, 1);
    platform().answerPrompt(false);
    e->runFrames(2);
    EXPECT_EQ(g->Status, "*** Failed to authenticate with Canceled");
    // Neither key may be written on a cancel. Were the mark set here, the success at the end of
    // this test would count as a later one and the name would not be taken over.
    EXPECT_FALSE(e->prefs().hasKey("ekakerta"));
    EXPECT_FALSE(e->prefs().hasKey("myname"));

    startGame("error");
    EXPECT_EQ(signInObject()->Status, "*** Failed to authenticate with InternalError");

    startGame("prompt");
    auto* next = signInObject();
    // Accepting is also remembered in the profile, which is why the last start of this test, again
    // in "prompt" mode, shows nothing to answer.
    platform().answerPrompt(true);
    e->runFrames(2);
    EXPECT_EQ(next->Status, "Authenticated. Hello, Rider (g123)");
    EXPECT_EQ(e->prefs().getString("myname"), "Rider");
    // Accepted once: later starts sign in without a prompt, and no label is needed.
    startGame("prompt");
    signInObject();
    EXPECT_FALSE(platform().promptShown());
    EXPECT_TRUE(platform().authenticated());
}

TEST_F(SignIn, SocialSignInKeepsTheIdentityAndLeavesThePlayerName) {
    startGame("accept");
    // With the mark already set, the googleauth sign-in below leaves the name alone, so a changed
    // name could only come from the social sign-in.
    e->prefs().setInt("ekakerta", 1);
    e->prefs().setString("myname", "Zireze77");
    signInObject();  // googleauth makes the platform the social interface
    auto* rb = e->scene().create("rankingbutton")->addComponent<game::LeaderboardManager>();
    // Before the sign-in the text is shorter than 4 characters; afterwards it is the 9 characters
    // of "Rider" followed by "g123".
    EXPECT_LT(rb->email.size(), 4u);
    // Cleared after the googleauth sign-in, so the log checks below judge only what the social
    // sign-in writes: its success, but neither the id nor the name.
    engine::logtail::clear();
    rb->kirjaaennenostoo();
    e->runFrames(2);
    EXPECT_EQ(rb->email, "Riderg123");
    EXPECT_EQ(rb->myname, "Rider");
    EXPECT_EQ(e->prefs().getString("myname"), "Zireze77");
    EXPECT_TRUE(engine::logtail::contains("Authentication successful"));
    EXPECT_FALSE(engine::logtail::contains("g123"));
    EXPECT_FALSE(engine::logtail::contains("Rider"));
    // The cloud save's token verifies to the platform id, not to the typed-able text.
    EXPECT_FALSE(platform().token().empty());
    EXPECT_EQ(platform().token().find("Riderg123"), std::string::npos);
}

TEST_F(SignIn, FailedSocialSignInOnlyLogs) {
    startGame("cancel");
    auto* rb = e->scene().create("rankingbutton")->addComponent<game::LeaderboardManager>();
    engine::logtail::clear();
    rb->kirjaaennenostoo();
    e->runFrames(2);
    EXPECT_TRUE(engine::logtail::contains("Authentication failed"));
    // A failure must leave the marker for no identity, not a half-built text, in the field.
    EXPECT_EQ(rb->email, game::LeaderboardManager::kNoIdentity);
}

TEST_F(SignIn, TheProfileOutlivesASaveWipeAndIsMadeUpWhenMissing) {
    startGame("accept");
    signInObject();
    // The wipe empties the prefs, while the profile is a file of its own. Had it gone too, the
    // next start would show a made-up name in place of "Rider".
    e->prefs().deleteAll();
    e->prefs().commit();
    startGame("accept");
    signInObject();
    EXPECT_EQ(platform().localUser().userName, "Rider");

    fs::remove(save / "platform_profile.json");
    startGame("accept");
    signInObject();
    std::string made = platform().localUser().userName;
    EXPECT_FALSE(made.empty());
    EXPECT_NE(made, "Rider");
    // USER may be unset, and a null pointer must not reach the string comparison. Where it is set,
    // the made-up name must not give away the account name.
    if (const char* user = std::getenv("USER")) {
        EXPECT_NE(made, user);
    }
    // The profile holds a secret, so the file the platform creates itself must not be readable by
    // other users. The mask leaves just that one bit to compare.
    EXPECT_EQ(fs::status(save / "platform_profile.json").permissions() & fs::perms::others_read,
              fs::perms::none);
    // The made-up user has to be stored, not invented per start, so another start must bring the
    // same name back.
    startGame("accept");
    signInObject();
    EXPECT_EQ(platform().localUser().userName, made);
}

}  // namespace

namespace {

TEST_F(SignIn, TheGarageSignsInAndItsButtonsSayWhatTheyDo) {
    startGame("accept");
    e->loadSceneNow(0);
    e->runFrames(5);
    auto signin = e->scene().find("signin");
    ASSERT_TRUE(signin);
    auto* g = signin->getComponent<game::googleauth>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Status, "Authenticated. Hello, Rider (g123)");
    EXPECT_EQ(e->prefs().getString("myname"), "Rider");

    auto button = [&](const char* name) -> engine::GameObject& {
        auto o = e->scene().find(std::string("Canvas/") + name);
        EXPECT_TRUE(o) << name;
        return *o;
    };
    // The caption is a Text on the button's first child, not on the button object itself.
    auto label = [&](const char* name) {
        return engine::need(button(name).children().at(0)->getComponent<engine::Text>()).text;
    };
    EXPECT_EQ(label("rankingbutton"), "Cloud sign-in");
    EXPECT_EQ(label("platformboards"), "Platform boards");
    auto* manager = button("rankingbutton").getComponent<game::LeaderboardManager>();
    ASSERT_NE(manager, nullptr);
    engine::need(button("rankingbutton").getComponent<engine::Button>()).click();
    e->runFrames(2);
    EXPECT_EQ(manager->email, "Riderg123");
    engine::logtail::clear();
    // No frames run between this click and the check: the button writes its line during the click.
    engine::need(button("platformboards").getComponent<engine::Button>()).click();
    EXPECT_TRUE(engine::logtail::contains("leaderboard screen cannot be shown offline"));
}

}  // namespace

namespace {

// The embedded platform's prompt in the garage: up while a sign-in waits, naming the profile,
// with labelled answers; each answer (and the close) takes it down and answers the sign-in.
TEST_F(SignIn, TheGaragePromptShowsWhileASignInWaitsAndEachAnswerClosesIt) {
    // `signedIn` is the expected state of the platform and also tells whether the takeover mark
    // may exist afterwards.
    struct Case {
        const char* button;
        const char* caption;
        bool signedIn;
    };
    const Case cases[] = {{"platformpromptaccept", "Sign in", true},
                          {"platformpromptcancel", "Not now", false},
                          {"platformpromptclose", "Close", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The first case accepts the profile, which would keep the prompt away in the next two.
        // The engine is destroyed before the profile is rewritten, so it cannot touch the fresh
        // file.
        e.reset();
        writeProfile();
        startGame("prompt");
        // The accepted case leaves "ekakerta" behind, and the two refusing cases expect it to be
        // absent. It has to go before the scene loads and signs in.
        e->prefs().deleteAll();
        e->loadSceneNow(0);
        e->runFrames(5);
        ASSERT_TRUE(platform().promptShown());
        auto panel = e->scene().find("platformpromptpanel");
        ASSERT_TRUE(panel) << "on screen while the platform waits";
        auto question = e->scene().find("platformpromptquestion");
        ASSERT_TRUE(question);
        ASSERT_NE(question->getComponent<engine::Text>(), nullptr);
        EXPECT_EQ(question->getComponent<engine::Text>()->text,
                  "Sign in to the games platform as Rider?");
        auto b = e->scene().find(c.button);
        ASSERT_TRUE(b);
        bool labelled = false;
        for (auto* child : b->children())
            if (auto* t = child->getComponent<engine::Text>()) labelled |= t->text == c.caption;
        EXPECT_TRUE(labelled) << c.caption;
        engine::need(b->getComponent<engine::Button>()).click();
        e->runFrames(3);
        EXPECT_FALSE(platform().promptShown());
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(platform().authenticated(), c.signedIn);
        // The wait has to end for a refusal and for a close as well, not only for an acceptance.
        EXPECT_EQ(e->scene().find("signin")->getComponent<game::googleauth>()->standby, 0);
        EXPECT_EQ(e->prefs().hasKey("ekakerta"), c.signedIn);
    }
    // Without a waiting sign-in (accepted before) the panel never comes up.
    startGame("accept");
    e->loadSceneNow(0);
    e->runFrames(5);
    auto holder = e->scene().find("platformprompt");
    ASSERT_TRUE(holder);
    // The panel is reached as the first child of its holder, so the check does not depend on
    // find() returning inactive objects.
    EXPECT_EQ(holder->child(0)->name(), "platformpromptpanel");
    EXPECT_FALSE(holder->child(0)->activeSelf());
}

}  // namespace
