// The player card a board row opens: the row player's public moped and records, the first
// picture for a moped the list does not hold, and what an empty record or an error shows.
#include "engine/core/random.h"
#include "game/online/backend/rankbuttoniaa.h"
#include "services/backend/client/Identity.h"
#include "tests/game/online/backend/backend_fixture.h"

namespace {

using backend_test::Backend;

// Opens the player card from a board row and reads back what it shows. A test makes a player with
// player(), which stores records in the preferences, logs in as a new install and returns the
// public id; open() then clicks a row with that id, and shown() and picture() read the card's
// objects. The playfaboma component keeps the last card's values between opens, and several tests
// rely on that to tell a kept value from a new one.
class Card : public Backend {
  protected:
    Card() {
        // Each sprite is named after its index, so a test can tell from the name which of the 32
        // entries was chosen.
        for (int m = 0; m < 32; ++m) pf->mopokuvat.push_back({"pic" + std::to_string(m)});
        engine::GameObject* card = s.create("playerstats", canvas);
        card->setLocalPosition({9990, 0, 0});
        // The texts start as "old", so an expected empty text proves that the card wrote it.
        for (const char* t : {"otherplayername", "otherplayerwheelie", "otherplayerendo"})
            s.create(t, card)->addComponent<engine::Text>()->text = "old";
        s.create("otherplayermoped", card)->addComponent<engine::Image>();
    }
    // A player of its own install that published this data; its public id.
    std::string player(int mopo, float wheelie, float endo, bool publish = true) {
        // Without the stored secret the next login makes a new one, so each call gives a different
        // player although the preferences store is the same.
        e.prefs().deleteKey("backendsecret");
        e.prefs().setInt("mopo", mopo);
        e.prefs().setFloat("myrecord", wheelie);
        e.prefs().setFloat("myrecord2", endo);
        // aloitatasta logs in and writes the public data; the other entry only logs in, which
        // leaves an account without data.
        if (publish) pf->aloitatasta();
        else pf->loginjasavetastuntti2c();
        settle();
        std::string id;
        // Logging in again with the same secret gives the same account, and this is how its public
        // id is learned. The callback writes to the local id by reference, so the frames below
        // must deliver the answer before the method returns.
        backend().loginWithCustomId(services::installSecret(e.prefs()), true, engine::Owner(),
                                    [&](const services::LoginResult& r) { id = r.playerId; },
                                    [](auto&) {});
        e.runFrames(2);
        return id;
    }
    void open(const std::string& id) {
        auto* row = s.create("row")->addComponent<game::rankbuttoniaa>();
        row->myid = id;
        row->myname = "Shown Name";
        row->clickmee();
        settle();
    }
    std::string shown(const char* what) { return textOf(what); }
    std::string picture() {
        return s.find("otherplayermoped")->getComponent<engine::Image>()->sprite.name;
    }
};

TEST_F(Card, ShowsTheRowPlayersMopedAndRecords) {
    const std::string a = player(5, 40, 7);
    open(a);
    EXPECT_EQ(picture(), "pic5");
    EXPECT_EQ(shown("otherplayerwheelie"), "40");
    EXPECT_EQ(shown("otherplayerendo"), "7");
    // The row's name goes to pf->playername, while the card's own name text is blanked.
    EXPECT_EQ(shown("otherplayername"), "");
    EXPECT_EQ(s.find("playerstats")->localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(pf->playername, "Shown Name");
    EXPECT_EQ(pf->playeridtolook, a);
}

TEST_F(Card, RecordsPublishAsWholeNumbersAndNothingBelowAHalf) {
    // 0.3 rounds to 0 and is published as an empty text, which blanks the field; 12.5 goes up to
    // 13, not to the even 12.
    open(player(3, 0.3f, 12.5f));
    EXPECT_EQ(shown("otherplayerwheelie"), "");
    EXPECT_EQ(shown("otherplayerendo"), "13");
    open(player(3, 2.5f, 2.4f));
    EXPECT_EQ(shown("otherplayerwheelie"), "3");
    EXPECT_EQ(shown("otherplayerendo"), "2");
}

TEST_F(Card, AFieldTheRecordLacksKeepsTheCardBefore) {
    const std::string a = player(5, 40, 7);
    // Opening A first leaves 40 and 7 behind, the values that B's card must still show.
    open(a);
    // B published only its moped.
    player(2, 0, 0, false);
    // Written straight to the backend, because aloitatasta would also send both records. A missing
    // field keeps the old text, unlike an empty one, which clears it.
    backend().updateUserData(services::Session::Install, {{"mopo", "2"}},
                             services::Visibility::Public, engine::Owner(), [](auto&) {},
                             [](auto&) {});
    e.runFrames(2);
    std::string b;
    backend().loginWithCustomId(services::installSecret(e.prefs()), true, engine::Owner(),
                                [&](const services::LoginResult& r) { b = r.playerId; },
                                [](auto&) {});
    e.runFrames(2);
    open(b);
    EXPECT_EQ(picture(), "pic2");
    EXPECT_EQ(shown("otherplayerwheelie"), "40");
    EXPECT_EQ(shown("otherplayerendo"), "7");
}

TEST_F(Card, MopedTextsThatAreNoListIndexShowTheFirstPicture) {
    for (const char* mopo : {"533", "-1", "40", "abc", "31"}) {
        SCOPED_TRACE(mopo);
        // Only 0 to 31 are indexes into the 32 pictures, so 31 is the last one accepted. Setting
        // the field and calling showCard leaves the backend out of it.
        pf->playermopoinuse = mopo;
        pf->showCard();
        EXPECT_EQ(picture(), std::string(mopo) == "31" ? "pic31" : "pic0");
    }
}

TEST_F(Card, APlayerWithoutDataShowsZerosAndADrawnPicture) {
    const std::string none = player(4, 9, 9, false);
    // The picture for a player without data is drawn at random; queueing 11 fixes the draw, so
    // pic11 can be expected although playermopoinuse ends as "0".
    e.random().queue(11);
    open(none);
    EXPECT_EQ(shown("otherplayerwheelie"), "0");
    EXPECT_EQ(shown("otherplayerendo"), "0");
    EXPECT_EQ(picture(), "pic11");
    EXPECT_EQ(pf->playerfastest, "-");
    EXPECT_EQ(pf->playermopoinuse, "0");
}

TEST_F(Card, AnErrorShowsTheCardBeforeWithTheFirstPicture) {
    open(player(5, 40, 7));
    // Set only after the first card has opened, so the second read alone fails. The records stay
    // from before, but the picture falls back to pic0 and not to the earlier pic5.
    backend().faults().failCall = "getUserData";
    open("someone");
    EXPECT_EQ(shown("otherplayerwheelie"), "40");
    EXPECT_EQ(shown("otherplayerendo"), "7");
    EXPECT_EQ(picture(), "pic0");
}

}  // namespace
