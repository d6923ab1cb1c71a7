/*
 * Holds what the network ride's components share across objects: the spawn in progress, the chat
 * lines heard and the remote mopeds seen. It also answers who drives an object and takes the
 * player out of the network in a fixed order.
 */
#include "game/online/network/netride.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/common/maps.h"
#include "game/online/network/verkkomanageri.h"
#include "game/online/network/verkkonakyma.h"
#include "services/hub/Services.h"
#include "services/rooms/client/Rooms.h"

namespace game::netride {

namespace {
const Spawning* g_spawning = nullptr;
}

services::Rooms& rooms(const engine::Component& c) {
    return services::Services::of(c.engine()).rooms();
}

// The value is copied into static storage so the pointer outlives the argument. The destructor
// sets null rather than an outer scope's value, so scopes must not be nested.
SpawnScope::SpawnScope(Spawning s) {
    static thread_local Spawning held;
    held = s;
    g_spawning = &held;
}

SpawnScope::~SpawnScope() {
    g_spawning = nullptr;
}

const Spawning* spawning() {
    return g_spawning;
}

// A view with a nonzero id decides first. While the id is still 0 the current spawn scope answers,
// and an object with neither counts as local.
bool ownedLocally(const engine::GameObject& root) {
    if (auto* view = root.getComponent<verkkonakyma>(); view && view->viewID != 0) return view->isMine;
    if (auto* s = spawning()) return s->mine;
    return true;
}

namespace {
std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}
std::vector<RemoteSeen>& seen() {
    static std::vector<RemoteSeen> mopeds;
    return mopeds;
}
}  // namespace

void chatHeard(const std::string& line) {
    // Keeps the first 1000 lines of the run and drops later ones.
    if (heard().size() < 1000) heard().push_back(line);
}

const std::vector<std::string>& chatLinesHeard() {
    return heard();
}

// Entries are keyed by nickname, so players with the same nickname share one. At 64 entries new
// names are ignored, while known ones go on updating.
void remoteSeen(const std::string& nickname, const float position[3], const float rotation[4]) {
    RemoteSeen* r = nullptr;
    for (auto& known : seen())
        if (known.nickname == nickname) r = &known;
    if (!r) {
        if (seen().size() >= 64) return;
        r = &seen().emplace_back();
        r->nickname = nickname;
    }
    std::copy(position, position + 3, r->position);
    std::copy(rotation, rotation + 4, r->rotation);
    ++r->updates;
}

const std::vector<RemoteSeen>& remoteMopedsSeen() {
    return seen();
}

void leave(engine::Engine& e) {
    // Raised before the disconnect below, which the manager would otherwise answer by loading the
    // lobby.
    if (auto* manager = verkkomanageri::instance()) manager->leaving = true;
    auto& rooms = services::Services::of(e).rooms();
    rooms.destroyMine();
    rooms.leaveRoom();
    rooms.disconnect();
}

bool keepsNetworkViews(int buildIndex) {
    return scenes::isNetworkRide(buildIndex);
}

}  // namespace game::netride
