// Statistics posts: the whole values each record posts, read when the post runs, the limits of
// the 32-bit range, records that fail their test, and values that are no number.
#include <cmath>
#include <limits>
#include <optional>

#include "tests/game/online/backend/backend_fixture.h"

namespace {

using backend_test::Backend;

// Checks posts by their effect: newPlayer() makes a player with no values, a test stores a record
// and sends an entry message, and mine() asks the backend what arrived. A post that was held back
// therefore shows as an empty value, whatever the reason.
class Posts : public Backend {
  protected:
    // A new install each time: its first post is the value on the board.
    void newPlayer() {
        // Without the stored secret the next login creates a new player. The calls of that login
        // are cleared afterwards, so calls() starts with those of the test.
        e.prefs().deleteKey("backendsecret");
        pf->loginjasavetastuntti2c();
        settle();
        backend().clearCalls();
    }
    // The player's own value on a board, if it posted one.
    std::optional<int32_t> mine(const std::string& statistic) {
        // Stays empty if no row bears the name "Tester" or if the request fails. The callback
        // writes to this local by reference, so the answer has to arrive within the one frame run
        // before the return.
        std::optional<int32_t> v;
        backend().getLeaderboardAroundPlayer(
            statistic, 1, services::ProfileFields{true, false, false}, engine::Owner(),
            [&](const services::Board& b) {
                for (const auto& row : b.entries)
                    if (row.displayName == std::string("Tester")) v = row.value;
            },
            [](const services::BackendError&) {});
        e.runFrames(1);
        return v;
    }
};

// One row of the table: the record to store, the value of "maa" to store with it, the message that
// starts the post, and the value expected on the statistic, empty if nothing may be posted.
struct FloatPost {
    const char* key;  // "" for the ride's coins
    float value;
    int map;
    const char* entry;
    const char* statistic;
    std::optional<int32_t> posted;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Halves go to the even neighbour: 1.5 and 2.5 both post 2, 3.5 posts 4. Values beyond 32 bits
// stop at the limits. timeattack is rounded to whole seconds and then posted as negative
// thousandths, so 82.5 gives -82000; besttime8 keeps its thousandths, so 1.2345 gives -1234. A
// record of exactly 1 posts nothing. With maa at 12 the time comes from timeattack2 and goes to
// another statistic.
const FloatPost kFloatPosts[] = {
    {"myrecord", 1.0f, 1, "savetaleaderboard2", "wheelie", std::nullopt},
    {"myrecord", 1.5f, 1, "savetaleaderboard2", "wheelie", 2},
    {"myrecord", 2.5f, 1, "savetaleaderboard2", "wheelie", 2},
    {"myrecord", 3.5f, 1, "savetaleaderboard2", "wheelie", 4},
    {"myrecord", 3e9f, 1, "savetaleaderboard555", "wheelie", INT32_MAX},
    {"myrecord", 2.5f, 1, "savetaleaderboard", "vantorix6", 2},
    {"myrecord2", 7.5f, 1, "savetaleaderboard20", "endo", 8},
    {"", 1234.5f, 1, "savetastuntti", "vant7dailyscore", 1234},
    {"", 1235.5f, 1, "savetastuntti", "vant7dailyscore", 1236},
    {"", 3e9f, 1, "savetastuntti", "vant7dailyscore", INT32_MAX},
    {"", -3e9f, 1, "savetastuntti", "vant7dailyscore", INT32_MIN},
    {"", kNaN, 1, "savetastuntti", "vant7dailyscore", std::nullopt},
    {"timeattack", 82.5f, 1, "asavetastuntti", "vant7dailyscore2", -82000},
    {"timeattack", 83.5f, 1, "asavetastuntti", "vant7dailyscore2", -84000},
    {"timeattack", 83.4f, 1, "asavetastuntti", "vant7dailyscore2", -83000},
    {"timeattack2", 82.5f, 12, "asavetastuntti", "vant7dailyscore3", -82000},
    {"timeattack", 3e6f, 1, "asavetastuntti", "vant7dailyscore2", INT32_MIN},
    {"besttime8", 2.0f, 1, "savetaleaderboard2b", "time8", -2000},
    {"besttime8", 1.0f, 1, "savetaleaderboard2b", "time8", std::nullopt},
    {"besttime8", 1.2345f, 1, "savetaleaderboard2b", "time8", -1234},
    {"besttime8", 3e6f, 1, "savetaleaderboard2b", "time8", INT32_MIN},
    {"stuntareacoins", 1.0f, 1, "savetaleaderboard2c1", "stuntareacoins", std::nullopt},
    {"stuntareacoins", 2.5f, 1, "savetaleaderboard2c1", "stuntareacoins", 2},
    {"endlessrecord2a", 40.5f, 1, "savetaleaderboard2cc", "endlessrecord2a", 40},
    {"endlessrecord2apacket", 41.5f, 1, "savetaleaderboard2ccc", "endlessrecord2apacket", 42},
};

TEST_F(Posts, FloatRecordsPostTheirNearestWholeValue) {
    for (const FloatPost& c : kFloatPosts) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.value));
        // A fresh player for each row, so that a value posted by an earlier row cannot pass for
        // this one's.
        newPlayer();
        e.prefs().setInt("maa", c.map);
        if (*c.key)
            e.prefs().setFloat(c.key, c.value);
        else
            bike->roundcoins = c.value;
        engine::logtail::clear();
        pf->obj().sendMessage(c.entry);
        // Long enough for the delayed entries too, such as the endless one that reads its board
        // after four seconds.
        settle(5);
        EXPECT_EQ(mine(c.statistic), c.posted);
        // An empty value alone would look the same as a record below its bound, so the log line
        // must show that the number itself was refused.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(engine::logtail::contains("is not a number, nothing posted"));
        }
        // Stored records outlive the player change, so the key and the coins are reset for the
        // next row.
        if (*c.key) e.prefs().deleteKey(c.key);
        bike->roundcoins = 0;
    }
}

TEST_F(Posts, WholeRecordsPostAsStoredAboveTheirBound) {
    // Each bound is tried from both sides: exp posts from 1 and academylevel from 2. totalexp has
    // no such bound and posts even -5. The key is also the name of the statistic.
    const struct {
        const char* key;
        int value;
        const char* entry;
        std::optional<int32_t> posted;
    } cases[] = {{"exp", 0, "savetaleaderboard2c", std::nullopt},
                 {"exp", 1, "savetaleaderboard2c", 1},
                 {"academylevel", 1, "savetaleaderboard200", std::nullopt},
                 {"academylevel", 2, "savetaleaderboard200", 2},
                 {"totalexp", -5, "savetaleaderboardit", -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        newPlayer();
        e.prefs().setInt(c.key, c.value);
        pf->obj().sendMessage(c.entry);
        settle();
        EXPECT_EQ(mine(c.key), c.posted);
        e.prefs().deleteKey(c.key);
    }
}

TEST_F(Posts, TheValueIsReadWhenThePostRunsNotWhenTheChainBegan) {
    newPlayer();
    bike->roundcoins = 10;
    // The coins go from 10 to 20 after the chain has begun but before its post runs. A value
    // copied at the start would post 10.
    pf->loginjasavetastuntti();
    bike->roundcoins = 20;  // the login and the name update still ahead
    settle();
    EXPECT_EQ(mine("vant7dailyscore"), 20);
}

TEST_F(Posts, WithoutAMopedTheDailyScoreChainEndsBeforeItsPost) {
    newPlayer();
    // The daily score is read from the moped when the post runs. Without one the login and the
    // name update still go out, and neither a post nor a board read follows them.
    s.destroy(s.find("mopo").get());
    settle(0.1);
    pf->loginjasavetastuntti();
    settle();
    EXPECT_EQ(calls(), (std::vector<std::string>{"loginWithCustomId", "updateDisplayName"}));
}

}  // namespace
