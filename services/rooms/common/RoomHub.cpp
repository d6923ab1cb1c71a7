/*
 * Turns packets from connections into changes of rooms, players, objects and chat, and sends the
 * results out through the transport. received() passes stream records to relay() and parsed
 * messages to handle(), which demands a hello before any other operation. State lives in two maps,
 * peers_ by connection and rooms_ by name; a peer refers to its room by name and to its place
 * there by actor number, so both are looked up anew for each message. Broken rules are logged by
 * refuse(), while create and join answer "failed". tick() has to run regularly, or dropped players
 * keep their places. The hub takes no lock, so its callers must not overlap.
 */
#include "services/rooms/common/RoomHub.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "services/common/json_number.h"
#include "services/rooms/common/JsonFields.h"
#include "services/rooms/common/RoomRules.h"
#include "services/rooms/common/Wire.h"

namespace services::rooms {

using nlohmann::json;
// Numbers from a client: past their type's range a message is malformed, never cast.
using services::wholeNumber;

// A place in a room, kept apart from the connection so that it can outlive a drop while the room's
// time-to-live runs.
struct RoomHub::Player {
    int actor = 0;
    std::string nickname;
    // Because 0 marks a drop, the transport must not give that id to a live connection.
    PeerId peer = 0;  // 0 while dropped
    json props = json::object();
    long long score = 0;
    // Taken from now() at the drop and read only while peer is 0; tick() measures the time-to-live
    // from it.
    int64_t droppedAt = 0;
    bool active() const { return peer != 0; }
};

struct RoomHub::Object {
    uint32_t view = 0;
    int owner = 0;    // 0: the room's (the network coin)
    int creator = 0;  // counts against this player's objects
    std::string templateName;
    // Kept as the JSON arrays of the spawn message. relay() does not update them, so a later
    // joiner is told the pose at spawn.
    json pos, rot;
};

struct RoomHub::Room {
    std::string name;
    int maxPlayers = kMaxPlayers;
    // With 0 a dropped player is removed at once instead of being kept inactive.
    int playerTtlMs = 0;
    bool open = true;
    bool visible = true;
    // 0 only until the first player enters; real actor numbers start at 1.
    int master = 0;
    // Counts up and is never reused within a room, so the number of a player who left can not come
    // to mean somebody else.
    int nextActor = 1;
    std::string scene;
    std::vector<Player> players;  // by actor number: the service's order
    std::map<uint32_t, Object> objects;

    // The pointer goes into the players vector: adding or erasing a player invalidates it.
    Player* player(int actor) {
        for (auto& p : players)
            if (p.actor == actor) return &p;
        return nullptr;
    }
};

struct RoomHub::Peer {
    PeerId id = 0;
    bool hello = false;
    std::string nickname;
    bool inLobby = false;
    // A key into rooms_, empty outside a room. Holding the name instead of a pointer means a room
    // that was erased is simply not found.
    std::string room;
    int actor = 0;
    // Empty until chatHello, which is how the chat code tells whether this peer takes part.
    std::string chatUser;
    std::set<std::string> channels;
};

namespace {
// Null when the key is missing or holds no string. The pointer goes into `m` and is valid only as
// long as that message.
const std::string* textOf(const json& m, const char* key) {
    auto it = m.find(key);
    return it != m.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}
// A missing field arrives here as JSON null, which is no array and so fails like a wrong length
// does.
bool finiteArray(const json& a, size_t n) {
    if (!a.is_array() || a.size() != n) return false;
    for (auto& v : a)
        if (!finiteFloat(v)) return false;
    return true;
}
}  // namespace

RoomHub::RoomHub(HubConfig config, HubTransport& transport, RoomDirectory* directory)
    : config_(std::move(config)), transport_(transport), directory_(directory) {
    // A steady clock does not jump when the system time is set, so time-to-lives stay correct; a
    // caller can pass its own clock instead.
    if (!config_.nowMs)
        config_.nowMs = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
}

// Defined here because the unique_ptr members need the complete Peer and Room, which the header
// only declares.
RoomHub::~RoomHub() = default;

int64_t RoomHub::now() const {
    return config_.nowMs();
}

size_t RoomHub::peers() const {
    return peers_.size();
}

void RoomHub::connected(PeerId peer) {
    auto p = std::make_unique<Peer>();
    p->id = peer;
    peers_[peer] = std::move(p);
}

// The peer leaves its room before it is erased, since leaveRoom() works on the Peer object.
void RoomHub::disconnected(PeerId peer) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    leaveRoom(*it->second, true);
    peers_.erase(it);
}

// Packets of an unknown connection are ignored without a log line, as there is no peer to name.
void RoomHub::received(PeerId peer, std::string_view packet) {
    auto it = peers_.find(peer);
    if (it == peers_.end()) return;
    Peer& p = *it->second;
    // The tag byte 0x01 can not begin a JSON text, so one look at the first byte separates the two
    // kinds.
    if (isStreamPacket(packet)) {
        relay(p, packet);
        return;
    }
    // With exceptions off a parse error gives a discarded value. The check for a string "op" here
    // is what lets the handlers dereference textOf(m, "op") unchecked.
    json m = json::parse(packet.begin(), packet.end(), nullptr, false);
    if (m.is_discarded() || !m.is_object() || !textOf(m, "op")) {
        refuse(p, "a packet that is no message");
        return;
    }
    // m.value() throws when a field is present but has another type, so the handlers need no type
    // check for each optional field.
    try {
        handle(p, m);
    } catch (const json::exception&) {
        refuse(p, "a message with a field of the wrong kind");
    }
}

void RoomHub::handle(Peer& p, const json& m) {
    const std::string& op = *textOf(m, "op");
    if (op == "hello") return hello(p, m);
    if (!p.hello) return refuse(p, op + " before hello");
    if (op == "lobby") {
        p.inLobby = m.value("in", false);
        sendTo(p.id, {{"op", "lobby"}, {"in", p.inLobby}});
        if (p.inLobby) sendRoomList(p);
    } else if (op == "create") {
        createRoom(p, m);
    } else if (op == "join") {
        const std::string* name = textOf(m, "name");
        joinRoom(p, name ? *name : std::string(), false);
    } else if (op == "random") {
        joinRoom(p, {}, true);
    } else if (op == "leave") {
        leaveRoom(p, false);
        sendTo(p.id, {{"op", "left"}});
    } else if (op == "props" || op == "score") {
        setProps(p, m);
    } else if (op == "roomflags") {
        setRoomFlags(p, m);
    } else if (op == "load") {
        loadScene(p, m);
    } else if (op == "spawn") {
        spawn(p, m);
    } else if (op == "destroy" || op == "destroyMine") {
        destroy(p, m);
    } else if (op == "chatHello" || op == "chatSub") {
        chatHello(p, m);
    } else if (op == "chat" || op == "private") {
        chatPublish(p, m);
    } else {
        refuse(p, "the unknown message " + capText(op, 32));
    }
}

// A missing, empty or fully stripped nickname becomes "noname"; only after this does handle()
// accept other operations.
void RoomHub::hello(Peer& p, const json& m) {
    const std::string* nick = textOf(m, "nick");
    p.nickname = capText(nick ? *nick : std::string(), kMaxNickname);
    if (p.nickname.empty()) p.nickname = "noname";
    p.hello = true;
    sendTo(p.id, {{"op", "welcome"}, {"nick", p.nickname}, {"server", config_.address}});
}

// Null outside a room and also when the named room no longer exists.
RoomHub::Room* RoomHub::roomOf(Peer& p) {
    if (p.room.empty()) return nullptr;
    auto it = rooms_.find(p.room);
    return it == rooms_.end() ? nullptr : it->second.get();
}

RoomHub::Player* RoomHub::playerOf(Peer& p) {
    Room* r = roomOf(p);
    return r ? r->player(p.actor) : nullptr;
}

// Checks the request, stores the room under its capped name and lets the creator enter, who
// becomes master as the first player.
void RoomHub::createRoom(Peer& p, const json& m) {
    const std::string* raw = textOf(m, "name");
    // Capped before the lookup, so the name tested for being taken is the very key that gets
    // stored.
    std::string name = capText(raw ? *raw : std::string(), kMaxRoomName);
    auto fail = [&](const char* reason) {
        sendTo(p.id, {{"op", "failed"}, {"what", "create"}, {"reason", reason}});
    };
    if (name.empty()) return fail("the room has no name");
    if (!p.room.empty()) return fail("already in a room");
    bool taken = rooms_.count(name) > 0;
    // Names must be unique over all servers, as a join finds a room by name alone; the other
    // servers' rooms are as last known.
    if (directory_ && !taken)
        for (auto& r : directory_->remoteRooms()) taken |= r.name == name;
    if (taken) return fail("a room of that name exists");
    auto room = std::make_unique<Room>();
    room->name = name;
    long long max = wholeNumber<long long>(m, "max", 0);
    // Zero, negative or missing gives kMaxPlayers, and larger wishes are cut: 300 becomes 255.
    room->maxPlayers = max <= 0 ? kMaxPlayers : static_cast<int>(std::min<long long>(max, 255));
    // Held between 0 and 600000 ms, ten minutes, before the cast, so the value fits an int.
    room->playerTtlMs = static_cast<int>(std::clamp(wholeNumber<long long>(m, "ttl", 0), 0LL, 600000LL));
    room->open = m.value("open", true);
    room->visible = m.value("visible", true);
    // The room stays at its address when the unique_ptr moves into the map, so this reference
    // remains good.
    Room& r = *room;
    rooms_[name] = std::move(room);
    enter(p, r);
}

// Looks among this server's rooms first and then in the directory, where a match is answered with
// a redirect instead of an entry.
void RoomHub::joinRoom(Peer& p, const std::string& name, bool random) {
    auto fail = [&](const char* reason) {
        sendTo(p.id, {{"op", "failed"}, {"what", random ? "random" : "join"}, {"reason", reason}});
    };
    if (!p.room.empty()) return fail("already in a room");
    auto joinable = [](int players, int max, bool open) { return open && players < max; };
    if (random) {
        // Takes the first fitting room in name order. Only this random search heeds `visible`; a
        // hidden room can still be joined by its name.
        for (auto& [n, r] : rooms_)
            if (r->visible && joinable(static_cast<int>(r->players.size()), r->maxPlayers, r->open))
                return enter(p, *r);
    } else if (auto it = rooms_.find(name); it != rooms_.end()) {
        // A local room settles the request: if it is closed or full the join fails here and the
        // directory is not asked.
        Room& r = *it->second;
        if (!r.open) return fail("the room is closed");
        if (static_cast<int>(r.players.size()) >= r.maxPlayers) return fail("the room is full");
        return enter(p, r);
    }
    if (directory_) {
        for (auto& r : directory_->remoteRooms()) {
            if ((random && !r.visible) || (!random && r.name != name)) continue;
            // A record that carries this server's own address is skipped, so a client is not
            // redirected to where it already is.
            if (!joinable(r.players, r.maxPlayers, r.open) || r.server == config_.address) continue;
            sendTo(p.id, {{"op", "redirect"}, {"address", r.server}, {"name", r.name}});
            return;
        }
    }
    fail(random ? "no room can be joined" : "no such room");
}

// Callers must have checked that the peer is in no room and that there is space; nothing is
// checked here.
void RoomHub::enter(Peer& p, Room& room) {
    Player pl;
    pl.actor = room.nextActor++;
    pl.nickname = p.nickname;
    pl.peer = p.id;
    // Appended with the highest number so far, which keeps the vector sorted by actor.
    room.players.push_back(pl);
    p.room = room.name;
    p.actor = pl.actor;
    if (room.master == 0) room.master = pl.actor;
    // Built after the newcomer was added, so the list in "joined" includes the player it is sent
    // to.
    json players = json::array();
    for (auto& other : room.players) players.push_back(playerJson(other));
    json objects = json::array();
    for (auto& [v, o] : room.objects)
        objects.push_back({{"view", v}, {"owner", o.owner}, {"template", o.templateName},
                           {"pos", o.pos}, {"rot", o.rot}});
    sendTo(p.id, {{"op", "joined"},
                  {"room", {{"name", room.name}, {"max", room.maxPlayers}, {"ttl", room.playerTtlMs},
                            {"open", room.open}, {"visible", room.visible},
                            {"scene", room.scene}, {"master", room.master}}},
                  {"actor", pl.actor},
                  {"players", players},
                  {"objects", objects}});
    // The newcomer is left out, having just got the full state in "joined".
    toRoom(room, {{"op", "entered"}, {"player", playerJson(pl)}}, pl.actor);
    roomChanged(room);
}

// Ends a stay in one of two ways: a drop in a room with a time-to-live keeps the place as
// inactive, everything else removes the player.
void RoomHub::leaveRoom(Peer& p, bool dropped) {
    Room* room = roomOf(p);
    int actor = p.actor;
    // Cleared first, so the peer counts as outside whichever way the function returns; `room` and
    // `actor` were read before.
    p.room.clear();
    p.actor = 0;
    if (!room) return;
    Player* pl = room->player(actor);
    if (!pl) return;
    // No roomChanged() follows here: an inactive player still takes a place, so the player count
    // in the room's record stays the same.
    if (dropped && room->playerTtlMs > 0) {
        // Set before the messages go out, so toRoom() no longer sends to the closed connection.
        pl->peer = 0;
        pl->droppedAt = now();
        toRoom(*room, {{"op", "inactive"}, {"actor", actor}});
        pickMaster(*room);
        return;
    }
    removePlayer(*room, actor);
}

// Removes the player's objects, then the player, then an emptied room. `room` may be destroyed on
// return, so callers must not touch it afterwards.
void RoomHub::removePlayer(Room& room, int actor) {
    // Collected first, because destroyObject() erases from the map being walked. Objects of owner
    // 0, the coins, stay in the room.
    std::vector<uint32_t> theirs;
    for (auto& [v, o] : room.objects)
        if (o.owner == actor) theirs.push_back(v);
    for (auto v : theirs) destroyObject(room, v);
    std::erase_if(room.players, [&](const Player& pl) { return pl.actor == actor; });
    toRoom(room, {{"op", "gone"}, {"actor", actor}});
    if (room.players.empty()) {
        // A copy, since room.name dies with the room and the directory still needs it.
        std::string name = room.name;
        rooms_.erase(name);  // `room` is gone from here on
        if (directory_) directory_->roomRemoved(name);
        sendRoomLists();
        return;
    }
    pickMaster(room);
    roomChanged(room);
}

// Keeps an active master; otherwise the active player with the lowest actor number takes over.
// With nobody active the master stays unchanged.
void RoomHub::pickMaster(Room& room) {
    Player* master = room.player(room.master);
    if (master && master->active()) return;
    for (auto& pl : room.players) {
        if (!pl.active()) continue;
        room.master = pl.actor;
        toRoom(room, {{"op", "master"}, {"actor", pl.actor}});
        return;
    }
}

void RoomHub::tick() {
    int64_t t = now();
    // Gathered before any removal, which would change the vectors and perhaps the map under the
    // loops. With a time-to-live of 5000, a player dropped at 10000 expires on the first tick at
    // 15000 or later.
    std::vector<std::pair<std::string, int>> expired;
    for (auto& [name, room] : rooms_)
        for (auto& pl : room->players)
            if (!pl.active() && t - pl.droppedAt >= room->playerTtlMs)
                expired.emplace_back(name, pl.actor);
    for (auto& [name, actor] : expired)
        if (auto it = rooms_.find(name); it != rooms_.end()) removePlayer(*it->second, actor);
}

// Handles both "score" and "props"; each is stored for later joiners and sent to the whole room,
// the sender included.
void RoomHub::setProps(Peer& p, const json& m) {
    Player* pl = playerOf(p);
    if (!pl) return refuse(p, "properties outside a room");
    // "actor" may be left out and then means the sender.
    if (wholeNumber<int>(m, "actor", pl->actor) != pl->actor) return refuse(p, "another player's properties");
    Room& room = *roomOf(p);
    if (*textOf(m, "op") == "score") {
        auto it = m.find("score");
        if (it == m.end() || !it->is_number_integer()) return refuse(p, "a score that is no integer");
        pl->score = it->get<long long>();
        toRoom(room, {{"op", "score"}, {"actor", pl->actor}, {"score", pl->score}});
        return;
    }
    auto it = m.find("props");
    // Sixteen entries in a message pass, seventeen refuse it as a whole.
    if (it == m.end() || !it->is_object() || it->size() > 16)
        return refuse(p, "properties that are no table");
    json accepted = json::object();
    for (auto& [k, v] : it->items()) {
        // Fractions, null, nested values and long strings are skipped one by one, while the other
        // entries of the message still count.
        bool plain = v.is_boolean() || v.is_number_integer() ||
                     (v.is_string() && v.get_ref<const std::string&>().size() <= kMaxNickname);
        if (k.size() > kMaxNickname || !plain) continue;
        pl->props[k] = v;
        // Only what was stored is passed on, so clients and server hold the same properties.
        accepted[k] = v;
    }
    toRoom(room, {{"op", "props"}, {"actor", pl->actor}, {"props", accepted}});
}

void RoomHub::setRoomFlags(Peer& p, const json& m) {
    Room* room = roomOf(p);
    if (!room || room->master != p.actor) return refuse(p, "room flags from a player not master");
    // A flag missing from the message keeps its present value.
    room->open = m.value("open", room->open);
    room->visible = m.value("visible", room->visible);
    toRoom(*room, {{"op", "roomflags"}, {"open", room->open}, {"visible", room->visible}});
    roomChanged(*room);
}

void RoomHub::loadScene(Peer& p, const json& m) {
    Room* room = roomOf(p);
    if (!room || room->master != p.actor) return refuse(p, "a scene load by a player not master");
    const std::string* scene = textOf(m, "scene");
    if (!scene || std::find(config_.scenes.begin(), config_.scenes.end(), *scene) == config_.scenes.end())
        return refuse(p, "a scene load off the network tracks");
    // Remembered so that a player who joins later learns the scene from "joined".
    room->scene = *scene;
    toRoom(*room, {{"op", "load"}, {"scene", *scene}});
}

// Checks template, pose and number of objects before anything is created, then tells the whole
// room, the creator included, the view number.
void RoomHub::spawn(Peer& p, const json& m) {
    Room* room = roomOf(p);
    if (!room) return refuse(p, "an object outside a room");
    const std::string* tmpl = textOf(m, "template");
    if (!tmpl || !allowedTemplate(*tmpl)) return refuse(p, "an object of a template not allowed");
    if (!finiteArray(m.value("pos", json()), 3) || !finiteArray(m.value("rot", json()), 4))
        return refuse(p, "an object at a pose that is not finite");
    // Counted by creator, not owner, so coins count too: with four alive a fifth is refused until
    // one is destroyed.
    int mine = 0;
    for (auto& [v, o] : room->objects) mine += o.creator == p.actor;
    if (mine >= kMaxObjectsPerPlayer) return refuse(p, "too many objects of one player");
    Object o;
    // One counter serves all rooms, so objects in different rooms do not share a number.
    o.view = nextView_++;
    o.creator = p.actor;
    o.owner = isCoinTemplate(*tmpl) ? 0 : p.actor;
    o.templateName = *tmpl;
    // Indexing a const JSON object needs the key to exist; the finiteArray() checks above have
    // already ruled out a missing one.
    o.pos = m["pos"];
    o.rot = m["rot"];
    room->objects[o.view] = o;
    toRoom(*room, {{"op", "spawned"}, {"view", o.view}, {"owner", o.owner}, {"template", o.templateName},
                   {"pos", o.pos}, {"rot", o.rot}, {"creator", o.creator}});
}

void RoomHub::destroy(Peer& p, const json& m) {
    Room* room = roomOf(p);
    if (!room) return refuse(p, "a destroy outside a room");
    if (*textOf(m, "op") == "destroyMine") {
        // Two passes again, as erasing while walking the map would break the loop.
        std::vector<uint32_t> mine;
        for (auto& [v, o] : room->objects)
            if (o.owner == p.actor) mine.push_back(v);
        for (auto v : mine) destroyObject(*room, v);
        return;
    }
    // Without a "view" this is 0, and numbering starts at 1, so the lookup finds nothing.
    auto view = wholeNumber<uint32_t>(m, "view", 0u);
    auto it = room->objects.find(view);
    if (it == room->objects.end()) return refuse(p, "a destroy of an object that is gone");
    // Owner 0 passes for any member. The first destroy erases the coin, so a second one is refused
    // as gone and only one "destroyed" goes out.
    if (it->second.owner != 0 && it->second.owner != p.actor)
        return refuse(p, "a destroy of another player's object");
    destroyObject(*room, view);
}

void RoomHub::destroyObject(Room& room, uint32_t view) {
    if (!room.objects.erase(view)) return;
    toRoom(room, {{"op", "destroyed"}, {"view", view}});
}

// Decodes a record only to check it; the other active players get the original bytes, sent
// unreliably.
void RoomHub::relay(Peer& p, std::string_view packet) {
    auto rec = decodeStream(packet);
    Room* room = roomOf(p);
    if (!rec || !room) return;
    auto it = room->objects.find(rec->view);
    // Records are many: a bad one is dropped without a refusal line each.
    if (it == room->objects.end() || it->second.owner != p.actor || !allFinite(rec->values)) return;
    std::string bytes(packet);
    for (auto& pl : room->players)
        if (pl.active() && pl.actor != p.actor) transport_.send(pl.peer, bytes, false);
}

// "chatHello" sets the chat name and must come before "chatSub", which adds channels to those
// already held.
void RoomHub::chatHello(Peer& p, const json& m) {
    if (*textOf(m, "op") == "chatHello") {
        const std::string* user = textOf(m, "user");
        p.chatUser = capText(user ? *user : std::string(), kMaxNickname);
        if (p.chatUser.empty()) p.chatUser = p.nickname;
        sendTo(p.id, {{"op", "chatReady"}, {"user", p.chatUser}});
        return;
    }
    if (p.chatUser.empty()) return refuse(p, "channels before the chat connected");
    auto it = m.find("channels");
    if (it == m.end() || !it->is_array()) return refuse(p, "channels that are no list");
    for (auto& c : *it) {
        // Entries that are no strings, or come once eight channels are held, are passed over
        // without failing the message.
        if (!c.is_string() || p.channels.size() >= kMaxChannels) continue;
        // The same cap as in chatPublish(), so a long name is cut alike in both and still matches.
        auto name = capText(c.get<std::string>(), kMaxRoomName);
        if (!name.empty()) p.channels.insert(name);
    }
    sendTo(p.id, {{"op", "chatSubscribed"}, {"channels", p.channels}});
}

// Builds the line from the connection's own chat name, delivers it on this server and then hands
// it to the directory.
void RoomHub::chatPublish(Peer& p, const json& m) {
    if (p.chatUser.empty()) return refuse(p, "a line before the chat connected");
    const std::string* text = textOf(m, "text");
    ChatLine line;
    line.sender = p.chatUser;
    line.text = capText(text ? *text : std::string(), kMaxChatLine);
    if (line.text.empty()) return;
    // Only logged: the line goes on under the connection's real chat name.
    if (const std::string* claimed = textOf(m, "sender"); claimed && *claimed != p.chatUser)
        refuse(p, "a line with a claimed sender");
    if (*textOf(m, "op") == "private") {
        const std::string* to = textOf(m, "to");
        line.to = capText(to ? *to : std::string(), kMaxNickname);
        if (line.to.empty()) return refuse(p, "a private line to nobody");
    } else {
        const std::string* channel = textOf(m, "channel");
        line.channel = capText(channel ? *channel : std::string(), kMaxRoomName);
        if (!p.channels.count(line.channel)) return refuse(p, "a line in a channel not joined");
    }
    deliverChat(line);
    if (!line.to.empty()) {  // the sender sees their own private line too
        json echo = {{"op", "chat"}, {"channel", ""}, {"sender", line.sender}, {"text", line.text}, {"to", line.to}};
        // For a line to oneself deliverChat() has already reached the sender, and an echo would
        // show it twice.
        if (line.to != p.chatUser) sendTo(p.id, echo);
    }
    if (directory_) directory_->publishChat(line);
}

// Caps the text again, as it comes from another server, and delivers it only here. Publishing it
// once more would send it round the servers without end.
void RoomHub::remoteChat(const ChatLine& line) {
    ChatLine l = line;
    l.sender = capText(l.sender, kMaxNickname);
    l.text = capText(l.text, kMaxChatLine);
    if (!l.text.empty()) deliverChat(l);
}

// An empty `to` means a channel line for that channel's subscribers; otherwise it goes to peers
// whose chat name equals `to`.
void RoomHub::deliverChat(const ChatLine& line) {
    json m = {{"op", "chat"}, {"channel", line.channel}, {"sender", line.sender}, {"text", line.text},
              {"to", line.to}};
    for (auto& [id, peer] : peers_) {
        if (peer->chatUser.empty()) continue;
        bool reaches = line.to.empty() ? peer->channels.count(line.channel) > 0 : peer->chatUser == line.to;
        if (reaches) sendTo(id, m);
    }
}

// The player count includes dropped players whose place is still held, matching the test for a
// full room.
RoomRecord RoomHub::record(const Room& room) const {
    return {room.name, static_cast<int>(room.players.size()), room.maxPlayers, room.open, room.visible,
            config_.address};
}

std::vector<RoomRecord> RoomHub::rooms() const {
    std::vector<RoomRecord> out;
    for (auto& [n, r] : rooms_) out.push_back(record(*r));
    return out;
}

void RoomHub::roomChanged(Room& room) {
    if (directory_) directory_->roomChanged(record(room));
    sendRoomLists();
}

void RoomHub::remoteRoomsChanged() {
    sendRoomLists();
}

// Local rooms are added first, so for a name listed by both this server's own record wins.
void RoomHub::sendRoomList(Peer& p) {
    json list = json::array();
    std::set<std::string> seen;
    auto add = [&](const RoomRecord& r) {
        if (!r.visible || !r.open || !seen.insert(r.name).second) return;
        list.push_back({{"name", r.name}, {"players", r.players}, {"max", r.maxPlayers}});
    };
    for (auto& [n, r] : rooms_) add(record(*r));
    if (directory_)
        for (auto& r : directory_->remoteRooms()) add(r);
    sendTo(p.id, {{"op", "rooms"}, {"rooms", list}});
}

void RoomHub::sendRoomLists() {
    for (auto& [id, p] : peers_)
        if (p->inLobby) sendRoomList(*p);
}

json RoomHub::playerJson(const Player& pl) const {
    return {{"actor", pl.actor}, {"nick", pl.nickname}, {"props", pl.props}, {"score", pl.score},
            {"active", pl.active()}};
}

// Actor numbers start at 1, so the default exceptActor of 0 leaves nobody out.
void RoomHub::toRoom(Room& room, const json& m, int exceptActor) {
    // Serialized once for all receivers. A strict dump would throw on invalid UTF-8; this one
    // writes a replacement character.
    std::string bytes = m.dump(-1, ' ', false, json::error_handler_t::replace);
    for (auto& pl : room.players)
        if (pl.active() && pl.actor != exceptActor) transport_.send(pl.peer, bytes, true);
}

void RoomHub::sendTo(PeerId peer, const json& m) {
    transport_.send(peer, m.dump(-1, ' ', false, json::error_handler_t::replace), true);
}

// Only records the line; the client gets no answer and stays connected.
void RoomHub::refuse(Peer& p, const std::string& what) {
    std::string line = "refused from " + (p.nickname.empty() ? std::string("a new connection") : p.nickname) +
                       ": " + what;
    // Keeps the newest 1000 lines, so a client sending bad messages can not grow the memory
    // without limit.
    if (refusals_.size() >= 1000) refusals_.erase(refusals_.begin());
    refusals_.push_back(line);
}

}  // namespace services::rooms
