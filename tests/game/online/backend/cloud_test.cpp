// The cloud save and restore of coins on the platform account, and the public player data with
// the player card that a board row opens.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/core/random.h"
#include "game/online/backend/rankbuttoniaa.h"
#include "services/backend/client/Identity.h"
#include "services/platform/EmbeddedPlatform.h"
#include "tests/game/asset_engine.h"
#include "tests/game/online/backend/backend_fixture.h"

namespace {

namespace fs = std::filesystem;

// The bare backend scene on a save folder of its own, whose platform profile signs in.
class Cloud : public ::testing::Test {
  protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path save = fs::temp_directory_path() / ("cloud_test_" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> e;
    game::playfaboma* pf = nullptr;
    game::LeaderboardManager* manager = nullptr;

    Cloud() {
        engine::logtail::setQuiet(true);
        fs::create_directories(save);
        // The profile has to be on disk before the engine is built on this folder. It is already
        // accepted, so signIn() needs no answer to a prompt.
        std::ofstream(save / "platform_profile.json")
            << R"({"userName": "Rider", "userId": "g123", "secret": ")" << std::string(32, 'a')
            << R"(", "accepted": true})";
        e = std::make_unique<engine::Engine>(game_test::assetConfig(save));
        auto& s = e->scene();
        s.create("Canvas");
        pf = s.create("playfab")->addComponent<game::playfaboma>();
        manager = s.create("rankingbutton")->addComponent<game::LeaderboardManager>();
        e->prefs().setString("myname", "Tester");
        e->prefs().setInt("newplayergarages", 1);  // a returning player's garage after a restore
        e->runFrames(1);
    }
    ~Cloud() override {
        // The engine is closed before its folder is deleted. Left to the member's own destruction
        // it would go only after this body, with the folder already gone.
        e.reset();
        fs::remove_all(save);
        engine::logtail::setQuiet(false);
    }
    services::EmbeddedBackend& backend() { return *services::Services::of(*e).embeddedBackend(); }
    // The answer arrives during the frames and lands in manager->email, where four or more
    // characters mean signed in. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void signIn() {
        auto& platform = services::Services::of(*e).platform();
        platform.activate();
        manager->kirjaaennenostoo();
        e->runFrames(3);
        ASSERT_GE(manager->email.size(), 4u);
    }
    void settle() { e->runSeconds(0.3); }
    // The cloud record as the backend holds it, written straight.
    void storeRecord(std::map<std::string, std::string> record) {
        auto& platform = services::Services::of(*e).platform();
        // These calls bypass playfaboma, so the title is set here and does not depend on an entry
        // having run before.
        backend().setTitleId(services::Services::of(*e).settings().text("backend.title"));
        backend().loginWithPlatformToken(platform.token(), engine::Owner(), [](auto&) {},
                                         [](auto&) {});
        // Goes to the cloud session, which the platform login above opens, and not to the
        // install's own account.
        backend().updateUserData(services::Session::Cloud, std::move(record),
                                 services::Visibility::Private, engine::Owner(), [](auto&) {},
                                 [](auto&) {});
        e->runFrames(2);
    }
    // Sets all 32 mopeds and tracks 1 to 11 to unlocked, so that each lock a restore puts back can
    // be seen.
    void lockedAndUnlocked() {
        for (int m = 0; m < 32; ++m) e->prefs().setInt("unlocked" + std::to_string(m), 1);
        for (int t = 1; t < 12; ++t) e->prefs().setInt("unlockedmaa" + std::to_string(t), 1);
    }
};

TEST_F(Cloud, NothingIsSentBeforeASignIn) {
    pf->reggausfabiinjatallennus();
    pf->loginfabiinjalataus();
    settle();
    EXPECT_TRUE(backend().calls().empty());
}

TEST_F(Cloud, SavedCoinsComeBackAndTheFirstMopedsAndTracksLockAgain) {
    signIn();
    e->prefs().setInt("coins", 12345);
    pf->reggausfabiinjatallennus();
    settle();
    EXPECT_TRUE(engine::logtail::contains("Successfully updated user data"));
    // The local balance is changed after the save, so 12345 can only have come from the backend.
    e->prefs().setInt("coins", 5);
    lockedAndUnlocked();
    // A Ref turns empty when its object is destroyed, which makes it possible to check below that
    // the scene was replaced. The raw pf pointer must not be used after that.
    engine::Ref<engine::GameObject> held(&pf->obj());
    pf->loginfabiinjalataus();
    settle();
    EXPECT_EQ(e->prefs().getInt("coins"), 12345);
    // Mopeds 1 to 17 are locked again, while 0 and 18 to 31 keep their 1. For the tracks below, 1
    // to 9 are locked and 10 and 11 are kept.
    for (int m = 0; m < 32; ++m)
        EXPECT_EQ(e->prefs().getInt("unlocked" + std::to_string(m)), m >= 1 && m <= 17 ? 0 : 1) << m;
    for (int t = 1; t < 12; ++t)
        EXPECT_EQ(e->prefs().getInt("unlockedmaa" + std::to_string(t)), t <= 9 ? 0 : 1) << t;
    EXPECT_EQ(e->scene().buildIndex(), 0);
    EXPECT_FALSE(held);  // the garage was loaded in the test scene's place
}

TEST_F(Cloud, RecordsThatRestoreNothingOrZero) {
    signIn();
    // An account that never saved.
    e->prefs().setInt("coins", 5);
    lockedAndUnlocked();
    pf->loginfabiinjalataus();
    settle();
    // With no record at all the restore stops early: neither the coins nor the locks are touched.
    EXPECT_TRUE(engine::logtail::contains("No user data available"));
    EXPECT_EQ(e->prefs().getInt("coins"), 5);
    EXPECT_EQ(e->prefs().getInt("unlocked1"), 1);
    // Texts that are no balance end the restore before any write.
    for (const char* bad : {"12a", "99999999999", "", "-", "1.5"}) {
        SCOPED_TRACE(bad);
        // The texts cover a trailing letter, a number beyond int32, no digits at all, a lone minus
        // and a fraction.
        storeRecord({{"coins", bad}});
        pf->loginfabiinjalataus();
        settle();
        EXPECT_EQ(e->prefs().getInt("coins"), 5);
        EXPECT_EQ(e->prefs().getInt("unlocked1"), 1);
        // Finding the same object shows that the garage was not loaded, and also that pf can be
        // used for the next round.
        EXPECT_EQ(e->scene().find("playfab").get(), &pf->obj());
    }
    // The lowest int is a valid balance. This case comes last because an accepted record loads the
    // garage and destroys pf.
    storeRecord({{"coins", "-2147483648"}});
    pf->loginfabiinjalataus();
    settle();
    EXPECT_EQ(e->prefs().getInt("coins"), INT_MIN);
}

TEST_F(Cloud, ARecordWithoutCoinsSetsNoneAndStillLocks) {
    signIn();
    storeRecord({{"other", "x"}});
    e->prefs().setInt("coins", 5);
    lockedAndUnlocked();
    pf->loginfabiinjalataus();
    settle();
    // A record that exists but has no coins field counts as a balance of 0, unlike an account with
    // no record, which keeps its 5.
    EXPECT_EQ(e->prefs().getInt("coins"), 0);
    EXPECT_EQ(e->prefs().getInt("unlocked17"), 0);
    EXPECT_EQ(e->prefs().getInt("unlocked18"), 1);
}

TEST_F(Cloud, ThePublicRecordShowsMopedAndRecordsButNeverTheCoins) {
    signIn();
    e->prefs().setInt("coins", 999);
    // Puts coins in the cloud account first, so there is a balance that the read at the end could
    // show.
    pf->reggausfabiinjatallennus();
    settle();
    e->prefs().setInt("mopo", 6);
    e->prefs().setFloat("myrecord", 0.3f);
    e->prefs().setFloat("myrecord2", 12.5f);
    // Publishes to the install's account. The record of 0.3 rounds to 0 and goes out as an empty
    // text, and 12.5 goes out as 13.
    pf->aloitatasta();
    settle();
    // The two accounts' ids, as their own logins give them.
    std::string install, cloud;
    backend().loginWithCustomId(services::installSecret(e->prefs()), true, engine::Owner(),
                                [&](const services::LoginResult& r) { install = r.playerId; },
                                [](auto&) {});
    backend().loginWithPlatformToken(services::Services::of(*e).platform().token(),
                                     engine::Owner(),
                                     [&](const services::LoginResult& r) { cloud = r.playerId; },
                                     [](auto&) {});
    e->runFrames(2);
    // Another player reads both.
    backend().loginWithCustomId("another-install-secret-0000000000", true, engine::Owner(),
                                [](auto&) {}, [](auto&) {});
    // The install session now belongs to a third player, so the reads below are made by someone
    // who owns neither record.
    e->runFrames(2);
    services::UserData seenInstall, seenCloud;
    backend().getUserData(services::Session::Install, install, engine::Owner(),
                          [&](const services::UserData& d) { seenInstall = d; }, [](auto&) {});
    backend().getUserData(services::Session::Install, cloud, engine::Owner(),
                          [&](const services::UserData& d) { seenCloud = d; }, [](auto&) {});
    e->runFrames(2);
    ASSERT_TRUE(seenInstall);
    EXPECT_EQ(*seenInstall, (std::map<std::string, std::string>{
                                {"mopo", "6"}, {"myrecord", ""}, {"myrecord2", "13"}}));
    // Holds both when no record is returned and when one is returned without coins.
    EXPECT_FALSE(seenCloud && seenCloud->count("coins"));
}

TEST_F(Cloud, WriteAndReadErrorsLeaveTheStoreAlone) {
    signIn();
    e->prefs().setInt("coins", 5);
    backend().faults().failCall = "updateUserData";
    engine::logtail::clear();
    // Each error gives its fixed line and then the error's own text.
    auto lineAfter = [](const std::string& fixed) {
        const auto& lines = engine::logtail::lines();
        // Stops one short of the end, so there is always a following line to return. The first
        // match counts, which is why the log is cleared before the errors are provoked.
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].find(fixed) != std::string::npos) return lines[i + 1];
        return std::string("<no line after ") + fixed + ">";
    };
    pf->reggausfabiinjatallennus();
    settle();
    // The second line must name the failed call, which shows that the error's own text is logged
    // and not just the fixed line.
    EXPECT_NE(lineAfter("Got error setting user data").find("updateUserData"), std::string::npos)
        << lineAfter("Got error setting user data");
    // Replaces the earlier fault, so the restore gets through its login and fails only at the
    // read.
    backend().faults().failCall = "getUserData";
    pf->loginfabiinjalataus();
    settle();
    EXPECT_NE(lineAfter("Got error retrieving user data:").find("injected failure"), std::string::npos)
        << lineAfter("Got error retrieving user data:");
    EXPECT_EQ(e->prefs().getInt("coins"), 5);
    EXPECT_EQ(e->scene().find("playfab").get(), &pf->obj()) << "no garage reload";
}

}  // namespace
