/*
 * Runs a network ride from room events. start registers the handlers and then either begins at
 * once in the current room or connects and creates a private one, whose joinedRoom event begins
 * the ride. begin builds the objects already in the room and requests the player's moped; make
 * turns each reported object into a scene object and records it in objects_, the map by view
 * number through which stream records and removals find their target.
 */
#include "game/online/network/verkkomanageri.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/moped.h"
#include "game/common/names.h"
#include "game/online/network/netride.h"
#include "game/online/network/verkkonakyma.h"
#include "services/rooms/client/Rooms.h"

namespace game {

namespace {
verkkomanageri* g_instance = nullptr;
}

verkkomanageri* verkkomanageri::instance() {
    return g_instance;
}

void verkkomanageri::setup() {
    g_instance = this;
}

void verkkomanageri::onDestroy() {
    // Another manager may have taken the pointer in its own setup before this one is destroyed, so
    // only its own entry is cleared.
    if (g_instance == this) g_instance = nullptr;
    // listener_ is still 0 if start never ran, and then there is nothing to take back.
    if (listener_) netride::rooms(*this).unlisten(listener_);
}

void verkkomanageri::start() {
    auto& rooms = netride::rooms(*this);
    services::RoomEvents e;
    e.playerEntered = [this](const services::RoomPlayer&) {
        // Rebuilt from nothing each time, so mopeds that have left the scene drop out of the list.
        respawns.clear();
        for (auto* o : scene().findAllWithTag(netride::kPlayerTag)) respawns.emplace_back(o);
    };
    e.connectedToMaster = [this] {
        if (!solo_) return;
        // The player alone: a room nobody else finds.
        services::RoomOptions o;
        o.maxPlayers = 1;
        o.visible = false;
        o.open = false;
        netride::rooms(*this).createRoom("solo " + std::to_string(random().range(100000, 999999)), o);
    };
    e.joinedRoom = [this] {
        if (solo_) begin();
    };
    e.leftRoom = [this] { netride::rooms(*this).disconnect(); };
    e.disconnected = [this](const std::string& why) {
        if (leaving) return;
        // Losing the connection before the solo room exists keeps the player in the scene; once
        // the ride has begun, the same event leads to the lobby.
        if (solo_ && !begun_) {
            engine::log("network ride: no room for the player alone (", why, "); the ride has no moped");
            return;
        }
        engine().loadScene(netride::kLobbyScene);
    };
    e.objectSpawned = [this](const services::NetObject& o) { make(o); };
    e.objectDestroyed = [this](uint32_t view) {
        auto it = objects_.find(view);
        if (it == objects_.end()) return;
        // The scene object may already be gone, so the reference is checked, but the entry is
        // erased either way.
        if (it->second) destroy(it->second.get());
        objects_.erase(it);
    };
    e.stream = [this](const services::rooms::StreamRecord& r) {
        // Records for a view that has no scene object here are dropped.
        if (auto* o = objectOf(r.view))
            if (auto* view = o->getComponent<verkkonakyma>()) view->receive(r);
    };
    listener_ = rooms.listen(engine::Owner::of(this), e);
    if (rooms.inRoom()) {
        begin();
        return;
    }
    // Must be set before the connectedToMaster handler runs, since that handler returns at once
    // without it.
    solo_ = true;
    // An open connection will not announce itself again, so the handler is called by hand.
    if (rooms.connected()) e.connectedToMaster();
    else rooms.connect(prefs().getString("myname"));
}

void verkkomanageri::begin() {
    // Both start and the joinedRoom event can lead here; the flag keeps a second call from
    // spawning a second moped.
    if (begun_) return;
    begun_ = true;
    auto& rooms = netride::rooms(*this);
    rooms.setLocalProperties({{std::string(netride::kLoaded), true}});
    for (auto& [view, o] : rooms.objects()) make(o);  // the ride under way when we came
    spawn();
    // Only the master of a shared room starts this, so the players do not each add a coin object.
    if (rooms.isMaster() && !solo_) startSequence(teecoinei(), "teecoinei");
}

void verkkomanageri::spawn() {
    auto& rooms = netride::rooms(*this);
    moponumero = savedMopedNumber(prefs());
    engine::log("StartGame!");
    auto spawnplace = find(names::spawnplace);
    engine::Vec3 at = spawnplace ? spawnplace->position() : engine::Vec3{};
    // Each player at their own place: players whose tracks start while the room holds the same
    // number of players would otherwise share one spot and crash into each other.
    const auto& players = rooms.players();
    auto me = std::find_if(players.begin(), players.end(), [](auto& p) { return p.isLocal; });
    int place = me == players.end() ? 0 : static_cast<int>(me - players.begin());
    // The place is the index in the room's player list, two units apart along z: the first player
    // is offset by 2, the third by 6. A player not found in the list gets the first place.
    at.z += 2.0f * static_cast<float>(place + 1);
    engine::Quat q = engine::Quat::euler(0, 90, 0);
    float pos[3] = {at.x, at.y, at.z}, rot[4] = {q.x, q.y, q.z, q.w};
    // Only asks the service for the object; the scene object itself is built by make, which also
    // handles the player's own.
    rooms.instantiate("mopo" + std::to_string(moponumero), pos, rot);
}

void verkkomanageri::make(const services::NetObject& o) {
    // An object can come both from the list walked in begin and from objectSpawned; the first one
    // wins.
    if (objects_.count(o.view)) return;
    auto& rooms = netride::rooms(*this);
    engine::GameObject* made = nullptr;
    {
        // verkkonakyma::setup reads the data of the spawn under way, so the scope has to enclose
        // the instantiate call. An object with owner 0 belongs to no player and counts as local
        // while it is being made.
        netride::SpawnScope scope({o.view, o.owner, o.mine || o.owner == 0});
        made = instantiate(o.templateName, {o.position[0], o.position[1], o.position[2]},
                           engine::Quat{o.rotation[0], o.rotation[1], o.rotation[2], o.rotation[3]}.normalized());
    }
    if (!made) {
        engine::log("network ride: no template ", o.templateName);
        return;
    }
    // Stored only after a successful instantiate, so the map gets no entry for an unknown
    // template.
    objects_[o.view] = made;
    if (auto* view = made->getComponent<verkkonakyma>()) {
        view->viewID = o.view;
        view->ownerActor = o.owner;
        view->isMine = o.mine;
    }
    const services::RoomPlayer* owner = rooms.player(o.owner);
    if (o.mine) made->setName(rooms.nickname());
    else if (owner && o.owner != 0) made->setName(owner->nickname);
    // Another player's moped has just appeared, so the nickname markers are filled in again.
    if (!o.mine && o.owner != 0)
        if (auto* view = made->getComponent<verkkonakyma>()) view->checkplayers();
}

engine::GameObject* verkkomanageri::objectOf(uint32_t view) const {
    auto it = objects_.find(view);
    return it == objects_.end() ? nullptr : it->second.get();
}

void verkkomanageri::laitaviesti() {
    // The player's nickname would carry the message; nothing in the ride calls it.
    engine::log("laitaviesti: ", prefs().getString("myname"), ": ", mymessage, "*");
}

engine::Sequence verkkomanageri::teecoinei() {
    auto spawnplace = find(names::spawnplace);
    engine::Vec3 at = spawnplace ? spawnplace->position() : engine::Vec3{};
    // x and z are shifted independently while the height stays that of the spawn point, or of the
    // origin when there is none.
    at.x += static_cast<float>(random().range(-100, 111));
    at.z += static_cast<float>(random().range(-100, 111));
    engine::Quat q = engine::Quat::euler(0, 90, 0);
    float pos[3] = {at.x, at.y, at.z}, rot[4] = {q.x, q.y, q.z, q.w};
    netride::rooms(*this).instantiate("lisacoinmulti", pos, rot);
    co_await engine::waitSeconds(20);
}

REGISTER_COMPONENT(verkkomanageri) {
    using M = verkkomanageri;
    REGISTER_FIELD(moponumero);
    REGISTER_FIELD(mymessage);
    c.method("laitaviesti", &M::laitaviesti);
    c.method("teecoinei", &M::teecoinei);
}

}  // namespace game
