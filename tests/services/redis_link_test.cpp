// The link that every worker thread of a server process sends its Redis batches down at once:
// each batch gets its own answers, whatever the others send meanwhile; a connection killed
// under it is made again; an answer later than the time-out fails the batches waiting on it
// instead of hanging them, and the link works again after.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "services/backend/server/Redis.h"
#include "services/backend/server/RedisLink.h"
#include "tests/services/support/redis.h"

namespace {

using services::server::Redis;
using services::server::RedisAddress;

int normalClients(const servicetest::RedisProcess& redis) {
    const std::string list = redis.cli("CLIENT LIST TYPE normal");
    int n = 0;
    for (size_t at = list.find("id="); at != std::string::npos; at = list.find("id=", at + 1)) ++n;
    return n - 1;  // less the asking redis-cli
}

TEST(RedisSharedLink, ManyThreadsOnOneLinkEachGetTheirOwnAnswers) {
    servicetest::RedisProcess redis;
    ASSERT_TRUE(redis.ok());
    constexpr int kThreads = 16, kRounds = 400;
    std::atomic<int> wrong{0}, failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            Redis r(RedisAddress::parse(redis.address()), false, 5000, true);
            const std::string key = "link:" + std::to_string(t);
            try {
                for (int i = 0; i < kRounds; ++i) {
                    const std::string v = std::to_string(t) + "/" + std::to_string(i) + std::string(t * 97, 'x');
                    // Batches of different lengths, some with long answers.
                    std::vector<services::server::RedisCommand> batch{{"SET", key, v}, {"GET", key}, {"INCR", key + ":n"}};
                    for (int k = 0; k < i % 4; ++k) batch.push_back({"ECHO", v});
                    auto got = r.pipeline(batch);
                    bool ok = got.size() == batch.size() && got[0].str == "OK" && got[1].str == v &&
                              got[2].integer == i + 1;
                    for (size_t k = 3; k < got.size(); ++k) ok = ok && got[k].str == v;
                    if (!ok) ++wrong;
                }
            } catch (const std::exception&) {
                ++failed;
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(failed, 0);

    // One connection for all of them: the process shares it.
    Redis a(RedisAddress::parse(redis.address()), false, 5000, true), b(RedisAddress::parse(redis.address()), false, 5000, true);
    a.command({"PING"});
    b.command({"PING"});
    EXPECT_EQ(normalClients(redis), 1);
    Redis own(RedisAddress::parse(redis.address()), false);
    own.command({"PING"});
    EXPECT_EQ(normalClients(redis), 2) << "one without sharing has its own";
}

TEST(RedisSharedLink, AKilledConnectionIsMadeAgainAndALateAnswerFailsInsteadOfHanging) {
    servicetest::RedisProcess redis;
    ASSERT_TRUE(redis.ok());
    Redis r(RedisAddress::parse(redis.address()), false, 300, true);
    ASSERT_EQ(r.command({"SET", "k", "1"}).str, "OK");
    redis.cli("CLIENT KILL TYPE normal SKIPME yes");
    EXPECT_EQ(r.command({"GET", "k"}).str, "1") << "sent again on a new connection";

    // Redis holds every command for a second: both batches in line fail at the time-out.
    redis.cli("CLIENT PAUSE 1000 ALL");
    std::atomic<int> threw{0};
    auto ask = [&] {
        Redis mine(RedisAddress::parse(redis.address()), false, 300, true);
        try {
            mine.command({"GET", "k"});
        } catch (const std::runtime_error&) {
            ++threw;
        }
    };
    std::thread other(ask);
    ask();
    other.join();
    EXPECT_EQ(threw, 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(r.command({"GET", "k"}).str, "1") << "the link works again once Redis answers";

    // A Redis that is gone: an error, not a hang.
    auto gone = std::make_unique<servicetest::RedisProcess>();
    ASSERT_TRUE(gone->ok());
    Redis lost(RedisAddress::parse(gone->address()), false, 300, true);
    ASSERT_EQ(lost.command({"PING"}).str, "PONG");
    gone.reset();
    EXPECT_THROW(lost.command({"PING"}), std::runtime_error);
}

}  // namespace
