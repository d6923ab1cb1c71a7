// Our Redis cluster client on a three-node loopback cluster: a slot in the middle of a
// migration answers ASK and the client asks the new node; once the slot has moved, MOVED
// refreshes the client's slot map.
#include <gtest/gtest.h>

#include "services/backend/server/Redis.h"
#include "tests/services/support/redis.h"

namespace {

using services::server::Redis;
using services::server::RedisAddress;

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

TEST(RedisClusterClient, FollowsAskDuringAMigrationAndMovedAfterIt) {
    servicetest::RedisCluster cluster;
    ASSERT_TRUE(cluster.ok());
    Redis r(RedisAddress::parse(cluster.address()), true);
    const std::string key = "M0PED:board:vantorix6:all";
    const std::string slot = std::to_string(Redis::slotOf(key));
    EXPECT_EQ(trimmed(cluster.node(0).cli("CLUSTER KEYSLOT " + key)), slot);
    int owner = -1;
    for (int i = 0; i < 3; ++i)
        if (cluster.node(i).cli("GET " + key).find("MOVED") == std::string::npos) owner = i;
    ASSERT_GE(owner, 0);
    auto& from = cluster.node(owner);
    auto& to = cluster.node((owner + 1) % 3);
    std::string fromId = trimmed(from.cli("CLUSTER MYID")), toId = trimmed(to.cli("CLUSTER MYID"));

    ASSERT_NE(to.cli("CLUSTER SETSLOT " + slot + " IMPORTING " + fromId).find("OK"), std::string::npos);
    ASSERT_NE(from.cli("CLUSTER SETSLOT " + slot + " MIGRATING " + toId).find("OK"), std::string::npos);
    // The key is not on the old node any more: it answers ASK, and the new node takes it.
    auto set = r.pipeline({{"SET", key, "migrating"}, {"SET", "some:other:key", "x"}});
    EXPECT_EQ(set[0].str, "OK");
    EXPECT_EQ(set[1].str, "OK");
    EXPECT_EQ(r.command({"GET", key}).str, "migrating");
    EXPECT_NE(to.cli("GET " + key).find("MOVED"), std::string::npos)
        << "the new node serves the slot only to clients that ask first";

    for (int i = 0; i < 3; ++i) cluster.node(i).cli("CLUSTER SETSLOT " + slot + " NODE " + toId);
    // The client's map still names the old node: MOVED sends it to the new one.
    auto got = r.command({"GET", key});
    EXPECT_EQ(got.str, "migrating");
    EXPECT_FALSE(got.isError()) << got.str;
    size_t trips = r.roundTrips();
    EXPECT_EQ(r.command({"GET", key}).str, "migrating");
    EXPECT_EQ(r.roundTrips(), trips + 1) << "the refreshed map goes straight to the new node";
}

}  // namespace
