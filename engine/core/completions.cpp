/*
 * Holds callbacks posted from any thread until a drain on the game thread runs them. The drain
 * counter decides when: post stamps an item with a later drain number, and drain runs those whose
 * number has come and whose owner is alive. The mutex guards the items; the pump list has no lock
 * and belongs to the game thread.
 */
#include "engine/core/completions.h"

#include "engine/core/component.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

Owner Owner::of(const Component* c) {
    Owner o;
    if (!c) return o;
    o.life_ = c->lifetime();
    o.component_ = c;
    return o;
}

Owner Owner::of(const GameObject* g) {
    Owner o;
    if (!g) return o;
    o.life_ = g->lifetime();
    o.object_ = g;
    return o;
}

bool Owner::alive() const {
    if (!life_) return true;
    // Must come before the checks below: the raw pointers may be followed only while the token
    // says the owner exists.
    if (!life_->alive) return false;
    if (component_) {
        if (component_->removed()) return false;
        const GameObject* g = component_->gameObject();
        return g && !g->destroyed();
    }
    return object_ && !object_->destroyed();
}

void Completions::post(Owner owner, std::function<void()> fn, int afterFrames) {
    std::lock_guard lock(mutex_);
    // With drains_ at 7, no delay gives 8. A pump's post still makes drain 8, as pumps run before
    // the count goes up; a callback posting during drain 8 gets 9.
    uint64_t due = drains_ + 1 + static_cast<uint64_t>(afterFrames > 0 ? afterFrames : 0);
    items_.push_back(Item{std::move(owner), std::move(fn), due});
}

int Completions::drain() {
    // Pumps may post; they run first so a transfer that finishes now answers in this drain.
    for (size_t i = 0; i < pumps_.size(); ++i) {
        auto pump = pumps_[i].second;  // a pump may remove itself
        guard(nullptr, "service pump", pump);
    }
    // Due items are moved out under the lock and run after its release, since a callback that
    // posts locks the same non-recursive mutex.
    std::vector<Item> due;
    {
        std::lock_guard lock(mutex_);
        ++drains_;
        auto keep = items_.begin();
        for (auto& it : items_) {
            if (it.dueDrain <= drains_)
                due.push_back(std::move(it));
            else
                *keep++ = std::move(it);
        }
        items_.erase(keep, items_.end());
    }
    int ran = 0;
    for (auto& it : due) {
        if (!it.owner.alive()) continue;  // its component is gone: nobody to answer
        guard(nullptr, "service callback", it.fn);
        ++ran;
    }
    return ran;
}

size_t Completions::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

uint64_t Completions::addPump(std::function<void()> pump) {
    pumps_.emplace_back(++nextPump_, std::move(pump));
    return nextPump_;
}

void Completions::removePump(uint64_t id) {
    std::erase_if(pumps_, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
