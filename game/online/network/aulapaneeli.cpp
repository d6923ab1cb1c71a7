/*
 * Runs the lobby: button methods send requests to the room client, and the client's events decide
 * which panel shows and when the lists are rebuilt. Both lists are thrown away and made anew on
 * each change, the rooms from cached_ and the players from the client itself. valmis publishes a
 * ready flag, whose change event leads to rebuildPlayers, which decides whether the start button
 * shows; aloita then loads the track. start registers the listener before it connects, so that no
 * early event is missed.
 */
#include "game/online/network/aulapaneeli.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/online/network/huonerivi.h"
#include "game/online/network/netride.h"
#include "services/hub/Services.h"
#include "services/rooms/client/Rooms.h"

namespace game {

namespace {
// Preference holding the chosen track. start resets it to 0, luohuone turns it into a name prefix
// and aloita into a scene index.
constexpr const char* kMultitrackis = "multitrackis";

engine::Text* textOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::Text>() : nullptr;
}
}  // namespace

// The track travels inside the room name, where rebuildRoomList finds it again: "Fun" on track 1
// becomes "x2t-Fun" and on track 0 stays "Fun". An empty name gives "Room <random>" whatever the
// track.
std::string aulapaneeli::roomNameFor(const std::string& typed, int track, int random) {
    if (typed.empty()) return "Room " + std::to_string(random);
    if (track == 1) return "x2t-" + typed;
    if (track == 2) return "x3t-" + typed;
    return typed;
}

// The whole text has to be a number up to 255, otherwise it counts as 0 and ends at the minimum.
// So "8" gives 8, "1" gives 2 and "20" gives 16, but "8a", "-3", "300" and an empty text all give
// 2.
int aulapaneeli::playerLimit(const std::string& text) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > 255) value = 0;
    return std::clamp(static_cast<int>(value), 2, 16);
}

// Removes each occurrence, not just a leading one. The 4 is the length shared by all four
// prefixes.
std::string aulapaneeli::shownName(std::string roomName) {
    for (const char* prefix : {"x1t-", "x2t-", "x3t-", "x4t-"})
        for (size_t at; (at = roomName.find(prefix)) != std::string::npos;) roomName.erase(at, 4);
    return roomName;
}

void aulapaneeli::start() {
    auto& rooms = netride::rooms(*this);
    rooms.setAutomaticSceneSync(true);
    services::RoomEvents e;
    e.connectedToMaster = [this] { show(selectionPanel.get()); };
    e.roomListUpdate = [this](const std::vector<services::RoomListing>& list) {
        // Each update replaces the cached rooms entirely, so a room absent from the new list loses
        // its row.
        cached_.clear();
        for (auto& r : list) cached_.emplace_back(r.name, r.players, r.maxPlayers);
        rebuildRoomList();
    };
    e.leftLobby = [this] {
        cached_.clear();
        rebuildRoomList();
    };
    e.joinedRoom = [this] {
        // Clears both flags on entry, so a ready state from an earlier room does not count in this
        // one.
        netride::rooms(*this).setLocalProperties({{std::string(netride::kLoaded), false},
                                                   {std::string(netride::kReady), false}});
        show(insideRoomPanel.get());
        rebuildPlayers();
    };
    e.leftRoom = [this] { show(selectionPanel.get()); };
    e.createRoomFailed = [this](const std::string& why) {
        engine::log("lobby: the room could not be made (", why, ")");
        show(selectionPanel.get());
    };
    e.joinRoomFailed = [this](const std::string& why) {
        engine::log("lobby: the room could not be joined (", why, ")");
        show(selectionPanel.get());
    };
    // A failed random join does not return to the selection panel; it makes a room for 16 players
    // instead.
    e.joinRandomFailed = [this](const std::string&) {
        services::RoomOptions o;
        o.maxPlayers = 16;
        o.playerTtlMs = 10000;
        netride::rooms(*this).createRoom("Room " + std::to_string(random().range(1000, 10000)), o);
    };
    // Arrivals, departures, ready flags and a change of leader all affect the rows or the start
    // button, so all four events rebuild.
    e.playerEntered = [this](const services::RoomPlayer&) { rebuildPlayers(); };
    e.playerLeft = [this](const services::RoomPlayer&) { rebuildPlayers(); };
    e.playerPropertiesChanged = [this](const services::RoomPlayer&) { rebuildPlayers(); };
    e.masterChanged = [this](const services::RoomPlayer&) { rebuildPlayers(); };
    listener_ = rooms.listen(engine::Owner::of(this), e);

    std::string name = prefs().getString("myname");
    // The field gets the saved name as it is. The "noname" fallback below goes only to connect and
    // is neither shown here nor saved.
    if (auto* field = huoneennimi ? huoneennimi->getComponent<engine::InputField>() : nullptr)
        field->setText(name);
    show(loginPanel.get());
    std::string nickname = name;
    if (nickname.empty()) {
        nickname = "noname" + std::to_string(random().range(0, 9999));
        engine::log("Player Name is invalid.");
    }
    // With a connection already up, connect is not called, so the panel is chosen here instead of
    // waiting for connectedToMaster.
    if (rooms.connected()) {  // still connected from before: the flow goes on from the selection
        show(rooms.inRoom() ? insideRoomPanel.get() : selectionPanel.get());
        if (rooms.inRoom()) rebuildPlayers();
    } else {
        rooms.connect(nickname);
    }
    prefs().setInt(kMultitrackis, 0);
}

void aulapaneeli::onDestroy() {
    // The event handlers capture `this`, so they must be removed before the component is gone.
    if (listener_) netride::rooms(*this).unlisten(listener_);
}

void aulapaneeli::click() {
    if (auto s = find(names::sound1)) s->sendMessage(messages::soitabuttonpush);
}

// At most one panel is active afterwards; a null argument hides all six.
void aulapaneeli::show(engine::GameObject* panel) {
    for (auto* p : {loginPanel.get(), selectionPanel.get(), createRoomPanel.get(), joinRandomPanel.get(),
                    roomListPanel.get(), insideRoomPanel.get()})
        if (p) p->setActive(p == panel);
}

// A missing field reads as empty text, which luohuone turns into a random room name or a limit of
// 2.
std::string aulapaneeli::fieldText(engine::GameObject* o) const {
    auto* f = o ? o->getComponent<engine::InputField>() : nullptr;
    return f ? f->text() : std::string();
}

void aulapaneeli::avaaluonti() {
    click();
    show(createRoomPanel.get());
}

// Leaves the create panel up; the joinedRoom or createRoomFailed event switches it.
void aulapaneeli::luohuone() {
    click();
    std::string name = roomNameFor(fieldText(roomNameInput.get()), prefs().getInt(kMultitrackis),
                                   random().range(1000, 10000));
    services::RoomOptions o;
    o.maxPlayers = playerLimit(fieldText(maxPlayersInput.get()));
    o.playerTtlMs = 10000;
    o.open = true;
    netride::rooms(*this).createRoom(name, o);
}

void aulapaneeli::liityrandom() {
    show(joinRandomPanel.get());
    netride::rooms(*this).joinRandomRoom();
}

// Joins the lobby only when outside it. The rows come later through roomListUpdate; until then the
// panel shows those of the last rebuild.
void aulapaneeli::huonelista() {
    auto& rooms = netride::rooms(*this);
    if (!rooms.inLobby()) rooms.joinLobby();
    show(roomListPanel.get());
    click();
}

void aulapaneeli::rebuildRoomList() {
    for (auto& [name, entry] : roomEntries_)
        if (entry) destroy(entry.get());
    roomEntries_.clear();
    // Without a row prefab or a parent the old rows are still removed, and cached_ keeps its
    // contents.
    if (!roomListEntry || !roomListContent) return;
    for (auto& [name, players, limit] : cached_) {
        engine::GameObject* entry = instantiate(roomListEntry);
        if (!entry) continue;
        if (auto* picture = entry->child(0) ? entry->child(0)->getComponent<engine::Image>() : nullptr) {
            // A name without either prefix keeps the picture the prefab came with.
            if (name.find("x2t-") != std::string::npos) picture->sprite = rata2;
            if (name.find("x3t-") != std::string::npos) picture->sprite = rata3;
        }
        entry->setParent(roomListContent.get(), false);
        entry->setLocalScale({1, 1, 1});
        if (auto* t = textOf(entry->child(1))) t->text = shownName(name);
        if (auto* t = textOf(entry->child(2))) t->text = std::to_string(players) + " / " + std::to_string(limit);
        // The row keeps the full name: "x2t-Fun" is shown as "Fun", but the short form no longer
        // names the room.
        if (auto* row = entry->getComponent<huonerivi>()) row->roomName = name;
        roomEntries_[name] = entry;
    }
}

void aulapaneeli::rebuildPlayers() {
    for (auto& [actor, entry] : playerEntries_)
        if (entry) destroy(entry.get());
    playerEntries_.clear();
    auto& rooms = netride::rooms(*this);
    // Starts false outside a room, so an empty player list there does not count as everyone being
    // ready.
    bool allReady = rooms.inRoom();
    for (auto& p : rooms.players()) {
        bool ready = p.flag(std::string(netride::kReady)).value_or(false);
        // Counted before the prefab check, so the start button is right even when no rows can be
        // made. A player without the flag counts as not ready.
        allReady &= ready;
        if (!playerListEntry || !playerListContent) continue;
        engine::GameObject* entry = instantiate(playerListEntry, playerListContent.get());
        if (!entry) continue;
        entry->setLocalScale({1, 1, 1});
        if (auto* t = textOf(entry->child(0))) t->text = p.nickname + (p.isMaster ? " (leader)" : "");
        if (auto* t = textOf(entry->child(1))) t->text = ready ? "Ready" : "";
        playerEntries_[p.actor] = entry;
    }
    // Only the leader sees the button, and the leader's own ready flag is needed as well.
    if (startButton) startButton->setActive(rooms.isMaster() && allReady);
}

// Sends the opposite of the flag the client currently holds. The list is not touched here; it
// follows with playerPropertiesChanged.
void aulapaneeli::valmis() {
    click();
    auto& rooms = netride::rooms(*this);
    auto* me = rooms.localPlayer();
    if (!me) return;
    bool ready = me->flag(std::string(netride::kReady)).value_or(false);
    rooms.setLocalProperties({{std::string(netride::kReady), !ready}});
}

void aulapaneeli::aloita() {
    auto canvas = find(names::canvas);
    if (canvas && loadingicon2) {
        if (auto* icon = instantiate(loadingicon2, canvas->position(), canvas->rotation())) {
            icon->setParent(canvas.get(), false);
            icon->setLocalPosition({0, 0, 0});
        }
    }
    auto& rooms = netride::rooms(*this);
    // Keeps the room joinable and listed when the ride starts.
    rooms.setRoomOpen(true);
    rooms.setRoomVisible(true);
    int track = prefs().getInt(kMultitrackis);
    auto scenes = services::Services::of(engine()).networkTrackScenes();
    // Both bounds matter: with only two scenes configured, track 2 passes the first check but is
    // logged instead of loaded.
    if (track >= 0 && track <= 2 && track < static_cast<int>(scenes.size()))
        rooms.loadScene(scenes[static_cast<size_t>(track)]);
    else
        engine::log("lobby: no network track ", track, " to load");
    click();
}

void aulapaneeli::poistu() {
    click();
    netride::rooms(*this).leaveRoom();
}

// Leaving the lobby also empties the room list, through the leftLobby event.
void aulapaneeli::takaisin() {
    click();
    auto& rooms = netride::rooms(*this);
    if (rooms.inLobby()) rooms.leaveLobby();
    show(selectionPanel.get());
}

REGISTER_COMPONENT(aulapaneeli) {
    using A = aulapaneeli;
    REGISTER_FIELD(loginPanel);
    REGISTER_FIELD(selectionPanel);
    REGISTER_FIELD(createRoomPanel);
    REGISTER_FIELD(joinRandomPanel);
    REGISTER_FIELD(roomListPanel);
    REGISTER_FIELD(insideRoomPanel);
    REGISTER_FIELD(roomNameInput);
    REGISTER_FIELD(maxPlayersInput);
    REGISTER_FIELD(roomListContent);
    REGISTER_FIELD(roomListEntry);
    REGISTER_FIELD(playerListContent);
    REGISTER_FIELD(playerListEntry);
    REGISTER_FIELD(startButton);
    REGISTER_FIELD(huoneennimi);
    REGISTER_FIELD(rata2);
    REGISTER_FIELD(rata3);
    REGISTER_FIELD(loadingicon2);
    // These methods share one signature, so a name and pointer list registers them in a single
    // loop.
    for (auto [name, op] : std::initializer_list<std::pair<const char*, void (A::*)()>>{
             {"avaaluonti", &A::avaaluonti}, {"luohuone", &A::luohuone}, {"liityrandom", &A::liityrandom},
             {"huonelista", &A::huonelista}, {"valmis", &A::valmis}, {"aloita", &A::aloita},
             {"poistu", &A::poistu}, {"takaisin", &A::takaisin}})
        c.method(name, op);
}

}  // namespace game
