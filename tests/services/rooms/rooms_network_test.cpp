// Several moped-rooms make one lobby through Redis: rooms listed across servers (also on a
// server started later), joined by redirect, and gone when their server crashes.
#include <gtest/gtest.h>

#include "tests/services/rooms/rooms_world.h"

using namespace roomstest;

namespace {

class RoomsLobby : public ::testing::Test {
  protected:
    void SetUp() override {
        world = networkWorld();
        if (!world) GTEST_SKIP() << "no Redis or moped-rooms on this machine";
    }
    std::unique_ptr<World> world;
};

TEST_F(RoomsLobby, ARoomOnOneServerIsListedOnTheOthersAndJoinedByRedirect) {
    auto a = world->player("A", 0), b = world->player("B", 1);
    (*b)->joinLobby();
    ASSERT_TRUE(world->until([&] { return b->saw("lobby"); }));
    (*a)->createRoom("x3t-Far", {4, 0, true, true});
    ASSERT_TRUE(world->until([&] { return b->list.size() == 1; }));
    EXPECT_EQ(b->list[0].name, "x3t-Far");
    EXPECT_EQ(b->list[0].maxPlayers, 4);
    // A server started later sees it at once.
    int later = world->startServer();
    ASSERT_EQ(later, 2);
    auto c = world->player("C", later);
    (*c)->joinLobby();
    ASSERT_TRUE(world->until([&] { return c->list.size() == 1; }));
    // Joining from the other server moves the connection to the room's.
    (*b)->joinRoom("x3t-Far");
    ASSERT_TRUE(world->until([&] { return (*b)->inRoom() && (*a)->players().size() == 2; }));
    EXPECT_TRUE(a->saw("entered B"));
    EXPECT_FALSE((*b)->isMaster());
    // A random join finds it too, on whichever server.
    (*c)->joinRandomRoom();
    ASSERT_TRUE(world->until([&] { return (*c)->inRoom() && (*a)->players().size() == 3; }));
    EXPECT_EQ((*c)->roomName(), "x3t-Far");
}

TEST_F(RoomsLobby, ACrashedServersRoomsDropOutOfTheLobby) {
    int doomed = world->startServer();
    ASSERT_EQ(doomed, 2);
    auto a = world->player("A", doomed), b = world->player("B", 0);
    (*b)->joinLobby();
    (*a)->createRoom("Gone", {});
    ASSERT_TRUE(world->until([&] { return b->list.size() == 1; }));
    world->crashServer(doomed);
    // The record expires within the room time-to-live; the player's client notices the loss.
    EXPECT_TRUE(world->until([&] { return b->list.empty(); }, 6000));
    EXPECT_TRUE(world->until([&] { return !(*a)->connected(); }, 6000));
}

}  // namespace
