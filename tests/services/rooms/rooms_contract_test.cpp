// The rooms service's behaviour, one table of cases run against the embedded hub and against
// two moped-rooms processes over one Redis with players on loopback.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/services/rooms/rooms_world.h"

using namespace roomstest;
using services::RoomOptions;

namespace {

// Runs each case once in each world. Players are locals of a case and the world is a member, so
// the players are gone before the world they connect through is torn down.
class RoomsContract : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        // A null world means this machine can not run it, so the case is skipped, not failed; any
        // parameter but "embedded" asks for the network world.
        world = GetParam() == "embedded" ? embeddedWorld() : networkWorld();
        if (!world) GTEST_SKIP() << "no Redis or moped-rooms on this machine";
    }
    // `a` makes a room and `others` join it.
    void room(Player& a, const std::string& name, std::vector<Player*> others = {}, RoomOptions o = {}) {
        a->createRoom(name, o);
        ASSERT_TRUE(world->until([&] { return a->inRoom(); })) << name;
        for (auto* p : others) {
            (*p)->joinRoom(name);
            // Waiting for one joiner before the next one asks keeps the order of joining the order
            // of `others`. Later cases count on it: actor 1 is the maker and actor 2 the first to
            // join.
            ASSERT_TRUE(world->until([&] { return (*p)->inRoom() && (*p)->players().size() == a->players().size(); }));
        }
        // A player who joined early learns of a later one by a message of its own: with B and C
        // joining, B may still count two when A and C count three, so all are compared once more.
        ASSERT_TRUE(world->until([&] {
            for (auto* p : others)
                if (a->players().size() != (*p)->players().size()) return false;
            return true;
        }));
    }
    std::unique_ptr<World> world;
};

TEST_P(RoomsContract, TheRoomListShowsRoomsWithTheirCountsAndDropsClosedOnes) {
    auto a = world->player("A"), b = world->player("B");
    (*b)->joinLobby();
    ASSERT_TRUE(world->until([&] { return b->saw("lobby"); }));
    room(*a, "x2t-Fun", {}, {8, 0, true, true});
    ASSERT_TRUE(world->until([&] { return b->list.size() == 1; }));
    EXPECT_EQ(b->list[0].name, "x2t-Fun");
    EXPECT_EQ(b->list[0].players, 1);
    EXPECT_EQ(b->list[0].maxPlayers, 8);
    (*a)->setRoomOpen(false);
    EXPECT_TRUE(world->until([&] { return b->list.empty(); }));
    // Joining a room leaves the lobby.
    (*a)->setRoomOpen(true);
    ASSERT_TRUE(world->until([&] { return b->list.size() == 1; }));
    (*b)->joinRoom("x2t-Fun");
    ASSERT_TRUE(world->until([&] { return (*b)->inRoom(); }));
    EXPECT_FALSE((*b)->inLobby());
}

TEST_P(RoomsContract, TheMasterPassesOnWhenTheMasterLeaves) {
    auto a = world->player("A"), b = world->player("B"), c = world->player("C");
    // B joins before C, so B is the one who takes over.
    room(*a, "Pass", {b.get(), c.get()});
    EXPECT_TRUE((*a)->isMaster());
    EXPECT_FALSE((*b)->isMaster());
    (*a)->leaveRoom();
    // Each client hears of the change by itself, so the case waits for B's view of the master and
    // for C's view of the two players left.
    ASSERT_TRUE(world->until([&] { return (*b)->isMaster() && (*c)->players().size() == 2; }));
    EXPECT_TRUE(b->saw("master B"));
    EXPECT_TRUE(c->saw("gone A"));
    EXPECT_TRUE(a->saw("left"));
    EXPECT_FALSE((*c)->isMaster());
}

TEST_P(RoomsContract, ReadyMarksThenTheMastersLoadReachesEveryPlayerAndALateJoiner) {
    auto a = world->player("A"), b = world->player("B");
    room(*a, "Ride", {b.get()});
    (*b)->setLocalProperties({{"IsPlayerReady", true}});
    ASSERT_TRUE(world->until([&] { return a->saw("props B"); }));
    EXPECT_EQ((*a)->player((*b)->localActor())->flag("IsPlayerReady"), true);
    (*a)->setRoomOpen(true);
    (*a)->setRoomVisible(true);
    (*a)->loadScene("netride5");
    ASSERT_TRUE(world->until([&] { return a->scenes.size() == 1 && b->scenes.size() == 1; }));
    EXPECT_EQ(b->scenes[0], "netride5");
    // The ride is under way and the room still listed: a late joiner gets its scene.
    auto c = world->player("C");
    (*c)->joinLobby();
    ASSERT_TRUE(world->until([&] { return c->list.size() == 1; }));
    (*c)->joinRoom("Ride");
    ASSERT_TRUE(world->until([&] { return c->scenes.size() == 1; }));
    EXPECT_EQ(c->scenes[0], "netride5");
    EXPECT_EQ((*c)->players().size(), 3u);
}

TEST_P(RoomsContract, AStreamRecordOlderThanOneAppliedIsNotApplied) {
    auto a = world->player("A"), b = world->player("B");
    room(*a, "Stream", {b.get()});
    float pos[3] = {1, 2, 3}, rot[4] = {0, 0, 0, 1};
    (*a)->instantiate("mopo3", pos, rot);
    ASSERT_TRUE(world->until([&] { return b->saw("spawned mopo3") && a->saw("spawned mopo3"); }));
    // The moped is the only object in the room, so the first entry of the map is its view.
    uint32_t view = (*a)->objects().begin()->first;
    EXPECT_TRUE((*a)->object(view)->mine);
    EXPECT_FALSE((*b)->object(view)->mine);
    EXPECT_EQ((*b)->object(view)->position[2], 3.0f);
    // Builds a record by hand with a chosen sequence number, past the client's own numbering; the
    // first value marks which record it was.
    auto record = [&](uint32_t seq, float v) {
        services::rooms::StreamRecord r{services::rooms::StreamChannel::State, view, seq, {v, 5, 20}};
        (*a)->sendPacket(services::rooms::encodeStream(r), true);  // in order, so the test is sure
    };
    // The client's own sender numbers its records from 1; only the owner's go out.
    (*a)->sendStream(view, services::rooms::StreamChannel::State, {1, 2, 3});
    (*b)->sendStream(view, services::rooms::StreamChannel::State, {7, 7, 7});
    // Only A's record 1 arrives. B does not own the view, so its 7s go nowhere, which the empty
    // list at A confirms at the end.
    ASSERT_TRUE(world->until([&] { return b->streams.size() == 1; }));
    record(5, 10);
    record(3, 99);  // older than the one applied
    record(5, 98);  // the same again
    record(6, 11);
    // Of the numbers 1, 5, 3, 5, 6 only 1, 5 and 6 exceed the last one applied, which leaves the
    // values 1, 10 and 11.
    ASSERT_TRUE(world->until([&] { return b->streams.size() >= 3; }));
    // The condition never holds, so this just runs 20 more steps; a record wrongly let through
    // would arrive now and make the count below exceed three.
    world->until([] { return false; }, 20);
    ASSERT_EQ(b->streams.size(), 3u);
    EXPECT_EQ(b->streams[0].values[0], 1);
    EXPECT_EQ(b->streams[1].values[0], 10);
    EXPECT_EQ(b->streams[2].values[0], 11);
    EXPECT_TRUE(a->streams.empty());
}

TEST_P(RoomsContract, ADroppedPlayerKeepsThePlaceUntilTheTimeToLive) {
    auto a = world->player("A"), b = world->player("B");
    // Two places, both taken, so whether C gets in shows whether B's place is still kept.
    room(*a, "Drop", {b.get()}, {2, world->playerTtlMs(), true, true});
    (*b)->loseConnection();
    // Players are listed in the order they joined, so index 1 is B: still in the list but no
    // longer active.
    ASSERT_TRUE(world->until([&] { return !(*a)->players()[1].active; }));
    EXPECT_EQ((*a)->players().size(), 2u);
    EXPECT_FALSE(a->saw("gone B"));
    // The room is full while the place is kept.
    auto c = world->player("C");
    (*c)->joinRoom("Drop");
    ASSERT_TRUE(world->until([&] { return c->saw("failed join"); }));
    world->advance(world->playerTtlMs() + 50);
    ASSERT_TRUE(world->until([&] { return a->saw("gone B"); }));
    (*c)->joinRoom("Drop");
    EXPECT_TRUE(world->until([&] { return (*c)->inRoom(); }));
}

TEST_P(RoomsContract, ChatLinesCarryTheConnectionsSender) {
    // B goes to server 1 where the world has several; the embedded world ignores the number. No
    // room is made, as chat goes by channel and chat name alone.
    auto a = world->player("A"), b = world->player("B", world->multiServer() ? 1 : 0);
    for (auto* p : {a.get(), b.get()}) {
        (*p)->chatConnect(p == a.get() ? "Alpha" : "Beta");
        (*p)->chatSubscribe({"ride"});
    }
    ASSERT_TRUE(world->until([&] { return a->saw("chat") && b->saw("chat"); }));
    world->until([] { return false; }, 20);  // the subscriptions arrive
    (*b)->chatPublish("ride", "Crashed");
    ASSERT_TRUE(world->until([&] { return !a->chat.empty(); }));
    EXPECT_EQ(a->chat[0].sender, "Beta");
    EXPECT_EQ(a->chat[0].text, "Crashed");
    // A claimed sender is not believed; a private line reaches its receiver only.
    (*b)->sendPacket(R"({"op":"chat","channel":"ride","text":"hi","sender":"Alpha"})", true);
    (*b)->chatPrivate("Alpha", "psst");
    // The earlier line, the one with the claimed sender and the private one make three, in the
    // order B sent them.
    ASSERT_TRUE(world->until([&] { return a->chat.size() == 3; }));
    EXPECT_EQ(a->chat[1].sender, "Beta");
    EXPECT_EQ(a->chat[2].text, "psst");
    EXPECT_EQ(a->chat[2].to, "Alpha");
    // A line is capped in length.
    (*b)->chatPublish("ride", std::string(1000, 'x'));
    ASSERT_TRUE(world->until([&] { return a->chat.size() == 4; }));
    EXPECT_EQ(a->chat[3].text.size(), 200u);
}

TEST_P(RoomsContract, TheCoinIsDestroyedOnceByAnyMember) {
    auto a = world->player("A"), b = world->player("B");
    room(*a, "Coin", {b.get()});
    float pos[3] = {0, 0, 0}, rot[4] = {0, 0, 0, 1};
    (*a)->instantiate("lisacoinmulti", pos, rot);
    (*a)->instantiate("mopo0", pos, rot);
    ASSERT_TRUE(world->until([&] { return (*b)->objects().size() == 2; }));
    uint32_t coin = 0, moped = 0;
    // The template tells which view number is the coin's and which the moped's, so the case does
    // not lean on the order of the map.
    for (auto& [v, o] : (*b)->objects()) (o.templateName == "mopo0" ? moped : coin) = v;
    (*b)->destroy(moped);  // another player's moped: refused
    (*b)->destroy(coin);
    (*a)->destroy(coin);
    // Both players ask to destroy the coin; one request takes it and the other finds nothing left,
    // so one object, the moped, stays.
    ASSERT_TRUE(world->until([&] { return (*a)->objects().size() == 1; }));
    // Time for a second announcement to show up, which would raise the counts below to two.
    world->until([] { return false; }, 20);
    EXPECT_EQ(a->count("destroyed"), 1);
    EXPECT_EQ(b->count("destroyed"), 1);
    EXPECT_NE((*a)->object(moped), nullptr);
    // Leaving takes a player's objects away.
    (*a)->leaveRoom();
    EXPECT_TRUE(world->until([&] { return (*b)->objects().empty(); }));
}

TEST_P(RoomsContract, TheServerRefusesWhatAPlayerMayNotDo) {
    auto a = world->player("A"), b = world->player("B");
    room(*a, "Strict", {b.get()});
    float pos[3] = {0, 0, 0}, rot[4] = {0, 0, 0, 1};
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    (*a)->loadScene("garage");  // off the list of network tracks
    (*b)->loadScene("netride3");  // not the master
    (*a)->instantiate("evil", pos, rot);
    float nanPos[3] = {nan, 0, 0}, infRot[4] = {0, inf, 0, 1};
    (*a)->instantiate("mopo1", nanPos, rot);
    (*a)->instantiate("mopo1", pos, infRot);
    // Finite as a double, but no 32-bit float holds it.
    (*a)->sendPacket(R"({"op":"spawn","template":"mopo1","pos":[1e300,0,0],"rot":[0,0,0,1]})", true);
    (*a)->sendPacket(R"({"op":"props","actor":2,"props":{"IsPlayerReady":true}})", true);
    (*a)->sendPacket(R"({"op":"score","actor":2,"score":999})", true);
    (*b)->sendPacket(R"({"op":"roomflags","open":false})", true);
    // Six are asked for and four granted; the refused spawns above do not use up the allowance, or
    // fewer would appear.
    for (int i = 0; i < 6; ++i) (*a)->instantiate("mopo2", pos, rot);  // a few a player
    ASSERT_TRUE(world->until([&] { return (*b)->objects().size() == 4; }));
    uint32_t view = (*a)->objects().begin()->first;
    // The sequence numbers 1, 2, 3 rise, so none of these is dropped as old: the first two fail
    // for their values and the third, with good values, for its sender.
    services::rooms::StreamRecord r{services::rooms::StreamChannel::State, view, 1, {nan, 0, 0}};
    (*a)->sendPacket(services::rooms::encodeStream(r), true);
    r.seq = 2, r.values = {inf, 0, 0};
    (*a)->sendPacket(services::rooms::encodeStream(r), true);
    r.seq = 3, r.values = {1, 2, 3};
    (*b)->sendPacket(services::rooms::encodeStream(r), true);  // not the owner
    // A marker behind them all: once it is in, the refused ones would have been too.
    (*a)->setLocalScore(7);
    // Actor 1 is A and actor 2 is B. A may set its own score, while the 999 it sent for B must
    // leave B at 0, checked below.
    ASSERT_TRUE(world->until([&] { return (*b)->player(1)->score == 7; }));
    // The marker follows only what A sent; B's packets travel on their own connection, so they get
    // 20 more steps.
    world->until([] { return false; }, 20);
    EXPECT_TRUE(a->scenes.empty());
    EXPECT_TRUE(b->scenes.empty());
    EXPECT_EQ((*b)->objects().size(), 4u);
    for (auto& [v, o] : (*b)->objects()) EXPECT_EQ(o.templateName, "mopo2");
    EXPECT_FALSE((*a)->player(2)->flag("IsPlayerReady").has_value());
    EXPECT_EQ((*a)->player(2)->score, 0);
    EXPECT_TRUE((*a)->roomOpen());
    EXPECT_TRUE(b->streams.empty());
    EXPECT_TRUE(a->streams.empty());
}

TEST_P(RoomsContract, JoinsThatCanNotSucceedFail) {
    auto a = world->player("A");
    (*a)->joinRandomRoom();
    ASSERT_TRUE(world->until([&] { return a->saw("failed random"); }));
    (*a)->joinRoom("Nowhere");
    ASSERT_TRUE(world->until([&] { return a->saw("failed join"); }));
    room(*a, "Twice");
    auto b = world->player("B");
    (*b)->createRoom("Twice", {});
    ASSERT_TRUE(world->until([&] { return b->saw("failed create"); }));
    (*b)->joinRandomRoom();
    EXPECT_TRUE(world->until([&] { return (*b)->inRoom() && (*b)->roomName() == "Twice"; }));
}

// The value is both the suffix of the case's name and what SetUp compares, so it must stay
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Worlds, RoomsContract, ::testing::Values("embedded", "network"),
                         [](const auto& info) { return info.param; });

}  // namespace
