/*
 * Keeps a component's enabled state and the flag that lets it be stepped, and hands nearly
 * everything else to its scene. Sequences and delayed calls are passed on with this component as
 * their owner, while lookups, creation and destruction are plain shortcuts. Enabling runs hooks
 * only on an active object outside the prototype store, and enabledCalled_ keeps onEnable and
 * onDisable paired.
 */
#include "engine/core/component.h"

#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() = default;

std::string_view Component::className() const {
    return class_ ? std::string_view(class_->name) : "?";
}

void Component::refreshStep() {
    stepReady_ = startDone_ && enabled_ && !removed_ && object_ && object_->activeInHierarchy() &&
                 !object_->destroyed() && !object_->scene().isPrototypeStore();
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Refreshed before the return below and before the hooks, so the step passes see the new state
    // even when no hook runs, and onDisable already finds the component out of stepping.
    refreshStep();
    if (!object_ || !object_->activeInHierarchy() || !object_->scene_ ||
        object_->scene_->isPrototypeStore() || removed_)
        return;
    // Before setup has run, only the flag is kept. enabledCalled_ changes ahead of each hook, so a
    // setEnabled(false) from within onEnable finds it true and runs onDisable.
    if (on && setupDone_ && !enabledCalled_) {
        enabledCalled_ = true;
        guard(this, "onEnable", [this] { onEnable(); });
        if (!startDone_) object_->scene_->queueStart(this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        guard(this, "onDisable", [this] { onDisable(); });
    }
}

// Unlike stepReady_, this can be true before start has run, and it does not look at the prototype
// store.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && object_ && object_->activeInHierarchy() &&
           !object_->destroyed();
}

// object_ is not checked and is null until the component is attached, so this and the shortcuts
// built on it must not be used in a constructor.
Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->scene().engine();
}
Time& Component::time() const {
    return engine().time();
}
Prefs& Component::prefs() const {
    return engine().prefs();
}
Random& Component::random() const {
    return engine().random();
}
Ref<GameObject> Component::find(std::string_view name) const {
    return scene().find(name);
}
Ref<GameObject> Component::findWithTag(std::string_view tag) const {
    return scene().findWithTag(tag);
}

GameObject* Component::instantiate(const Template& t, GameObject* parent) const {
    return scene().instantiate(t, parent);
}
GameObject* Component::instantiate(const Template& t, Vec3 p, Quat r, GameObject* parent) const {
    return scene().instantiate(t, p, r, parent);
}
GameObject* Component::instantiate(std::string_view name, Vec3 p, Quat r,
                                   GameObject* parent) const {
    return scene().instantiate(name, p, r, parent);
}
void Component::destroy(GameObject* o, float delay) const {
    scene().destroy(o, delay);
}
void Component::destroy(Component* c) const {
    scene().destroy(c);
}

// enabled_ plays no part: a disabled component on an active object may still start sequences.
bool Component::canRunSequences(std::string_view name) const {
    if (object_ && object_->activeInHierarchy() && !object_->destroyed() && !removed_) return true;
    log("sequence ", name.empty() ? std::string_view("(unnamed)") : name, " not started: \"",
        object_ ? object_->name() : std::string(), "\" is inactive");
    return false;
}

uint64_t Component::startSequence(Sequence s, std::string name) {
    if (!canRunSequences(name)) return 0;
    return object_->scene().addSequence(this, std::move(s), std::move(name));
}

bool Component::startSequence(std::string_view method, const Arg& arg) {
    const MethodInfo* m = class_ ? class_->method(method) : nullptr;
    if (!m || !m->sequence) {
        log("no sequence \"", method, "\" on ", className());
        return false;
    }
    // Checked here too so that the caller learns the sequence did not start.
    if (!canRunSequences(method)) return false;
    return guard(this, m->name.c_str(), [&] { m->call(*this, arg); });
}

void Component::stopSequence(std::string_view name) {
    if (object_) object_->scene().stopSequences(this, name, 0, false);
}
void Component::stopSequence(uint64_t id) {
    if (object_) object_->scene().stopSequences(this, {}, id, false);
}
void Component::stopAllSequences() {
    // scene_ is tested as well, so this does nothing for an object that has no scene.
    if (object_ && object_->scene_) object_->scene().stopSequences(this, {}, 0, true);
}
int Component::runningSequences() const {
    return object_ ? object_->scene().countSequences(this) : 0;
}

void Component::invoke(std::string_view method, float delay) {
    // Shares addInvoke with invokeRepeating, told apart by the period: -1 here, the caller's own
    // there.
    scene().addInvoke(this, method, delay, -1.0f);
}
void Component::invokeRepeating(std::string_view method, float delay, float period) {
    scene().addInvoke(this, method, delay, period);
}
void Component::cancelInvoke() {
    scene().cancelInvokes(this, {}, true);
}
void Component::cancelInvoke(std::string_view method) {
    scene().cancelInvokes(this, method, false);
}
bool Component::isInvoking(std::string_view method) const {
    return scene().hasInvoke(this, method);
}

}  // namespace engine
