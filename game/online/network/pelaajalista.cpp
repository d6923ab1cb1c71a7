/*
 * Keeps the player entries and the leader line in step with the rooms service. Service events
 * drive the entries: an arrival rebuilds them all, a property change rewrites one and a departure
 * removes one. The map from actor number to entry object ties these paths together, while the
 * leader line runs on its own timer and reads the players afresh.
 */
#include "game/online/network/pelaajalista.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/Text.h"
#include "game/online/network/netride.h"
#include "services/rooms/client/Rooms.h"

namespace game {

namespace {
engine::Text* textOf(engine::GameObject* o) {
    return o ? o->getComponent<engine::Text>() : nullptr;
}
std::string nameAndScore(const services::RoomPlayer& p) {
    return p.nickname + "\nScore:" + std::to_string(p.score);
}
// An empty optional means the player has no lives property, which the callers treat differently
// from a value. Strings pass unchanged and numbers go through to_string; bool needs its own
// branch, or true would read "1".
std::optional<std::string> lives(const services::RoomPlayer& p) {
    auto it = p.properties.find(std::string(netride::kLives));
    if (it == p.properties.end()) return std::nullopt;
    return std::visit([](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
        else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>) return v ? "True" : "False";
        else return std::to_string(v);
    }, it->second);
}
}  // namespace

void pelaajalista::start() {
    leadertext = find("roomleadertext");
    // The name must match the method registered at the end. The first call comes after 5 seconds,
    // not at once.
    invokeRepeating("johdossaon", 5, 5);
    services::RoomEvents e;
    e.playerEntered = [this](const services::RoomPlayer&) { rebuild(); };
    e.playerPropertiesChanged = [this](const services::RoomPlayer& p) { refresh(p); };
    e.playerLeft = [this](const services::RoomPlayer& p) { removeEntry(p.actor); };
    listener_ = netride::rooms(*this).listen(engine::Owner::of(this), e);
}

// The callbacks capture this, so they must be withdrawn before the component is gone.
void pelaajalista::onDestroy() {
    if (listener_) netride::rooms(*this).unlisten(listener_);
}

// Starts from zero on each call, so a leader who has left drops out. The strict comparison keeps
// the first of equal scores: 40, 70, 70 names the second player. If no score is above 0 the dash
// is shown, although ekannimi keeps the earlier name.
void pelaajalista::johdossaon() {
    ekanpisteet = 0;
    for (auto& p : netride::rooms(*this).players()) {
        if (static_cast<float>(p.score) > ekanpisteet) {
            ekanpisteet = static_cast<float>(p.score);
            ekannimi = p.nickname;
        }
    }
    auto* line = textOf(leadertext.get());
    if (!line) {
        engine::log("johdossaon: no roomleadertext to write the leader on");
        return;
    }
    line->text = ekanpisteet > 0
                     ? "Best Wheelie\n" + ekannimi + ": " + std::to_string(static_cast<long long>(ekanpisteet)) + "m."
                     : "Best Wheelie\n -";
}

void pelaajalista::rebuild() {
    // Old entries are found by tag, not through the map, so an entry object without this tag would
    // stay on screen beside its replacement.
    for (auto* o : scene().findAllWithTag(netride::kPlayerListTag)) destroy(o);
    entries_.clear();
    if (!entryTemplate || !listObject) {
        engine::log("pelaajalista: no entry template or list to put the players in");
        return;
    }
    for (auto& p : netride::rooms(*this).players()) {
        engine::GameObject* entry = instantiate(entryTemplate, listObject.get());
        if (!entry) continue;
        entry->setLocalScale({1, 1, 1});
        if (auto* t = textOf(entry->child(0))) t->text = nameAndScore(p);
        // The template's child order matters: child 0 carries the name and score, and the first
        // child of child 1 carries the lives. A player without a lives property yet is shown with
        // "1".
        auto* livesHolder = entry->child(1);
        if (auto* t = textOf(livesHolder ? livesHolder->child(0) : nullptr)) t->text = lives(p).value_or("1");
        entries_[p.actor] = entry;
    }
}

// Players without an entry are skipped, as before the first rebuild. Unlike in rebuild, a missing
// lives property leaves the shown number as it is.
void pelaajalista::refresh(const services::RoomPlayer& p) {
    auto it = entries_.find(p.actor);
    if (it == entries_.end() || !it->second) return;
    engine::GameObject* entry = it->second.get();
    if (auto* t = textOf(entry->child(0))) t->text = nameAndScore(p);
    auto* livesHolder = entry->child(1);
    if (auto l = lives(p))
        if (auto* t = textOf(livesHolder ? livesHolder->child(0) : nullptr)) t->text = *l;
}

void pelaajalista::removeEntry(int actor) {
    auto it = entries_.find(actor);
    if (it == entries_.end()) return;
    // The reference may already be empty if the object went first; the map entry is erased either
    // way.
    if (it->second) destroy(it->second.get());
    entries_.erase(it);
}

REGISTER_COMPONENT(pelaajalista) {
    using P = pelaajalista;
    REGISTER_FIELD(entryTemplate);
    REGISTER_FIELD(listObject);
    REGISTER_FIELD(text);
    REGISTER_FIELD(ekanpisteet);
    REGISTER_FIELD(ekannimi);
    REGISTER_FIELD(leadertext);
    c.method("johdossaon", &P::johdossaon);
}

}  // namespace game
