// The embedded hub's own faults and what a receiver checks again of what arrives.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "services/rooms/client/EmbeddedRooms.h"
#include "services/rooms/common/RoomRules.h"
#include "tests/services/rooms/rooms_world.h"

using namespace roomstest;

namespace {

struct Fixture {
    engine::Completions queue;
    services::EmbeddedRoomHub hub{{{"netride3"}, {}, {}}};
    std::vector<std::string> seen;
    std::unique_ptr<services::Rooms> rooms;

    explicit Fixture(services::Faults f = {}, std::string failCall = {}) {
        hub.faults() = f;
        rooms = hub.endpoint(queue, {20, failCall});
        services::RoomEvents e;
        e.connectedToMaster = [this] { seen.push_back("connected"); };
        e.disconnected = [this](const std::string& why) { seen.push_back("disconnected: " + why); };
        e.joinedRoom = [this] { seen.push_back("joined"); };
        e.createRoomFailed = [this](const std::string&) { seen.push_back("failed create"); };
        e.joinRoomFailed = [this](const std::string&) { seen.push_back("failed join"); };
        e.objectSpawned = [this](const services::NetObject& o) { seen.push_back("spawned " + o.templateName); };
        e.chatLine = [this](const services::RoomChatLine& l) { seen.push_back(l.sender + ": " + l.text); };
        rooms->listen({}, e);
    }
    // Connected as "Rider" and alone in the room "Check", which it made.
    bool inOwnRoom() {
        rooms->connect("Rider");
        frames(3);
        rooms->createRoom("Check", {});
        frames(3);
        return rooms->inRoom();
    }
    int frames(int n = 1) {
        int ran = 0;
        for (int i = 0; i < n; ++i) ran += queue.drain();
        return ran;
    }
};

TEST(EmbeddedRooms, InjectedFaults) {
    struct Case {
        const char* what;
        services::Faults faults;
        std::string failCall;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {"offline", {true, "", 0}, "", {"disconnected: offline"}},
        {"connect fails", {}, "connect", {"disconnected: connect failed"}},
        {"create fails", {}, "createRoom", {"connected", "failed create", "failed join"}},
        {"join fails", {}, "joinRoom", {"connected", "joined", "failed join"}},
    };
    for (auto& c : cases) {
        Fixture f(c.faults, c.failCall);
        f.rooms->connect("Rider");
        f.frames(3);
        if (f.rooms->connected()) {
            f.rooms->createRoom("Room 1234", {});
            f.rooms->joinRoom("Room 1234");
            f.frames(3);
        }
        EXPECT_EQ(f.seen, c.expect) << c.what;
    }
}

TEST(EmbeddedRooms, AnswersWaitTheInjectedFrames) {
    Fixture f({false, "", 5});
    f.rooms->connect("Rider");
    int frames = 0;
    while (f.seen.empty() && frames < 100) frames += 1, f.frames();
    // The link's answer, then the welcome after it: two waits of five frames.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
    EXPECT_EQ(f.seen, std::vector<std::string>{"connected"});
}

TEST(EmbeddedRooms, AReceiverChecksWhatArrivesAgain) {
    Fixture f;
    ASSERT_TRUE(f.inOwnRoom());
    f.seen.clear();
    // What a faulty or hostile server might send.
    f.rooms->deliver(R"({"op":"spawned","view":9,"owner":2,"template":"evil","pos":[0,0,0],"rot":[0,0,0,1]})");
    f.rooms->deliver(R"({"op":"spawned","view":9,"owner":2,"template":"mopo1","pos":[0,null,0],"rot":[0,0,0,1]})");
    f.rooms->deliver(R"({"op":"spawned","view":9,"owner":2,"template":"mopo1","pos":[0,1e300,0],"rot":[0,0,0,1]})");
    f.rooms->deliver(R"({"op":"chat","channel":"ride","sender":"Bob\nRider","text":")" + std::string(500, 'y') + R"("})");
    f.rooms->deliver("not json at all");
    // Numbers past their type are malformed, not cast.
    f.rooms->deliver(R"({"op":"spawned","view":1e300,"owner":2,"template":"mopo1","pos":[0,0,0],"rot":[0,0,0,1]})");
    f.rooms->deliver(R"({"op":"spawned","view":9,"owner":2,"template":"mopo1","pos":[0,1e39,0],"rot":[0,0,0,1]})");
    f.rooms->deliver(R"({"op":"rooms","rooms":[{"name":"Big","players":1e300,"max":16}]})");
    f.rooms->deliver(R"({"op":"score","actor":1,"score":1e300})");
    f.rooms->deliver(R"({"op":"props","actor":"one"})");
    EXPECT_TRUE(f.rooms->objects().empty());
    EXPECT_TRUE(f.rooms->roomList().empty());
    EXPECT_EQ(f.rooms->localPlayer()->score, 0);
    ASSERT_EQ(f.seen.size(), 1u);
    EXPECT_EQ(f.seen[0], "BobRider: " + std::string(200, 'y'));
}

// The scene a room loads is a name from a peer: only the network tracks the game offers reach
// the loader, by a master's load or by joining a ride under way; any other is logged and left.
TEST(EmbeddedRooms, OnlyTheOfferedTracksAreLoaded) {
    Fixture f;
    ASSERT_TRUE(f.inOwnRoom());
    std::vector<std::string> loaded;
    f.rooms->setAutomaticSceneSync(true);
    f.rooms->setSceneLoader([&](const std::string& s) { loaded.push_back(s); },
                            {"netride3", "netride5"});
    engine::logtail::setQuiet(true);
    engine::logtail::clear();
    for (const char* forged : {"../x", "netride3/../../x", "/tmp/netride3", "netride4",
                               "1", "Netride3", "netride3 ", "netride3\n"}) {
        SCOPED_TRACE(forged);
        const std::string name = nlohmann::json(forged).dump();
        f.rooms->deliver(R"({"op":"load","scene":)" + name + "}");
        f.rooms->deliver(R"({"op":"joined","actor":1,"room":{"name":"Check","max":4,"master":1,)"
                         R"("scene":)" + name + R"(},"players":[{"actor":1,"nick":"Rider"}]})");
        EXPECT_TRUE(loaded.empty());
    }
    EXPECT_TRUE(engine::logtail::contains("rooms: the room asks for the scene \"../x\", which is "
                                          "no network track; not loaded"));
    // The offered ones still load, either way.
    f.rooms->deliver(R"({"op":"load","scene":"netride5"})");
    f.rooms->deliver(R"({"op":"joined","actor":1,"room":{"name":"Check","max":4,"master":1,)"
                     R"("scene":"netride3"},"players":[{"actor":1,"nick":"Rider"}]})");
    EXPECT_EQ(loaded, (std::vector<std::string>{"netride5", "netride3"}));
    engine::logtail::setQuiet(false);
}

TEST(EmbeddedRooms, AnEndpointTakesItsPumpWithIt) {
    // Every scene of a network ride makes endpoints; their pumps must not pile up on the queue.
    engine::Completions queue;
    services::EmbeddedRoomHub hub{{{"netride3"}, {}, {}}};
    const size_t before = queue.pumps();
    {
        std::vector<std::unique_ptr<services::Rooms>> endpoints;
        for (int i = 0; i < 20; ++i) endpoints.push_back(hub.endpoint(queue));
        EXPECT_EQ(queue.pumps(), before + 20);
        endpoints[3]->connect("Rider");
        for (int i = 0; i < 3; ++i) queue.drain();
        EXPECT_TRUE(endpoints[3]->connected());
    }
    EXPECT_EQ(queue.pumps(), before);
    // An endpoint outliving its hub: its pump stays harmless until it goes.
    auto lone = std::make_unique<services::EmbeddedRoomHub>(services::EmbeddedRoomHub::Config{{"netride3"}, {}, {}});
    auto left = lone->endpoint(queue);
    lone.reset();
    queue.drain();
    left.reset();
    EXPECT_EQ(queue.pumps(), before);
}

// A number past its type's range was cast as it came (undefined for a float such as 1e300; a
// negative view wrapped into a valid one): now the message is malformed, on either side.
TEST(EmbeddedRooms, NumbersPastTheirRangeMakeAMessageMalformed) {
    Fixture f;
    ASSERT_TRUE(f.inOwnRoom());
    ASSERT_TRUE(f.rooms->isMaster());
    const std::string pose = R"("owner":2,"template":"mopo1","pos":[0,0,0],"rot":[0,0,0,1]})";
    for (const std::string& wild :
         {R"({"op":"spawned","view":1e300,)" + pose, R"({"op":"spawned","view":-1,)" + pose,
          R"({"op":"spawned","view":4294967296,)" + pose,
          std::string(R"({"op":"master","actor":1e300})"),
          std::string(R"({"op":"score","actor":1,"score":-1e300})"),
          std::string(R"({"op":"joined","actor":1,"room":{"name":"Other","max":1e300}})")}) {
        SCOPED_TRACE(wild);
        f.rooms->deliver(wild);
        EXPECT_TRUE(f.rooms->objects().empty());
        EXPECT_TRUE(f.rooms->isMaster());
        EXPECT_EQ(f.rooms->localPlayer()->score, 0);
        EXPECT_EQ(f.rooms->roomName(), "Check");
    }
    // A join whose room object is malformed still joins, without that object.
    f.seen.clear();
    f.rooms->deliver(R"({"op":"joined","actor":1,"room":{"name":"Next","max":4,"master":1},)"
                     R"("players":[{"actor":1,"nick":"Rider"}],"objects":[{"view":-1,)" + pose +
                     "]}");
    EXPECT_EQ(f.rooms->roomName(), "Next");
    EXPECT_TRUE(f.rooms->objects().empty());
    EXPECT_EQ(f.seen, std::vector<std::string>{"joined"});
    // The server's side: each is refused as malformed, and the room stays as it was.
    const auto refusedBefore = f.hub.hub().refusals().size();
    for (const char* wild : {R"({"op":"props","actor":1e300,"props":{"ready":true}})",
                             R"({"op":"destroy","view":-1e300})",
                             R"({"op":"leave"})", R"({"op":"create","name":"Big","max":1e300})",
                             R"({"op":"create","name":"Long","ttl":1e300})"})
        f.rooms->sendPacket(wild, true);
    f.frames(3);
    std::vector<std::string> refused(f.hub.hub().refusals().begin() + refusedBefore,
                                     f.hub.hub().refusals().end());
    EXPECT_EQ(std::count_if(refused.begin(), refused.end(),
                            [](const std::string& r) {
                                return r.find("a field of the wrong kind") != std::string::npos;
                            }),
              4)
        << testing::PrintToString(refused);
    for (const auto& room : f.hub.hub().rooms()) EXPECT_EQ(room.name, "Check") << "no room made";
}

TEST(RoomRules, TemplatesAndText) {
    for (auto* ok : {"mopo0", "mopo9", "mopo10", "mopo31", "lisacoinmulti"}) EXPECT_TRUE(services::rooms::allowedTemplate(ok)) << ok;
    for (auto* bad : {"evil", "mopo", "mopo32", "mopo-1", "mopo07", "mopo1x", "Mopo1", ""})
        EXPECT_FALSE(services::rooms::allowedTemplate(bad)) << bad;
    // Capped at a byte count without splitting a letter; control characters and broken
    // sequences dropped.
    EXPECT_EQ(services::rooms::capText("R\xC3\xA4ik\xC3\xA4", 5), "R\xC3\xA4ik");
    EXPECT_EQ(services::rooms::capText("R\xC3\xA4ik\xC3\xA4", 6), "R\xC3\xA4ik");
    EXPECT_EQ(services::rooms::capText("a\tb\x01\xFF" "c", 10), "abc");
}

}  // namespace
