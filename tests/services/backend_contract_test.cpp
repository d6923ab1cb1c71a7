// One table of what the game backend promises, run on every backend the game can use.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/completions.h"
#include "engine/core/scene.h"
#include "services/backend/client/EmbeddedBackend.h"
#include "services/backend/client/NetworkBackend.h"
#include "services/backend/server/BackendServer.h"
#include "services/http/CurlHttp.h"
#include "services/backend/common/rules.h"
#include "services/backend/common/seed.h"
#include "tests/services/support/backend_driver.h"
#include "tests/services/support/redis.h"

namespace {

using namespace servicetest;
using services::ProfileFields;
using services::Session;
using services::Visibility;

// The embedded backend and the server are both configured with this key, so a token made with it
// in a test is accepted by whichever backend is under test.
const char* kPlatformKey = "test-platform-key";

// The test parameter picks the backend, and the test bodies then reach it through d(), so one body
// states the same promise for each of them. Setup happens in the constructor; if it stops early,
// driver_ stays null and SetUp() decides between a skip and a failure.
class BackendContract : public ::testing::TestWithParam<std::string> {
  protected:
    BackendContract() : engine_(testEngineConfig()) {
        // Noon in the middle of a month: the small clock steps in the tests, up to 3601 seconds,
        // stay inside the same day and month unless a test sets its own date.
        clock().set(engine::Clock::fromCivil(2027, 3, 10, 12, 0, 0));
        auto& queue = engine_.system<engine::Completions>();
        if (GetParam() == "embedded") {
            services::EmbeddedBackendConfig c;
            c.platformKey = kPlatformKey;
            c.sessionTtlSeconds = 3600;
            backend_ = std::make_unique<services::EmbeddedBackend>(queue, clock(), c);
        } else {
            // Both remaining parameters run the real server; only the exact text "redis cluster"
            // selects the cluster, so "moped-backend" gets the single Redis.
            startServer(GetParam() == "redis cluster");
            if (!server_ || server_->port() <= 0) return;
            services::CurlHttpConfig hc;
            // The server's certificate comes from the same pki() helper, so the client has to be
            // given that CA file before it can verify the HTTPS connection.
            hc.caFile = pki().caFile.string();
            http_ = std::make_unique<services::CurlHttp>(queue, hc);
            backend_ = std::make_unique<services::NetworkBackend>(
                queue, *http_, "https://127.0.0.1:" + std::to_string(server_->port()));
        }
        // Made last, so a non-null driver_ means that every earlier step succeeded.
        driver_ = std::make_unique<BackendDriver>(engine_, *backend_);
    }

    // moped-backend in this process over a Redis of our own, on the test's clock.
    void startServer(bool cluster) {
        services::server::ServerConfig c;
        // Port 0 lets the system choose a free port, so runs side by side do not collide. The
        // chosen port is read from server_->port() when the client's URL is built.
        c.port = 0;
        c.certFile = pki().certFile.string();
        c.keyFile = pki().keyFile.string();
        if (cluster) {
            // Static, so the nodes are started once per test process, on first use, and shared by
            // the later cluster tests.
            static RedisCluster three;
            // Ten of these tests each stand up three nodes at once; on a machine too busy for
            // that the cluster run is skipped (redis_cluster_test still insists on one).
            if (!three.ok()) return;
            // The cluster outlives a single test, so its data is cleared here; otherwise accounts
            // and posts from an earlier test would break checks such as newlyCreated.
            three.flush();
            c.redis = services::server::RedisAddress::parse(three.address());
            c.redisCluster = true;
        } else {
            static RedisProcess single;
            // A failed ASSERT returns from this function only. server_ is then still empty, which
            // is what the constructor checks before it goes on.
            ASSERT_TRUE(single.ok());
            single.cli("FLUSHALL");
            c.redis = services::server::RedisAddress::parse(single.address());
        }
        // The same lifetime as the embedded backend gets above; the expiry test relies on both
        // when it advances the clock by 3601 seconds.
        c.sessionTtlSeconds = 3600;
        c.hmacKey = kPlatformKey;
        c.workers = 4;
        c.seed = services::backend::standardSeed();
        // The lambda outlives this function, so it captures a pointer to the engine's clock by
        // value. The server then sees each advance() a test makes, which keeps expiry and board
        // periods under the test's control.
        engine::Clock* testClock = &clock();
        c.clock = [testClock] { return testClock->utcNow(); };
        // Held in a local until start() succeeds, so server_ never holds a server that failed to
        // start.
        auto server = std::make_unique<services::server::BackendServer>(c);
        std::string why;
        ASSERT_GT(server->start(&why), 0) << why;
        server_ = std::move(server);
    }
    void SetUp() override {
        // The skip has to come before the FAIL below. Skipping or failing in SetUp() keeps the
        // test body from running, so the bodies may use d() without a null check.
        if (!driver_ && GetParam() == "redis cluster")
            GTEST_SKIP() << "the three-node Redis cluster did not come up in time";
        if (!driver_) FAIL() << "no backend to test";
    }
    engine::Clock& clock() { return engine_.system<engine::Clock>(); }
    BackendDriver& d() { return *driver_; }
    // A fresh install: its own secret, logged in.
    std::string install(const std::string& secret) {
        // The login also switches the driver's install session: later posts, names and data calls
        // act as this player until the next login. EXPECT is used because ASSERT cannot return
        // from a function with a result; a failed login gives an empty id.
        auto a = d().login(secret);
        EXPECT_TRUE(a.ok()) << a.message();
        return a.ok() ? a.value->playerId : std::string();
    }
    // Searches only the rows that were fetched, so nullopt means "not in this window", not
    // necessarily "not on the board". The result is the board position, which equals the index in
    // entries only when the fetch started at 0.
    std::optional<int> positionOf(const services::Board& b, const std::string& pid) {
        for (auto& e : b.entries)
            if (e.playerId == pid) return e.position;
        return std::nullopt;
    }

    // Members are destroyed in reverse order, and each is built from ones above it: the driver
    // goes first, and the engine, whose clock and queue the others were given, goes last. Keep
    // this order when adding members.
    engine::Engine engine_;
    std::unique_ptr<services::server::BackendServer> server_;
    std::unique_ptr<services::CurlHttp> http_;
    std::unique_ptr<services::Backend> backend_;
    std::unique_ptr<BackendDriver> driver_;
};

TEST_P(BackendContract, AccountsAreKeyedByTheSecretNotTheName) {
    auto first = d().login("secret-one-aaaaaaaaaaaaaaaaaaaaaa");
    ASSERT_TRUE(first.ok());
    EXPECT_TRUE(first.value->newlyCreated);
    // Board rows carry the player id to other players, so the id must not contain the secret that
    // opens the account.
    EXPECT_EQ(first.value->playerId.find("secret"), std::string::npos);
    auto again = d().login("secret-one-aaaaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(again.value->playerId, first.value->playerId);
    EXPECT_FALSE(again.value->newlyCreated);
    ASSERT_TRUE(d().name("Rider").ok());
    std::string other = install("secret-two-bbbbbbbbbbbbbbbbbbbbbb");
    ASSERT_TRUE(d().name("Rider").ok());
    EXPECT_NE(other, first.value->playerId) << "two installs under one name are two accounts";
    // Passing false asks for an existing account only, so an unknown secret is an error here
    // instead of creating an account as the first login did.
    EXPECT_EQ(d().login("never-seen", false).message(), "account not found");
    EXPECT_EQ(d().login("").message(), "invalid custom id");
    // Left to the end because the driver keeps this title for its later calls. Even a secret with
    // an account is refused under it.
    d().title = "SOMEOTHERGAME";
    EXPECT_EQ(d().login("secret-one-aaaaaaaaaaaaaaaaaaaaaa").message(), "unknown title id");
}

TEST_P(BackendContract, NamesAreDisplayNamesOnlyAndRenamingKeepsTheRecords) {
    std::string me = install("renamer-secret");
    ASSERT_TRUE(d().name("Zireze42").ok());
    ASSERT_TRUE(d().post({{"vantorix6", 240000}}).ok());
    ASSERT_TRUE(d().name("Tuulikki").ok());
    auto b = d().top("vantorix6", 0, 100);
    ASSERT_TRUE(b.ok());
    auto pos = positionOf(*b.value, me);
    ASSERT_TRUE(pos);
    // The position can serve as an index because the board was fetched from 0.
    EXPECT_EQ(b.value->entries[static_cast<size_t>(*pos)].displayName, "Tuulikki");
    EXPECT_EQ(b.value->entries[static_cast<size_t>(*pos)].value, 240000);
    // Refused names: empty, with control characters, 65 characters long, and, from the \xff\xfe
    // entry on, byte sequences that are not well-formed UTF-8.
    for (std::string bad : {std::string(), std::string("tab\there"), std::string("nl\n"),
                            std::string("bell\x07"), std::string(65, 'x'), std::string("\xff\xfe"),
                            std::string("over\xc1\x81long"), std::string("\xe0\x80\xaf"),
                            std::string("\xed\xa0\x80"), std::string("\xf4\x90\x80\x80")})
        EXPECT_EQ(d().name(bad).message(), "invalid name") << bad;
}

TEST_P(BackendContract, RecordsKeepTheBestCountersTheLastAndTiesGoToTheEarlierPost) {
    std::string me = install("aggregate-secret");
    // The second post is lower on all three statistics, which separates the two rules: vantorix6
    // keeps its best, 500, while exp and academylevel take the last values, 300 and 4.
    ASSERT_TRUE(d().post({{"vantorix6", 500}, {"exp", 500}, {"academylevel", 9}}).ok());
    ASSERT_TRUE(d().post({{"vantorix6", 300}, {"exp", 300}, {"academylevel", 4}}).ok());
    // A window of one row around the player is the player's own row. A refused request or an empty
    // board gives -1, which matches none of the expected values.
    auto value = [&](const char* stat) {
        auto b = d().around(stat, 1);
        return b.ok() && !b.value->entries.empty() ? b.value->entries[0].value : -1;
    };
    EXPECT_EQ(value("vantorix6"), 500);
    EXPECT_EQ(value("exp"), 300);
    EXPECT_EQ(value("academylevel"), 4);

    // Two players on one value: the one who got there first is above, also after reposting.
    std::string early = install("tie-early");
    ASSERT_TRUE(d().post({{"wheelie", 7777}}).ok());
    // The clock moves between posts so that the tie has an order in time: early posts at 0 s, late
    // at 120 s, early again at 240 s. If the repost renewed early's time, late would move above
    // it.
    clock().advance(120);
    std::string late = install("tie-late");
    ASSERT_TRUE(d().post({{"wheelie", 7777}}).ok());
    clock().advance(120);
    // install("tie-late") made late the current player, so early has to log in again for the
    // repost to be its own.
    d().login("tie-early");
    ASSERT_TRUE(d().post({{"wheelie", 7777}}).ok());
    auto b = d().top("wheelie", 0, 100);
    ASSERT_TRUE(positionOf(*b.value, early) && positionOf(*b.value, late));
    EXPECT_EQ(*positionOf(*b.value, late), *positionOf(*b.value, early) + 1);
}

TEST_P(BackendContract, TopAndAroundBoards) {
    // A short board: fewer rows than asked, positions from 0 in order.
    auto daily = d().login("board-secret");
    ASSERT_TRUE(daily.ok());
    auto b = d().top("vant7dailyscore", 0, 100);
    ASSERT_TRUE(b.ok());
    ASSERT_FALSE(b.value->entries.empty());
    EXPECT_LT(b.value->entries.size(), 100u);
    for (size_t i = 0; i < b.value->entries.size(); ++i) {
        EXPECT_EQ(b.value->entries[i].position, static_cast<int>(i));
        // The first row has no row above it to compare with. Equal neighbours are allowed, since
        // ties are legal.
        if (i) {
            EXPECT_GE(b.value->entries[i - 1].value, b.value->entries[i].value);
        }
    }
    // From a start position, and past the end: empty.
    auto later = d().top("vantorix6", 100, 100);
    ASSERT_TRUE(later.ok());
    EXPECT_EQ(later.value->entries.front().position, 100);
    EXPECT_TRUE(d().top("vantorix6", 5000, 10).value->entries.empty());
    // Around a player not on the board: empty; on it: centred on the player.
    EXPECT_TRUE(d().around("stuntareacoins", 10).value->entries.empty());
    ASSERT_TRUE(d().post({{"stuntareacoins", 30000}}).ok());
    auto mid = d().around("stuntareacoins", 10);
    // 30000 has to land well inside the seeded rows: a full window needs at least five rows above
    // the player and four below.
    ASSERT_EQ(mid.value->entries.size(), 10u);
    auto centre = std::find_if(mid.value->entries.begin(), mid.value->entries.end(),
                               [&](auto& e) { return e.playerId == daily.value->playerId; });
    ASSERT_NE(centre, mid.value->entries.end());
    // A window of 10 puts the player at index 10 / 2 = 5, with five rows above and four below.
    EXPECT_EQ(centre - mid.value->entries.begin(), 5);
    // At the top of the board the window shifts down.
    ASSERT_TRUE(d().post({{"stuntareacoins", 2000000000}}).ok());
    // A player at position 0 has no five rows above, so the window starts at 0 instead of -5 and
    // the player is its first row.
    auto first = d().around("stuntareacoins", 10);
    EXPECT_EQ(first.value->entries.front().position, 0);
    EXPECT_EQ(first.value->entries.front().playerId, daily.value->playerId);
    // Refused asks.
    EXPECT_EQ(d().top("nosuchboard", 0, 10).message(), "unknown statistic");
    // 100 rows are accepted in the calls above, so 101 is the first count past the limit.
    EXPECT_EQ(d().top("vantorix6", 0, 101).message(), "invalid row count");
    EXPECT_EQ(d().post({{"nosuchboard", 1}}).message(), "unknown statistic");
}

TEST_P(BackendContract, ProfileFieldsOnlyWhenAskedAndLivePlayersHaveNoLocation) {
    std::string me = install("profile-secret");
    ASSERT_TRUE(d().name("Kaarlo").ok());
    ASSERT_TRUE(d().post({{"wheelie", 2400}}).ok());
    auto plain = d().top("wheelie", 0, 100);
    auto rich = d().top("wheelie", 0, 100, ProfileFields::all());
    ASSERT_TRUE(plain.ok() && rich.ok());
    int located = 0, unnamed = 0;
    for (auto& e : plain.value->entries) {
        EXPECT_FALSE(e.lastLogin);
        EXPECT_TRUE(e.locations.empty());
    }
    for (auto& e : rich.value->entries) {
        located += !e.locations.empty();
        unnamed += !e.displayName;
        if (e.playerId == me) {
            EXPECT_TRUE(e.lastLogin);
            EXPECT_TRUE(e.locations.empty());
            EXPECT_EQ(e.displayName, "Kaarlo");
        }
    }
    // The live player has no location, so the located rows come from the seed, as do the unnamed
    // ones counted next.
    EXPECT_GT(located, 50);
    EXPECT_GT(unnamed, 0);
    auto p = d().profile(me, ProfileFields::all());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.value->displayName, "Kaarlo");
    // The name is set, yet an empty field set must leave it out: a field is returned only when
    // asked for.
    EXPECT_FALSE(d().profile(me, {}).value->displayName);
    EXPECT_EQ(d().profile("0000nobody0000", {}).message(), "player not found");
}

TEST_P(BackendContract, AnotherPlayersDataShowsOnlyItsPublicEntries) {
    std::string other = install("data-owner");
    ASSERT_TRUE(d().putData(Session::Install, {{"myrecord", "40"}, {"mopo", "5"}},
                            Visibility::Public).ok());
    // A second put adds to the stored entries instead of replacing them, which is why the owner
    // sees 2 + 1 = 3 below.
    ASSERT_TRUE(d().putData(Session::Install, {{"coins", "999"}}, Visibility::Private).ok());
    auto own = d().data(Session::Install, "");
    // There are two levels of optional: the outer one is whether an answer came, the inner one
    // whether the player has stored any data. An empty player id asks for the caller's own data.
    ASSERT_TRUE(own.ok() && own.value->has_value());
    EXPECT_EQ((**own.value).size(), 3u);
    install("data-reader");
    auto seen = d().data(Session::Install, other);
    ASSERT_TRUE(seen.ok() && seen.value->has_value());
    EXPECT_EQ(**seen.value, (std::map<std::string, std::string>{{"mopo", "5"}, {"myrecord", "40"}}));
    // The session now belongs to data-reader, which has stored nothing. That is a successful
    // answer with no value, not an error.
    auto empty = d().data(Session::Install, "");
    ASSERT_TRUE(empty.ok());
    EXPECT_FALSE(empty.value->has_value());
}

TEST_P(BackendContract, NothingWithoutASessionAndSessionsExpire) {
    EXPECT_EQ(d().post({{"vantorix6", 5}}).message(), "no session");
    EXPECT_EQ(d().top("vantorix6", 0, 10).message(), "no session");
    EXPECT_EQ(d().name("Rider").message(), "no session");
    EXPECT_EQ(d().data(Session::Cloud, "").message(), "no session");
    install("expiring-secret");
    EXPECT_TRUE(d().post({{"vantorix6", 5}}).ok());
    // One second past the 3600-second lifetime given to both kinds of backend.
    clock().advance(3601);
    EXPECT_EQ(d().post({{"vantorix6", 5}}).message(), "no session");
}

TEST_P(BackendContract, CloudSaveUsesItsOwnSessionKeyedByTheVerifiedToken) {
    using services::backend::makePlatformToken;
    // Token expiry is counted from the test's clock, the same one the backend reads, so real time
    // plays no part.
    double now = clock().utcNow();
    std::string me = install("board-player");
    auto cloud = d().loginPlatform(makePlatformToken("Riderg123", now + 600, kPlatformKey));
    ASSERT_TRUE(cloud.ok()) << cloud.message();
    EXPECT_NE(cloud.value->playerId, me);
    ASSERT_TRUE(d().putData(Session::Cloud, {{"coins", "1500"}}, Visibility::Private).ok());
    // A board post after the cloud save still lands on the install's account.
    ASSERT_TRUE(d().post({{"vantorix6", 123456}}).ok());
    auto b = d().around("vantorix6", 1);
    ASSERT_EQ(b.value->entries.size(), 1u);
    EXPECT_EQ(b.value->entries[0].playerId, me);
    // The coins were stored under the cloud account, so the install's account must still have no
    // data.
    EXPECT_FALSE(d().data(Session::Install, "").value->has_value());
    auto coins = d().data(Session::Cloud, "");
    EXPECT_EQ((**coins.value).at("coins"), "1500");
    // The same platform account again, and the tokens that are refused.
    EXPECT_EQ(d().loginPlatform(makePlatformToken("Riderg123", now + 600, kPlatformKey))
                  .value->playerId,
              cloud.value->playerId);
    std::string good = makePlatformToken("Riderg123", now + 600, kPlatformKey);
    std::string forged = good;
    // Changes five characters of a valid token without using the key, so its contents no longer
    // match what the key vouched for.
    forged.replace(3, 5, "Mallo");
    // In order: altered after it was made, made with another key, expired a second ago, a bare
    // account name with no proof, and empty.
    const std::string refused[] = {
        forged,
        makePlatformToken("Riderg123", now + 600, "someone-elses-key"),
        makePlatformToken("Riderg123", now - 1, kPlatformKey),
        "Riderg123", "",
    };
    for (const std::string& t : refused)
        EXPECT_EQ(d().loginPlatform(t).message(), "invalid platform token") << t;
    // Made with the right key and still valid for 30 seconds, so after the step of 31 seconds
    // expiry is the only reason left to refuse it.
    std::string soon = makePlatformToken("Riderg123", now + 30, kPlatformKey);
    clock().advance(31);
    EXPECT_EQ(d().loginPlatform(soon).message(), "invalid platform token");
}

TEST_P(BackendContract, DailyAndMonthlyBoardsStartOverWithTheirSeedRows) {
    // One minute before midnight on the last day of March, so the single step of 120 seconds below
    // lands on 1 April at 00:01 and ends the daily and the monthly period together.
    clock().set(engine::Clock::fromCivil(2027, 3, 31, 23, 59, 0));
    std::string me = install("period-secret");
    // The monthly post is negative on purpose of the check below: -1000 must still rank first
    // there, so negative values have to be stored and sorted like others.
    ASSERT_TRUE(d().post({{"vant7dailyscore", 1999999}, {"vant7dailyscore2", -1000}}).ok());
    auto today = d().top("vant7dailyscore", 0, 100);
    auto month = d().top("vant7dailyscore2", 0, 100);
    EXPECT_EQ(today.value->entries[0].playerId, me);
    EXPECT_EQ(month.value->entries[0].playerId, me);
    // The player holds one row, and the rest are seed rows. The new day must start with exactly
    // that many.
    size_t seeds = today.value->entries.size() - 1;
    clock().advance(120);  // past midnight, into April
    d().login("period-secret");
    auto tomorrow = d().top("vant7dailyscore", 0, 100);
    auto april = d().top("vant7dailyscore2", 0, 100);
    // The version counts periods, so crossing one boundary raises it by exactly one.
    EXPECT_EQ(tomorrow.value->version, today.value->version + 1);
    EXPECT_EQ(april.value->version, month.value->version + 1);
    EXPECT_FALSE(positionOf(*tomorrow.value, me));
    EXPECT_FALSE(positionOf(*april.value, me));
    EXPECT_EQ(tomorrow.value->entries.size(), seeds);
    // The all-time board does not start over.
    EXPECT_EQ(d().top("vantorix6", 0, 10).value->version, 0);
}

TEST_P(BackendContract, AnAnswerForAComponentGoneWithTheSceneIsDropped) {
    install("scene-secret");
    auto* asker = engine_.scene().create("playfab")->addComponent<engine::Component>();
    int callbacks = 0;
    // The owner ties both callbacks to the component. Either one would raise the count, so zero
    // means that neither a result nor an error was delivered.
    backend_->getLeaderboard("vantorix6", 0, 10, {}, engine::Owner::of(asker),
                             [&](const services::Board&) { ++callbacks; },
                             [&](const services::BackendError&) { ++callbacks; });
    // No frame runs between the request and this load, so the component is gone before the engine
    // can hand over the answer.
    engine_.loadSceneNow(0);
    // The condition is never true, so this runs for the full 300 ms and gives a late answer time
    // to arrive.
    runUntil(engine_, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(callbacks, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendContract,
                         ::testing::Values("embedded", "moped-backend", "redis cluster"),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "redis cluster" becomes "redis_cluster". GetParam() still
                             // returns the original text, which the fixture compares.
                             std::string n = info.param;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(BackendSeed, FillsEveryBoardAsTheGameExpects) {
    using namespace services::backend;
    const Seed& s = standardSeed();
    auto rows = [&](const char* stat) {
        return std::count_if(s.rows.begin(), s.rows.end(),
                             [&](const SeedRow& r) { return r.statistic == stat; });
    };
    EXPECT_GE(rows("vantorix6"), 100);
    for (const char* text : {"endlessrecord2a", "endlessrecord2apacket", "vant5traffic", "vant5lava"})
        EXPECT_EQ(rows(text), 50) << text;
    for (const char* stat : {"timeattack", "academylevel", "stuntareacoins", "time8"})
        EXPECT_GT(rows(stat), 0) << stat;
    for (const char* opp : {"vant5stunts", "vant5stunts2"}) {
        EXPECT_EQ(rows(opp), 49);
        for (const SeedRow& r : s.rows) {
            if (r.statistic != opp) continue;
            // The value packs two numbers as decimal digits: the first character is dropped, the
            // next two are mopo and the rest is the score. 10534567 gives "0534567", so mopo 5 and
            // score 34567. A value of three digits or fewer leaves no score, and std::stoi throws.
            std::string t = std::to_string(r.value).substr(1);
            int mopo = std::stoi(t.substr(0, 2)), score = std::stoi(t.substr(2));
            EXPECT_TRUE(mopo >= 0 && mopo <= 27 && score >= 1 && score <= 99998) << r.value;
        }
    }
    std::set<std::string> continents;
    bool finland = false, unnamed = false, noLocation = false, noCode = false;
    for (const SeedPlayer& p : s.players) {
        if (p.hasLocation && !p.continent.empty()) continents.insert(p.continent);
        finland |= p.hasLocation && p.country == "FI";
        unnamed |= !p.name;
        noLocation |= !p.hasLocation;
        // Having a location does not promise its codes: a player may have one with the continent
        // or country empty, and the seed must include such a case.
        noCode |= p.hasLocation && (p.continent.empty() || p.country.empty());
    }
    EXPECT_EQ(continents.size(), 7u);
    EXPECT_TRUE(finland && unnamed && noLocation && noCode);
    // The file form moped-backend loads gives the same seed back.
    Seed back = seedFromJson(seedToJson(s));
    EXPECT_EQ(back.players.size(), s.players.size());
    EXPECT_EQ(back.rows.size(), s.rows.size());
}

}  // namespace
