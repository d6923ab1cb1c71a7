// The lobby and the network tracks against the real generated scenes, with a second player on
// the same embedded hub.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/menus/gamemenu.h"
#include "game/online/network/aulapaneeli.h"
#include "game/online/network/chattii.h"
#include "game/online/network/nimi3d.h"
#include "game/online/network/pelaajalista.h"
#include "game/online/network/photontiedot.h"
#include "game/online/network/verkkonakyma.h"
#include "game/riding/ExhaustSmoke.h"
#include "services/hub/Services.h"
#include "services/rooms/client/EmbeddedRooms.h"
#include "services/rooms/client/Rooms.h"
#include "tests/game/asset_engine.h"

namespace {

using game::aulapaneeli;

// The local player is the game in one engine, and the second player is a bare endpoint on that
// engine's embedded room hub, driven straight from the test. Both move on through frames(), which
// runs a game frame and then delivers what waits in the second player's queue. Most steps finish
// some frames after they are asked for, so the tests act, wait with until() for the state they
// need, and then act again. The order in which players enter a room matters, since their numbers
// and start places follow from it.
struct NetworkRide : ::testing::Test {
    engine::Engine e{game_test::assetConfig()};
    engine::Completions otherQueue;
    // Declared after the engine and the queue, so it is destroyed before them; the endpoint is
    // made from the engine's hub and keeps delivering into that queue until then.
    std::unique_ptr<services::Rooms> other;  // the second player's device
    std::vector<services::RoomChatLine> otherChat;

    NetworkRide() { engine::logtail::setQuiet(true); }
    ~NetworkRide() override { engine::logtail::setQuiet(false); }

    services::Rooms& rooms() { return services::Services::of(e).rooms(); }
    // The second player's callbacks run here, between frames, and not by themselves: a loop that
    // called e.frame() alone would leave that player waiting for its answers.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            e.frame();
            otherQueue.drain();
        }
    }
    template <class F>
    bool until(F done, int n = 600) {
        // The condition is tried before each frame, so one that already holds costs no frame, and
        // once more after the loop for the result. It may therefore run several times in one call
        // and must bear being repeated. After n frames the wait gives up and returns false.
        for (int i = 0; i < n && !static_cast<bool>(done()); ++i) frames(1);
        return static_cast<bool>(done());
    }
    void connectOther(const std::string& nick) {
        other = services::Services::of(e).embeddedRoomHub()->endpoint(otherQueue);
        services::RoomEvents events;
        events.chatLine = [this](const services::RoomChatLine& l) { otherChat.push_back(l); };
        // Listening starts before connecting, so no event of the connection can come before the
        // handler is in place.
        other->listen({}, events);
        other->connect(nick);
        ASSERT_TRUE(until([&] { return other->connected(); }));
    }
    engine::GameObject& object(const std::string& name) {
        auto o = e.scene().find(name);
        if (!o) throw std::runtime_error("no " + name);
        return *o;
    }
    aulapaneeli& lobby() { return *object("lobbypanel").getComponent<aulapaneeli>(); }
    void click(const std::string& name) { object(name).getComponent<engine::Button>()->click(); }
    std::string text(engine::GameObject* o) {
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
};

TEST(LobbyRules, RoomNamesLimitsAndListNames) {
    EXPECT_EQ(aulapaneeli::roomNameFor("Fun", 1, 1234), "x2t-Fun");
    // The track number goes into the name one higher, 1 as "x2t-" and 2 as "x3t-". Both 0 and 7
    // add no tag.
    EXPECT_EQ(aulapaneeli::roomNameFor("Fun", 2, 1234), "x3t-Fun");
    EXPECT_EQ(aulapaneeli::roomNameFor("Fun", 0, 1234), "Fun");
    EXPECT_EQ(aulapaneeli::roomNameFor("Fun", 7, 1234), "Fun");
    // An empty name becomes "Room " and the number passed in, and the track tag is left out
    // although track 2 was given.
    EXPECT_EQ(aulapaneeli::roomNameFor("", 2, 4321), "Room 4321");
    // Readable numbers are held between 2 and 16, so 20 and 255 both give 16. 300 does not fit in
    // a byte and falls back to 2, as do letters, an empty text and a negative number.
    struct Limit {
        const char* text;
        int limit;
    } limits[] = {{"1", 2}, {"20", 16}, {"300", 2}, {"abc", 2}, {"8", 8}, {"", 2}, {"-3", 2}, {"255", 16}};
    for (auto& l : limits) EXPECT_EQ(aulapaneeli::playerLimit(l.text), l.limit) << l.text;
    EXPECT_EQ(aulapaneeli::shownName("x2t-Fun"), "Fun");
    // Tags are taken out wherever they stand in the text, not just at its start.
    EXPECT_EQ(aulapaneeli::shownName("x1t-a x4t-b"), "a b");
    // The number decides about the opening quote: 7 gives a closing quote alone, 123 gives both.
    // Quotes already in the name stay, so the third case ends in two.
    EXPECT_EQ(game::nimi3d::tagText(7, "Rider"), "Rider'");
    EXPECT_EQ(game::nimi3d::tagText(123, "Rider"), "'Rider'");
    EXPECT_EQ(game::nimi3d::tagText(7, "#07 'Rider'"), "#07 'Rider''");
}

TEST_F(NetworkRide, TheLobbyMakesATrackRoomThatAnotherPlayerListsJoinsAndStartsFromTheMaster) {
    // Set before the scene loads, because the lobby connects on its own and takes the nickname
    // from this pref.
    e.prefs().setString("myname", "Rider");
    e.loadSceneNow(2);
    ASSERT_TRUE(until([&] { return lobby().selectionPanel->activeSelf(); }));
    EXPECT_EQ(rooms().nickname(), "Rider");
    EXPECT_EQ(object("playername").getComponent<engine::InputField>()->text(), "Rider");
    // The police toggle starts on; two presses leave it on.
    click("policetoggle");
    click("policetoggle");
    EXPECT_EQ(e.prefs().getInt("policecarison"), 1);

    connectOther("Other");
    // The second player has to be in the lobby to receive the room list that the wait below looks
    // at.
    other->joinLobby();
    // The track is picked before the room is made, since its number becomes part of the room's
    // name: 1 gives "x2t-Fun".
    click("networktrack1");
    click("createroombutton");
    object("roomnamefield").getComponent<engine::InputField>()->setText("Fun");
    object("maxplayersfield").getComponent<engine::InputField>()->setText("20");
    click("createbutton");
    // Waits for both sides: being in the room here does not yet mean that the other player's list
    // has been updated.
    ASSERT_TRUE(until([&] { return rooms().inRoom() && !other->roomList().empty(); }));
    EXPECT_EQ(rooms().roomName(), "x2t-Fun");
    EXPECT_EQ(rooms().roomMaxPlayers(), 16);
    EXPECT_TRUE(lobby().insideRoomPanel->activeSelf());

    // Joining takes the full name with its tag; the short "Fun" is for display.
    other->joinRoom("x2t-Fun");
    ASSERT_TRUE(until([&] { return rooms().players().size() == 2; }));
    // The start shows only to the master once everybody is ready.
    click("readybutton");
    // One of the two players is ready now. The frames give the button time to appear wrongly, as
    // there is no event to wait for when nothing should happen.
    frames(3);
    EXPECT_FALSE(lobby().startButton->activeSelf());
    other->setLocalProperties({{"IsPlayerReady", true}});
    ASSERT_TRUE(until([&] { return lobby().startButton->activeSelf(); }));
    // The master's track choice of that moment decides: track 1 is the second network track.
    click("startbutton");
    ASSERT_TRUE(until([&] { return e.scene().buildIndex() == 5; }));
    // The scene's name also reaches the second player through the room, which is how the others
    // learn what to load.
    EXPECT_EQ(other->roomScene(), "netride5");
    EXPECT_TRUE(rooms().roomOpen());
}

// A room's scene is a name a peer sends: the game loads it only when it is one of its network
// tracks, never another scene of the build (the garage, a ride) or a made-up path.
TEST_F(NetworkRide, ARoomLoadsOnlyANetworkTrack) {
    e.prefs().setString("myname", "Rider");
    e.loadSceneNow(2);
    ASSERT_TRUE(until([&] { return lobby().selectionPanel->activeSelf(); }));
    rooms().createRoom("x2t-Fun", {});
    ASSERT_TRUE(until([&] { return rooms().inRoom(); }));
    // Without scene sync no load message would be followed, and the refusals below would prove
    // nothing.
    ASSERT_TRUE(rooms().automaticSceneSync());
    // "netride4" begins like a real track name but is none, so a check of the name's beginning
    // would not be enough.
    for (const char* forged : {"garage", "ride4", "lobby", "../x", "../scenes/garage", "netride4"}) {
        rooms().deliver(std::string(R"({"op":"load","scene":")") + forged + "\"}");
        frames(3);
        EXPECT_EQ(e.scene().buildIndex(), 2) << forged;
    }
    EXPECT_TRUE(engine::logtail::contains("\"garage\", which is no network track; not loaded"));
    // The same form of message with a real track does load, which shows that the earlier ones were
    // turned down for their names and not for their form.
    rooms().deliver(R"({"op":"load","scene":"netride6"})");
    EXPECT_TRUE(until([&] { return e.scene().buildIndex() == 6; }));
}

TEST_F(NetworkRide, AFailedCreateOrJoinReturnsToTheSelectionAndARandomJoinWithNoRoomMakesOne) {
    struct Case {
        const char* failCall;  // the call the service fails ("" none)
        const char* buttons;   // pressed in order; "entry" is the first room of the list
        bool inRoom;
    } cases[] = {
        {"createRoom", "createroombutton createbutton", false},
        {"joinRoom", "roomlistbutton entry", false},
        {"", "randomroombutton", true},  // no open room: one of 16 players is made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failCall);
        services::Settings settings;
        // Set anew in every round before the lobby loads, so the failure of one case does not
        // carry over into the next.
        settings.set("rooms.failCall", c.failCall);
        services::Services::of(e).configure(settings);
        e.prefs().setString("myname", "");
        e.loadSceneNow(2);
        connectOther("Other");
        // Just the list case needs a room to press. The random case needs the opposite, no open
        // room at all, so that the lobby has to make one.
        if (std::string(c.buttons).find("entry") != std::string::npos) other->createRoom("Open", {});
        ASSERT_TRUE(until([&] { return lobby().selectionPanel->activeSelf(); }));
        // An empty player name still connects, under "noname" and a number.
        EXPECT_EQ(rooms().nickname().rfind("noname", 0), 0u) << rooms().nickname();
        std::istringstream pressed(c.buttons);
        for (std::string b; pressed >> b;) {
            if (b == "entry") {
                // List entries are made while the game runs, so the test waits for the single one
                // and presses it as a child of the list instead of by a fixed name.
                ASSERT_TRUE(until([&] { return object("roomlistcontent").childCount() == 1; }));
                object("roomlistcontent").child(0)->getComponent<engine::Button>()->click();
            } else {
                click(b);
            }
        }
        // A fixed number of frames serves both outcomes: a call that fails leaves no joined room
        // to wait for.
        frames(10);
        EXPECT_EQ(rooms().inRoom(), c.inRoom);
        if (c.inRoom) {
            EXPECT_EQ(rooms().roomName().rfind("Room ", 0), 0u);
            EXPECT_EQ(rooms().roomMaxPlayers(), 16);
            EXPECT_TRUE(lobby().insideRoomPanel->activeSelf());
        } else {
            EXPECT_TRUE(lobby().selectionPanel->activeSelf());
        }
        // Removes the second player between rounds; its room "Open" must not be there when the
        // random join of the last case looks for one.
        other.reset();
    }
}

TEST_F(NetworkRide, TheRoomListShowsTheTrackPictureNameAndCount) {
    e.loadSceneNow(2);
    connectOther("Other");
    other->createRoom("x3t-Hills", {16, 0, true, true});
    other->createRoom("ignored", {});  // the second create of one player fails
    ASSERT_TRUE(until([&] { return rooms().connected(); }));
    click("roomlistbutton");
    ASSERT_TRUE(until([&] { return object("roomlistcontent").childCount() == 1; }));
    engine::GameObject* entry = object("roomlistcontent").child(0);
    // An entry's children are the picture, the name and the count, in that order.
    EXPECT_EQ(text(entry->child(1)), "Hills");
    EXPECT_EQ(text(entry->child(2)), "1 / 16");
    // The "x3t-" tag stands for track 2, one less than its digit, and the picture is numbered by
    // the track.
    EXPECT_EQ(entry->child(0)->getComponent<engine::Image>()->sprite.name, "roompicture2");
    entry->getComponent<engine::Button>()->click();
    // The entry shows "Hills" but joins by the full room name.
    EXPECT_TRUE(until([&] { return rooms().inRoom() && rooms().roomName() == "x3t-Hills"; }));
}

TEST_F(NetworkRide, EachPlayersMopedSpawnsAtItsPlaceAndTheOthersFollowTheStream) {
    e.prefs().setString("myname", "Rider");
    connectOther("Other");
    // The second player makes the room and is in it first, which gives the local player the second
    // place.
    other->createRoom("Track", {16, 10000, true, true});
    ASSERT_TRUE(until([&] { return other->inRoom(); }));
    auto& mine = rooms();
    mine.connect("Rider");
    ASSERT_TRUE(until([&] { return mine.connected(); }));
    mine.joinRoom("Track");
    ASSERT_TRUE(until([&] { return mine.inRoom(); }));
    // The track is loaded directly with the room already joined, without going through the lobby's
    // start.
    e.loadSceneNow(3);
    // The second of two players: 2 x (place + 1) = 4 units along Z from the spawn point.
    ASSERT_TRUE(until([&] { return e.scene().find("Rider"); }));
    engine::Vec3 spawn = object("spawnplace").position();
    engine::GameObject& rider = object("Rider");
    EXPECT_NEAR(rider.position().z - spawn.z, 4, 1e-3);
    EXPECT_NEAR(rider.eulerAngles().y, 90, 1e-2);
    EXPECT_FALSE(e.scene().find("mopo")) << "the own moped carries the nickname";
    EXPECT_EQ(mine.localPlayer()->flag("PlayerLoadedLevel"), true);

    // The other player's moped arrives, named after its owner, with the tag of its owner.
    float pos[3] = {spawn.x, spawn.y, spawn.z + 2}, rot[4] = {0, 0.7071f, 0, 0.7071f};
    // A half turn value of 0.7071 in y and w is a rotation of 90 degrees about Y, the same heading
    // as the local moped has.
    other->instantiate("mopo0", pos, rot);
    ASSERT_TRUE(until([&] { return e.scene().find("Other"); }));
    engine::GameObject& copy = object("Other");
    EXPECT_EQ(copy.child(2)->getComponent<engine::TextMesh>()->text, "Other");
    auto* view = copy.getComponent<game::verkkonakyma>();
    ASSERT_TRUE(view);
    // The copy is driven by its owner's records, so it must not count as the local player's own.
    EXPECT_FALSE(view->isMine);
    auto* tag = copy.getComponent<game::photontiedot>();
    ASSERT_TRUE(tag);
    engine::GameObject& bar = *tag->tanko;
    // The bar gets a tilt of its own before any record arrives; at zero, a steering update that
    // wiped the other axes would go unnoticed.
    bar.setLocalEulerAngles({12, 0, 0});
    // Taken as a value before the record, to compare the wheel with afterwards.
    engine::Quat wheel = tag->eturengas->localRotation();
    // A copy at rest takes body pitch and handlebar from each record, but no wheel turn.
    other->sendStream(view->viewID, services::rooms::StreamChannel::State, {10, 5, 20});
    // The first value of the record arrives as Wheelie, so this wait tells that the whole record
    // of 10, 5 and 20 has been taken in.
    ASSERT_TRUE(until([&] { return tag->Wheelie == 10; }));
    // Euler angles may be read back between 0 and 360, so 350 is folded to -10 before comparing.
    auto deg = [](float a) { return a > 180 ? a - 360 : a; };
    // The first value turns the body the other way, 10 giving -10, while the second and third keep
    // their sign.
    EXPECT_NEAR(deg(tag->main->localEulerAngles().x), -10, 1e-3);
    EXPECT_NEAR(deg(tag->main2->localEulerAngles().x), 5, 1e-3);
    EXPECT_NEAR(deg(bar.localEulerAngles().y), 20, 1e-3);
    EXPECT_NEAR(deg(bar.localEulerAngles().x), 12, 1e-3) << "the handlebar keeps its own tilt";
    EXPECT_EQ(tag->eturengas->localRotation(), wheel);
    // Its pose follows the owner's.
    other->sendStream(view->viewID, services::rooms::StreamChannel::Pose,
                      {spawn.x + 5, spawn.y, spawn.z + 30, 0, 0.7071f, 0, 0.7071f});
    // The copy moves towards the sent pose over several frames, so the test waits until it is
    // within 0.05 units and does not expect it there at once.
    EXPECT_TRUE(until([&] { return (copy.position() - engine::Vec3{spawn.x + 5, spawn.y, spawn.z + 30}).length() < 0.05f; }));
}

TEST_F(NetworkRide, TheLeaderLineAndThePlayerListFollowTheScores) {
    connectOther("B");
    // B makes the room, A joins next and C last, so their player numbers are 1, 2 and 3; the
    // lookups below use these.
    other->createRoom("Scores", {});
    ASSERT_TRUE(until([&] { return other->inRoom(); }));
    rooms().connect("A");
    ASSERT_TRUE(until([&] { return rooms().connected(); }));
    rooms().joinRoom("Scores");
    ASSERT_TRUE(until([&] { return rooms().inRoom(); }));
    e.loadSceneNow(3);
    frames(2);
    auto* list = object("playeroverview").getComponent<game::pelaajalista>();
    list->johdossaon();
    EXPECT_EQ(text(&object("roomleadertext")), "Best Wheelie\n -");
    EXPECT_TRUE(list->entries().empty()) << "no entries until a player arrives";
    // A third player arrives: every entry is rebuilt, the first player's too.
    engine::Completions thirdQueue;
    auto third = services::Services::of(e).embeddedRoomHub()->endpoint(thirdQueue);
    third->connect("C");
    // frames() drains the second player's queue but knows nothing of the third's, so that one is
    // drained by hand after each frame, here and inside the waits below.
    for (int i = 0; i < 5; ++i) frames(1), thirdQueue.drain();
    third->joinRoom("Scores");
    ASSERT_TRUE(until([&] { thirdQueue.drain(); return list->entries().size() == 3; }));
    other->setLocalScore(12);
    rooms().setLocalScore(30);
    third->setLocalScore(30);
    // The leader line is built from the scores known on this side, so C's score must have arrived
    // before johdossaon() is called. The null check comes first because the player is looked up by
    // number.
    ASSERT_TRUE(until([&] { thirdQueue.drain(); return rooms().player(3) && rooms().player(3)->score == 30; }));
    list->johdossaon();
    // B (12), A (30), C (30) in the list's order: the first of the equal best leads.
    EXPECT_EQ(text(&object("roomleadertext")), "Best Wheelie\nA: 30m.");
    EXPECT_EQ(text(list->entries().at(1)->child(0)), "B\nScore:12");
    // This number is not a ranking by score: B has the lowest of the three and still shows 1.
    EXPECT_EQ(text(list->entries().at(1)->child(1)->child(0)), "1");
}

TEST_F(NetworkRide, ChatLinesGoToTheRoomsChannelUnderThePickedName) {
    // With no saved player name the chat picks one of its own, which is why the sender checked
    // below is not "A".
    e.prefs().setString("myname", "");
    connectOther("Other");
    other->createRoom("Talk", {});
    ASSERT_TRUE(until([&] { return other->inRoom(); }));
    rooms().connect("A");
    ASSERT_TRUE(until([&] { return rooms().connected(); }));
    rooms().joinRoom("Talk");
    ASSERT_TRUE(until([&] { return rooms().inRoom(); }));
    other->chatConnect("Other");
    // The channel is the room's name followed by "/ride"; the second player has to subscribe to
    // the same one to see the lines.
    other->chatSubscribe({"Talk/ride"});
    e.loadSceneNow(3);
    // Being connected is not enough: a line needs a channel, so the wait covers the subscription
    // too.
    ASSERT_TRUE(until([&] { return rooms().chatConnected() && !rooms().chatChannels().empty(); }));
    EXPECT_EQ(rooms().chatUser().rfind("Random", 0), 0u);
    EXPECT_EQ(e.prefs().getString("NamePickUserName"), rooms().chatUser());
    auto* chat = object("chatScripts").getComponent<game::chattii>();
    chat->lahetaviesti("");
    // Gives the empty line time to arrive if it had been sent; it would then be counted along with
    // "Crashed" below.
    frames(5);
    chat->lahetaviesti("Crashed");
    ASSERT_TRUE(until([&] { return !otherChat.empty(); }));
    EXPECT_EQ(otherChat.size(), 1u) << "an empty line sends nothing";
    EXPECT_EQ(otherChat[0].text, "Crashed");
    EXPECT_EQ(otherChat[0].sender, rooms().chatUser());
}

TEST_F(NetworkRide, LeavingForTheGarageLeavesTheRoomFirst) {
    connectOther("Other");
    other->createRoom("Leave", {});
    ASSERT_TRUE(until([&] { return other->inRoom(); }));
    rooms().connect("A");
    ASSERT_TRUE(until([&] { return rooms().connected(); }));
    rooms().joinRoom("Leave");
    ASSERT_TRUE(until([&] { return other->players().size() == 2; }));
    e.loadSceneNow(3);
    // The local player's moped has to be known to the second player first, otherwise the empty
    // object list after leaving would show nothing.
    ASSERT_TRUE(until([&] { return other->objects().size() == 1; }));
    object("gamemenu").getComponent<game::gamemenu>()->lobbystapois();
    ASSERT_TRUE(until([&] { return e.scene().buildIndex() == 0; }));
    // Leaving is judged from the second player's side: both the player and the moped must be gone
    // there, not just the local scene.
    EXPECT_TRUE(until([&] { return other->players().size() == 1 && other->objects().empty(); }));
    EXPECT_FALSE(rooms().connected());
}

TEST_F(NetworkRide, TheGarageButtonOfTheLobbyAndOfATrackLeavesTheRoomFirst) {
    connectOther("Other");
    other->createRoom("Garage", {});
    ASSERT_TRUE(until([&] { return other->inRoom(); }));
    for (int scene : {2, 3}) {
        SCOPED_TRACE(scene);
        auto& mine = rooms();
        // Each round ends disconnected, so the next one connects anew before it can join the same
        // room again.
        if (!mine.connected()) mine.connect("A");
        ASSERT_TRUE(until([&] { return mine.connected(); }));
        mine.joinRoom("Garage");
        ASSERT_TRUE(until([&] { return other->players().size() == 2; }));
        // The room is joined before the scene loads, so lobby and track both start out inside it
        // and the button has a room to leave.
        e.loadSceneNow(scene);
        frames(5);
        click("garagebutton");
        ASSERT_TRUE(until([&] { return e.scene().buildIndex() == 0; }));
        EXPECT_TRUE(until([&] { return other->players().size() == 1 && other->objects().empty(); }));
        EXPECT_FALSE(mine.connected());
        EXPECT_FALSE(mine.inRoom());
    }
}

TEST_F(NetworkRide, ANetworkTrackFromTheGarageIsARideAloneAndTheViewsGoElsewhere) {
    e.prefs().setString("myname", "Solo");
    e.loadSceneNow(6);
    ASSERT_TRUE(until([&] { return e.scene().find("Solo"); }));
    // Even a ride alone runs in a room, so the moped is made in the same way as with others; the
    // room is kept out of the list.
    EXPECT_TRUE(rooms().inRoom());
    EXPECT_FALSE(rooms().roomVisible());
    // Outside the network tracks a moped template keeps none of its network parts.
    e.loadSceneNow(1);
    // Made straight from the template in an ordinary scene; the frame that follows lets the
    // network parts be gone before they are looked up.
    engine::GameObject* m = e.scene().instantiate("mopo3", {0, 0, 0}, engine::Quat::identity());
    frames(1);
    EXPECT_FALSE(m->getComponent<game::verkkonakyma>());
    EXPECT_FALSE(m->getComponent<game::photontiedot>());
}

// Another player's moped has no controls here: its pipe puffs as its owner's sent speed grows,
// lightly while the speed holds, and not while it slows or stands.
TEST_F(NetworkRide, AnotherPlayersExhaustPuffsAsItsSentSpeedGrows) {
    connectOther("Other");
    other->createRoom("Track", {16, 10000, true, true});
    ASSERT_TRUE(until([&] { return other->inRoom(); }));
    rooms().connect("Rider");
    ASSERT_TRUE(until([&] { return rooms().connected(); }));
    rooms().joinRoom("Track");
    ASSERT_TRUE(until([&] { return rooms().inRoom(); }));
    e.loadSceneNow(3);
    ASSERT_TRUE(until([&] { return e.scene().find("Rider"); }));
    // Placed with no rotation and never sent a pose: the test needs nothing but the speed values
    // to change.
    float pos[3] = {0, 1, 0}, rot[4] = {0, 0, 0, 1};
    other->instantiate("mopo0", pos, rot);
    ASSERT_TRUE(until([&] { return e.scene().find("Other"); }));
    engine::GameObject& copy = object("Other");
    auto* view = copy.getComponent<game::verkkonakyma>();
    auto* pipe = copy.getComponentInChildren<game::ExhaustSmoke>();
    ASSERT_TRUE(view && pipe && pipe->smoke);
    // `speed` sent ten times a second for `seconds`; the puffs alive at the end.
    auto ride = [&](float seconds, auto speed) {
        // Counts 60 frames to the second, so sending on every sixth frame gives ten records a
        // second.
        const int n = static_cast<int>(seconds * 60);
        for (int i = 0; i < n; ++i) {
            // `speed` gets the share of the ride that has passed, from 0 up to just below 1, and
            // not seconds. For the 2 s climb, the last record goes out at frame 114 of 120 with 16
            // x 0.95 = 15.2.
            const float v = speed(static_cast<float>(i) / n);
            if (i % 6 == 0)
                other->sendStream(view->viewID, services::rooms::StreamChannel::Body,
                                  {0, 0, v, 0, 0, 0});
            frames(1);
        }
        return pipe->smoke->particleCount();
    };
    // The four rides build on each other: puffs still alive at the end of one are there when the
    // next begins, so their order and lengths belong to the result.
    EXPECT_EQ(ride(1, [](float) { return 0.0f; }), 0) << "standing";
    const int gathering = ride(2, [](float t) { return 16 * t; });
    EXPECT_GT(gathering, 10);
    // By the end of 1.5 s at a steady 16 the puffs of the climb must have thinned out, leaving
    // fewer than before but not none.
    const int holding = ride(1.5f, [](float) { return 16.0f; });
    EXPECT_GT(holding, 0);
    EXPECT_LT(holding, gathering);
    // The speed falls from 16 to 0.64 in the last record, at frame 144 of 150. A count of zero
    // means that no new puffs came late in the ride and that the older ones have died away.
    EXPECT_EQ(ride(2.5f, [](float t) { return 16 * (1 - t); }), 0) << "slowing to a stop";
}

}  // namespace
