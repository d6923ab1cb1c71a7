/*
 * Keeps the client's picture of a connection, lobby, room and chat, and turns it into JSON
 * messages for the link and events for listeners. Game calls mostly just send a request; the state
 * changes when the answer comes back through deliver() and handle(), which update the fields first
 * and then call listeners by way of emit(). Stream records take a separate binary path, filtered
 * by a sequence number for each object and channel. Requests wait for the server's welcome, and
 * room news counts only while a room is joined. Failures found on this side are posted to the
 * completion queue, so a caller never gets its answer inside its own call.
 */
#include "services/rooms/client/Rooms.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "services/common/json_number.h"
#include "services/rooms/common/JsonFields.h"
#include "services/rooms/common/RoomRules.h"

namespace services {

using nlohmann::json;
using rooms::capText;
// Numbers from the server: past their type's range a message is malformed, never cast.
using services::wholeNumber;

// Empty both for a missing key and for a value of another kind: a property stored as the integer 1
// gives nullopt here, not true.
std::optional<bool> RoomPlayer::flag(const std::string& key) const {
    auto it = properties.find(key);
    if (it == properties.end() || !std::holds_alternative<bool>(it->second)) return std::nullopt;
    return std::get<bool>(it->second);
}

// As strict as flag(): a bool or a string under this key gives nullopt and is never converted.
std::optional<long long> RoomPlayer::integer(const std::string& key) const {
    auto it = properties.find(key);
    if (it == properties.end() || !std::holds_alternative<long long>(it->second)) return std::nullopt;
    return std::get<long long>(it->second);
}

namespace {
// A scene name from the room as the log shows it: capped, control characters dropped.
constexpr size_t kMaxLoggedScene = 64;
// The visitor sees the value in its own type, so a bool stays a JSON bool and a number stays a
// number, which mergeProps() on the receiving side tells apart. The key is captured under a new
// name because C++17 lambdas can't capture a structured binding directly.
json toJson(const RoomProperties& props) {
    json out = json::object();
    for (auto& [k, v] : props) std::visit([&, &key = k](const auto& x) { out[key] = x; }, v);
    return out;
}
// Merges rather than replaces: keys absent from the message keep their old value. Values that are
// neither bool, integer nor string, such as 1.5 or null, are skipped, and so leave an existing
// value under that key in place too.
void mergeProps(RoomProperties& into, const json& props) {
    if (!props.is_object()) return;
    for (auto& [k, v] : props.items()) {
        std::string key = capText(k, rooms::kMaxNickname);
        if (v.is_boolean()) into[key] = v.get<bool>();
        else if (v.is_number_integer()) into[key] = v.get<long long>();
        else if (v.is_string()) into[key] = capText(v.get<std::string>(), rooms::kMaxNickname);
    }
}
// Missing fields fall back to defaults, but a field of the wrong kind throws a json exception,
// caught in deliver(). The master and local flags stay false here; markMaster() has to run once
// the player is in the list.
RoomPlayer playerFrom(const json& j) {
    RoomPlayer p;
    p.actor = wholeNumber<int>(j, "actor", 0);
    p.nickname = capText(j.value("nick", std::string()), rooms::kMaxNickname);
    mergeProps(p.properties, j.value("props", json::object()));
    p.score = wholeNumber<long long>(j, "score", 0);
    p.active = j.value("active", true);
    return p;
}
// Needs an array of exactly n finite numbers. A missing field arrives as null and fails the array
// test. On failure, out may already hold the first values, so the caller must drop the whole
// object.
bool readFloats(const json& a, float* out, size_t n) {
    if (!a.is_array() || a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!rooms::finiteFloat(a[i])) return false;
        out[i] = static_cast<float>(a[i].get<double>());
    }
    return true;
}
}  // namespace

Rooms::Rooms(engine::Completions& queue, std::unique_ptr<RoomLink> link, RoomsConfig config)
    : queue_(queue), link_(std::move(link)), config_(std::move(config)) {
    // Written as a negated range so that NaN, which fails every comparison, also ends up at 20. A
    // rate of 100 is kept; 0, -5 and 101 become 20.
    if (!(config_.sendRate > 0 && config_.sendRate <= 100)) config_.sendRate = 20;
}

Rooms::~Rooms() {
    if (linkOpen_) link_->close();
}

// Ids start at 1 and are not reused, so an old id passed to unlisten() can't remove a later
// listener.
uint64_t Rooms::listen(engine::Owner owner, RoomEvents events) {
    listeners_[nextListener_] = {std::move(owner), std::move(events)};
    return nextListener_++;
}

void Rooms::unlisten(uint64_t id) {
    listeners_.erase(id);
}

template <class F>
void Rooms::emit(F&& f) {
    // Works on a snapshot of the ids, since callbacks may add or remove listeners while the loop
    // runs. A listener added during an event first hears the next one.
    std::vector<uint64_t> ids;
    for (auto& [id, l] : listeners_) ids.push_back(id);
    for (auto id : ids) {
        auto it = listeners_.find(id);  // an earlier callback may have removed it
        if (it == listeners_.end()) continue;
        // A listener registered without an owner stays until unlisten(); one whose owner has died
        // is removed here, at the first event after that.
        if (!it->second.owner.none() && !it->second.owner.alive()) {
            listeners_.erase(it);
            continue;
        }
        RoomEvents events = it->second.events;  // the callback may remove its own listener
        f(events);
    }
}

bool Rooms::failing(const char* call) {
    return !config_.failCall.empty() && config_.failCall == call;
}

void Rooms::sendJson(const std::string& json) {
    if (linkOpen_) link_->send(json, true);
}

void Rooms::sendPacket(const std::string& packet, bool reliable) {
    if (linkOpen_) link_->send(packet, reliable);
}

void Rooms::loseConnection() {
    if (linkOpen_) link_->lose();
}

void Rooms::connect(const std::string& nickname) {
    // The name is stored even when the link is already open, but it is sent only with the next
    // hello in linkUp().
    nickname_ = capText(nickname, rooms::kMaxNickname);
    if (linkOpen_) return;
    if (failing("connect")) return failLater(&RoomEvents::disconnected, "connect failed");
    // Set before open() because linkDown() raises the disconnected event only when this flag is
    // on; a link that fails while opening is still reported.
    linkOpen_ = true;
    link_->open(*this);
}

// Runs after the first connection and again after a redirect, so each server gets the nickname
// first. The chat user and channels are remembered on this side and sent again, which restores the
// chat after a lost connection without the game asking.
void Rooms::linkUp() {
    json hello = {{"op", "hello"}, {"nick", nickname_}};
    link_->send(hello.dump(), true);
    if (!chatUser_.empty()) {
        link_->send(json{{"op", "chatHello"}, {"user", chatUser_}}.dump(), true);
        if (!channels_.empty()) link_->send(json{{"op", "chatSub"}, {"channels", channels_}}.dump(), true);
    }
}

// Sequence numbers go together with the objects: in the next room both sides of a stream start
// counting afresh. Raises no event; the callers decide which one fits.
void Rooms::resetRoom() {
    room_ = {};
    players_.clear();
    objects_.clear();
    lastSeq_.clear();
    sendSeq_.clear();
}

// The chat user and channel list survive a lost connection so that linkUp() can replay them;
// disconnect() clears them. All state is reset before the event, so a callback may call connect()
// at once.
void Rooms::linkDown(const std::string& reason) {
    bool wasUp = linkOpen_;
    linkOpen_ = welcomed_ = inLobby_ = chatReady_ = false;
    resetRoom();
    roomList_.clear();
    pendingJoin_.clear();
    pendingRandom_ = false;
    if (wasUp) emit([&](auto& e) { if (e.disconnected) e.disconnected(reason); });
}

void Rooms::disconnect() {
    if (!linkOpen_) return;
    // Must come before close() and before the flag is cleared, as sendJson() drops messages once
    // the link counts as closed.
    if (room_.joined) sendJson(json{{"op", "leave"}}.dump());  // on purpose: no place kept
    link_->close();
    linkOpen_ = welcomed_ = inLobby_ = chatReady_ = false;
    resetRoom();
    roomList_.clear();
    chatUser_.clear();
    channels_.clear();
    // The link's close() brings no linkDown(), so the event is posted from here and arrives at a
    // later drain.
    failLater(&RoomEvents::disconnected, "disconnected");
}

void Rooms::joinLobby() {
    if (welcomed_) sendJson(json{{"op", "lobby"}, {"in", true}}.dump());
}

void Rooms::leaveLobby() {
    if (welcomed_ && inLobby_) sendJson(json{{"op", "lobby"}, {"in", false}}.dump());
}

// The weak pointer tells the posted task whether this object still exists. When Rooms is destroyed
// before the drain, life_ expires and the task does nothing, without touching the dead this
// pointer.
void Rooms::failLater(ReasonEvent RoomEvents::*event, const std::string& why) {
    std::weak_ptr<int> life = life_;
    queue_.post({}, [this, life, event, why] {
        if (!life.expired()) emit([&](auto& e) { if (e.*event) (e.*event)(why); });
    });
}

void Rooms::createRoom(const std::string& name, const RoomOptions& o) {
    if (failing("createRoom") || !welcomed_)
        return failLater(&RoomEvents::createRoomFailed, welcomed_ ? "create failed" : "not connected");
    // Out-of-range options are pulled into range rather than refused: 300 players become 255, -1
    // becomes 0, which leaves the choice to the server, and a negative time to live becomes 0.
    sendJson(json{{"op", "create"}, {"name", name}, {"max", std::clamp(o.maxPlayers, 0, 255)},
                  {"ttl", std::max(0, o.playerTtlMs)}, {"open", o.open}, {"visible", o.visible}}
                 .dump());
}

void Rooms::joinRoom(const std::string& name) {
    if (failing("joinRoom") || !welcomed_)
        return failLater(&RoomEvents::joinRoomFailed, welcomed_ ? "join failed" : "not connected");
    sendJson(json{{"op", "join"}, {"name", name}}.dump());
}

void Rooms::joinRandomRoom() {
    if (failing("joinRandomRoom") || !welcomed_)
        return failLater(&RoomEvents::joinRandomFailed, welcomed_ ? "random join failed" : "not connected");
    sendJson(json{{"op", "random"}}.dump());
}

// The room state stays as it is until the server answers with "left"; until then inRoom() is still
// true.
void Rooms::leaveRoom() {
    if (!room_.joined) return;
    sendJson(json{{"op", "leave"}}.dump());
}

void Rooms::setRoomOpen(bool open) {
    if (isMaster()) sendJson(json{{"op", "roomflags"}, {"open", open}}.dump());
}

void Rooms::setRoomVisible(bool visible) {
    if (isMaster()) sendJson(json{{"op", "roomflags"}, {"visible", visible}}.dump());
}

void Rooms::loadScene(const std::string& scene) {
    if (isMaster()) sendJson(json{{"op", "load"}, {"scene", scene}}.dump());
}

const RoomPlayer* Rooms::player(int actor) const {
    for (auto& p : players_)
        if (p.actor == actor) return &p;
    return nullptr;
}

RoomPlayer* Rooms::findPlayer(int actor) {
    for (auto& p : players_)
        if (p.actor == actor) return &p;
    return nullptr;
}

const RoomPlayer* Rooms::localPlayer() const {
    return room_.joined ? player(room_.actor) : nullptr;
}

// The local copy changes at once, so the game reads its own values back without waiting. No event
// is raised here; playerPropertiesChanged follows only from a "props" message.
void Rooms::setLocalProperties(const RoomProperties& props) {
    if (!room_.joined) return;
    if (auto* me = findPlayer(room_.actor))
        for (auto& [k, v] : props) me->properties[k] = v;
    sendJson(json{{"op", "props"}, {"actor", room_.actor}, {"props", toJson(props)}}.dump());
}

void Rooms::setLocalScore(long long score) {
    if (!room_.joined) return;
    if (auto* me = findPlayer(room_.actor)) me->score = score;
    sendJson(json{{"op", "score"}, {"actor", room_.actor}, {"score", score}}.dump());
}

void Rooms::instantiate(const std::string& templateName, const float position[3], const float rotation[4]) {
    if (!room_.joined) return;
    json pos = json::array(), rot = json::array();
    for (int i = 0; i < 3; ++i) pos.push_back(position[i]);
    for (int i = 0; i < 4; ++i) rot.push_back(rotation[i]);
    sendJson(json{{"op", "spawn"}, {"template", templateName}, {"pos", pos}, {"rot", rot}}.dump());
}

void Rooms::destroy(uint32_t view) {
    if (room_.joined) sendJson(json{{"op", "destroy"}, {"view", view}}.dump());
}

void Rooms::destroyMine() {
    if (room_.joined) sendJson(json{{"op", "destroyMine"}}.dump());
}

const NetObject* Rooms::object(uint32_t view) const {
    auto it = objects_.find(view);
    return it == objects_.end() ? nullptr : &it->second;
}

// Silently drops records for unknown or foreign objects and for values that aren't finite. Each
// pair of object and channel has its own counter: it starts at 0 and is raised before use, so the
// first record carries 1. Sent unreliably, since a later record replaces a lost one.
void Rooms::sendStream(uint32_t view, rooms::StreamChannel channel, const std::vector<float>& values) {
    auto* o = object(view);
    if (!linkOpen_ || !o || !o->mine || !rooms::allFinite(values)) return;
    rooms::StreamRecord r;
    r.channel = channel;
    r.view = view;
    r.seq = ++sendSeq_[{view, static_cast<uint8_t>(channel)}];
    r.values = values;
    link_->send(rooms::encodeStream(r), false);
}

void Rooms::chatConnect(const std::string& user) {
    chatUser_ = capText(user, rooms::kMaxNickname);
    if (welcomed_) sendJson(json{{"op", "chatHello"}, {"user", chatUser_}}.dump());
}

// Only new names are added to the remembered list, but the request carries all the names given.
// Before the welcome, or without a chat user, they are just remembered for linkUp().
void Rooms::chatSubscribe(const std::vector<std::string>& channels) {
    for (auto& c : channels)
        if (std::find(channels_.begin(), channels_.end(), c) == channels_.end()) channels_.push_back(c);
    if (welcomed_ && !chatUser_.empty()) sendJson(json{{"op", "chatSub"}, {"channels", channels}}.dump());
}

void Rooms::chatPublish(const std::string& channel, const std::string& text) {
    if (chatReady_) sendJson(json{{"op", "chat"}, {"channel", channel}, {"text", text}}.dump());
}

void Rooms::chatPrivate(const std::string& to, const std::string& text) {
    if (chatReady_) sendJson(json{{"op", "private"}, {"to", to}, {"text", text}}.dump());
}

// Derives both flags of every player from room_, so it must run after each change to the player
// list, the master or the local actor.
void Rooms::markMaster() {
    for (auto& p : players_) {
        p.isMaster = p.actor == room_.master;
        p.isLocal = p.actor == room_.actor;
    }
}

// Scene names come from a peer, so only an exact match in loadable_ reaches the loader. With sync
// off, nothing is loaded or logged.
void Rooms::requestScene(const std::string& scene) {
    if (!sceneSync_ || scene.empty()) return;
    if (!loader_) {
        engine::log("rooms: the room loads " + capText(scene, kMaxLoggedScene) +
                    " but nothing loads scenes here");
        return;
    }
    if (std::find(loadable_.begin(), loadable_.end(), scene) == loadable_.end()) {
        engine::log("rooms: the room asks for the scene \"" + capText(scene, kMaxLoggedScene) +
                    "\", which is no network track; not loaded");
        return;
    }
    loader_(scene);
}

void Rooms::deliver(const std::string& packet) {
    if (rooms::isStreamPacket(packet)) {
        auto rec = rooms::decodeStream(packet);
        if (!rec || !rooms::allFinite(rec->values)) return;
        auto* o = object(rec->view);
        // Streams for an object not yet spawned or already destroyed are dropped, and so are
        // echoes of the local player's own, whose state is decided here.
        if (!o || o->mine) return;
        auto key = std::make_pair(rec->view, static_cast<uint8_t>(rec->channel));
        auto it = lastSeq_.find(key);
        // Unsequenced packets can arrive late or twice; a record no newer than the last applied
        // one would move the object back. The first record for a key is accepted whatever its
        // number.
        if (it != lastSeq_.end() && !rooms::newerSeq(rec->seq, it->second)) return;
        lastSeq_[key] = rec->seq;
        emit([&](auto& e) { if (e.stream) e.stream(*rec); });
        return;
    }
    // Parsing without exceptions: broken text gives a discarded value and is dropped quietly,
    // while a field of the wrong kind throws inside handle() and is logged below.
    json m = json::parse(packet, nullptr, false);
    if (m.is_discarded() || !m.is_object()) return;
    try {
        handle(m);
    } catch (const json::exception& e) {
        engine::log(std::string("rooms: a message with a field of the wrong kind: ") + e.what());
    }
}

void Rooms::handle(const json& m) {
    std::string op = m.value("op", std::string());
    if (op == "welcome") {
        // After a redirect welcomed_ is already true and pendingJoin_ names the room, so the new
        // server's welcome leads straight to a join and the game hears no second
        // connectedToMaster.
        bool first = !welcomed_;
        welcomed_ = true;
        nickname_ = capText(m.value("nick", nickname_), rooms::kMaxNickname);
        if (!pendingJoin_.empty()) {
            sendJson(json{{"op", "join"}, {"name", pendingJoin_}}.dump());
            pendingJoin_.clear();
        } else if (first) {
            emit([](auto& e) { if (e.connectedToMaster) e.connectedToMaster(); });
        }
    } else if (op == "lobby") {
        inLobby_ = m.value("in", false);
        if (!inLobby_) roomList_.clear();
        emit([&](auto& e) {
            auto& f = inLobby_ ? e.joinedLobby : e.leftLobby;
            if (f) f();
        });
    } else if (op == "rooms") {
        roomList_.clear();
        for (auto& r : m.value("rooms", json::array())) {
            RoomListing l{capText(r.value("name", std::string()), rooms::kMaxRoomName), wholeNumber<int>(r, "players", 0),
                          wholeNumber<int>(r, "max", 0)};
            // Entries without a name are left out, since a room is joined by name.
            if (!l.name.empty()) roomList_.push_back(l);
        }
        emit([&](auto& e) { if (e.roomListUpdate) e.roomListUpdate(roomList_); });
    } else if (op == "joined") {
        // Read whole before anything changes: a malformed answer leaves the state as it was.
        auto& r = m.at("room");
        RoomState next;
        next.joined = true;
        next.name = capText(r.value("name", std::string()), rooms::kMaxRoomName);
        next.max = wholeNumber<int>(r, "max", 0);
        next.open = r.value("open", true);
        next.visible = r.value("visible", true);
        next.scene = r.value("scene", std::string());
        next.master = wholeNumber<int>(r, "master", 0);
        next.actor = wholeNumber<int>(m, "actor", 0);
        std::vector<RoomPlayer> players;
        for (auto& p : m.value("players", json::array())) players.push_back(playerFrom(p));
        const json objects = m.value("objects", json::array());
        // From here the order matters: the old room is cleared, then room_ and the players are
        // set, and only then are the objects added. The "spawned" branch is reached only while a
        // room is joined, and it compares owners with room_.actor.
        resetRoom();
        room_ = std::move(next);
        players_ = std::move(players);
        markMaster();
        for (auto o : objects) {
            // Each object is handled on its own, so a malformed one is left out without losing the
            // join. "quiet" holds back objectSpawned; listeners find these objects in objects()
            // when joinedRoom arrives.
            try {
                o["op"] = "spawned";
                o["quiet"] = true;
                handle(o);
            } catch (const json::exception&) {
                engine::log("rooms: a room object with a field of the wrong kind is left out");
            }
        }
        if (inLobby_) {  // joining a room leaves the lobby
            inLobby_ = false;
            roomList_.clear();
        }
        emit([](auto& e) { if (e.joinedRoom) e.joinedRoom(); });
        // Comes after joinedRoom, so listeners know of the room before its scene starts to load.
        requestScene(room_.scene);
    } else if (op == "redirect") {
        pendingJoin_ = m.value("name", std::string());
        welcomed_ = true;  // the game stays connected while the link moves
        link_->redirect(m.value("address", std::string()));
    } else if (op == "failed") {
        std::string what = m.value("what", std::string()), reason = m.value("reason", std::string());
        emit([&](auto& e) {
            // Any kind other than "create" or "random" is reported as a failed join.
            auto& f = what == "create" ? e.createRoomFailed : what == "random" ? e.joinRandomFailed : e.joinRoomFailed;
            if (f) f(reason);
        });
    } else if (op == "left") {
        // A "left" that arrives when no room is joined resets the state but raises no event.
        bool was = room_.joined;
        resetRoom();
        if (was) emit([](auto& e) { if (e.leftRoom) e.leftRoom(); });
    } else if (op == "chatReady") {
        chatReady_ = true;
        emit([](auto& e) { if (e.chatConnected) e.chatConnected(); });
    } else if (op == "chat") {
        RoomChatLine l{capText(m.value("channel", std::string()), rooms::kMaxRoomName),
                       capText(m.value("sender", std::string()), rooms::kMaxNickname),
                       capText(m.value("text", std::string()), rooms::kMaxChatLine),
                       capText(m.value("to", std::string()), rooms::kMaxNickname)};
        if (!l.text.empty()) emit([&](auto& e) { if (e.chatLine) e.chatLine(l); });
    } else if (!room_.joined) {
        return;  // room news that crossed a leave
    } else if (op == "entered") {
        RoomPlayer p = playerFrom(m.at("player"));
        // A player already listed is neither added twice nor announced again.
        if (findPlayer(p.actor)) return;
        players_.push_back(p);
        std::sort(players_.begin(), players_.end(), [](auto& a, auto& b) { return a.actor < b.actor; });
        markMaster();
        // Looked up again by actor, because p is only a copy made before markMaster() set the
        // flags, and sorting moves the entries: with 1 and 3 listed, 2 goes between them.
        emit([&](auto& e) { if (e.playerEntered) e.playerEntered(*findPlayer(p.actor)); });
    } else if (op == "gone") {
        int actor = wholeNumber<int>(m, "actor", 0);
        auto it = std::find_if(players_.begin(), players_.end(), [&](auto& p) { return p.actor == actor; });
        if (it == players_.end()) return;
        // Copied before the erase, so listeners can still read the player's name and score
        // although the list no longer holds the entry.
        RoomPlayer p = *it;
        players_.erase(it);
        emit([&](auto& e) { if (e.playerLeft) e.playerLeft(p); });
    } else if (op == "inactive") {
        if (auto* p = findPlayer(wholeNumber<int>(m, "actor", 0))) p->active = false;
    } else if (op == "master") {
        room_.master = wholeNumber<int>(m, "actor", 0);
        markMaster();
        if (auto* p = findPlayer(room_.master)) emit([&](auto& e) { if (e.masterChanged) e.masterChanged(*p); });
    } else if (op == "props" || op == "score") {
        auto* p = findPlayer(wholeNumber<int>(m, "actor", 0));
        if (!p) return;
        if (op == "score") p->score = wholeNumber<long long>(m, "score", 0);
        else mergeProps(p->properties, m.value("props", json::object()));
        // Keeps the number rather than the pointer: a callback may change the list, so each
        // listener's call finds the player anew, or is skipped if the player has gone.
        int actor = p->actor;
        emit([&](auto& e) {
            if (auto* q = findPlayer(actor); q && e.playerPropertiesChanged) e.playerPropertiesChanged(*q);
        });
    } else if (op == "roomflags") {
        // A field the message lacks keeps its current value, as setRoomOpen() and setRoomVisible()
        // each send just one of the two.
        room_.open = m.value("open", room_.open);
        room_.visible = m.value("visible", room_.visible);
    } else if (op == "load") {
        // Stored even when sync is off or the scene is refused, so roomScene() still tells what
        // the room is playing.
        room_.scene = m.value("scene", std::string());
        requestScene(room_.scene);
    } else if (op == "spawned") {
        NetObject o;
        o.view = wholeNumber<uint32_t>(m, "view", 0u);
        o.owner = wholeNumber<int>(m, "owner", 0);
        o.templateName = m.value("template", std::string());
        // View 0 is the default for a missing number and so never names an object. An object with
        // a template that isn't allowed, or with a malformed position or rotation, is dropped
        // whole, without an event.
        if (o.view == 0 || !rooms::allowedTemplate(o.templateName) || !readFloats(m.value("pos", json()), o.position, 3) ||
            !readFloats(m.value("rot", json()), o.rotation, 4))
            return;
        // Owner 0 marks a room object, which belongs to no player; the first test keeps it from
        // matching a local actor number that is 0 by default.
        o.mine = o.owner != 0 && o.owner == room_.actor;
        objects_[o.view] = o;
        if (!m.value("quiet", false)) emit([&](auto& e) { if (e.objectSpawned) e.objectSpawned(objects_[o.view]); });
    } else if (op == "destroyed") {
        uint32_t view = wholeNumber<uint32_t>(m, "view", 0u);
        if (!objects_.erase(view)) return;
        // Forgets the last number on channels 0 to 2, so a new object under the same view isn't
        // measured against the old one's records.
        lastSeq_.erase({view, 0});
        lastSeq_.erase({view, 1});
        lastSeq_.erase({view, 2});
        emit([&](auto& e) { if (e.objectDestroyed) e.objectDestroyed(view); });
    }
}

}  // namespace services
