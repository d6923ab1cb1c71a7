#include "engine/core/scene.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;

// A component takes part in the steps once started, while enabled on a live active object.
inline bool steppable(const Component* c, const GameObject* o) {
    return c->enabled() && !c->removed() && o->activeInHierarchy() && !o->destroyed();
}
}  // namespace

Scene::Scene(Engine& engine, std::string name, int buildIndex, bool prototypes)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex), prototypes_(prototypes) {}

Scene::~Scene() {
    destroyAll();
    tearingDown_ = true;  // what is left goes at once: no more pose bookkeeping
    // Objects go before systems: a component may still let go of what a system holds.
    updaters_.clear();
    fixedUpdaters_.clear();
    lateUpdaters_.clear();
    typedLists_.clear();
    typed_.clear();
    sequences_.clear();
    objects_.clear();
    systems_.clear();
}

// --- objects and lookups ---

GameObject* Scene::create(std::string name, GameObject* parent, bool active) {
    if (parent && parent->scene_ != this) {
        // A parent in another scene (a template's prototype, an unloaded scene) would leave the
        // child pointing into objects this scene does not own.
        log("\"", name, "\" cannot be a child of \"", parent->name(),
            "\" of another scene: made a root");
        parent = nullptr;
    }
    auto o = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = o.get();
    raw->name_ = std::move(name);
    raw->activeSelf_ = active;
    registerObject(raw);
    objects_.insert({raw->serial_, 0}, std::move(o));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    }
    raw->refreshActive(parent ? parent->activeInHierarchy_ : true);
    if (parent && parent->destroyed_) markDestroyed(raw);  // goes with its parent
    return raw;
}

void Scene::watchPose(GameObject& o, int delta) {
    if (tearingDown_ || o.freeing_) return;  // a dying tree's counts were settled when it went
    for (GameObject* p = &o; p; p = p->parent_)
        p->poseWatchers_ = static_cast<uint32_t>(static_cast<int>(p->poseWatchers_) + delta);
}

std::vector<GameObject*> Scene::takeMovedObjects() {
    std::vector<GameObject*> out;
    out.swap(moved_);
    // An object below one earlier on the list comes with that one's tree: its place reads null.
    // (Marked -2 first; an ancestor so marked is itself below an earlier one, which is found.)
    for (size_t i = 0; i < out.size(); ++i) {
        GameObject* o = out[i];
        if (!o) continue;
        for (const GameObject* p = o->parent_; p; p = p->parent_)
            if (p->movedSlot_ >= 0 && static_cast<size_t>(p->movedSlot_) < i) {
                o->movedSlot_ = -2;
                break;
            }
    }
    for (GameObject*& o : out) {
        if (!o) continue;
        if (o->movedSlot_ == -2) {
            o->movedSlot_ = -1;
            o = nullptr;
        } else {
            o->movedSlot_ = -1;
        }
    }
    return out;
}

void Scene::registerObject(GameObject* o) {
    o->scene_ = this;
    o->serial_ = nextSerial_++;
    o->poseStamp_ = nextPoseStamp();
    reshaped();
    bucketInsert(byName_, o->name_, o);
    bucketInsert(byTag_, o->tag_, o);
}

template <auto Place>
void Scene::bucketInsert(Index<Place>& index, const std::string& key, GameObject* o) {
    index[key].insert({o->serial_, 0}, o);
}

// Nothing walks a bucket while objects are renamed or freed, so its holes can go at once.
template <auto Place>
void Scene::bucketErase(Index<Place>& index, std::string_view key, GameObject* o) {
    auto it = index.find(key);
    if (it == index.end()) return;
    it->second.take({o->serial_, 0}, o->*Place);
    if (it->second.size() == 0)
        index.erase(it);
    else
        it->second.squeeze();
}

template <class B>
GameObject* Scene::lastActive(const B& b) {
    for (size_t i = b.slots(); i-- > 0;)
        if (GameObject* o = b[i]; o && o->activeInHierarchy_) return o;
    return nullptr;
}

void Scene::renamed(GameObject* o, const std::string& oldName) {
    reshaped();
    bucketErase(byName_, oldName, o);
    bucketInsert(byName_, o->name_, o);
}

void Scene::retagged(GameObject* o, const std::string& oldTag) {
    bucketErase(byTag_, oldTag, o);
    bucketInsert(byTag_, o->tag_, o);
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> r;
    r.reserve(objects_.size());
    for (size_t i = 0; i < objects_.slots(); ++i)
        if (GameObject* o = objects_[i].get()) r.push_back(o);
    return r;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> r;
    for (size_t i = 0; i < objects_.slots(); ++i)
        if (GameObject* o = objects_[i].get(); o && !o->parent_) r.push_back(o);
    return r;
}

Ref<GameObject> Scene::find(std::string_view name) const {
    size_t slash = name.find('/');
    auto it = byName_.find(name.substr(0, slash));
    if (it == byName_.end()) return nullptr;
    if (slash == std::string_view::npos) return lastActive(it->second);
    const auto& b = it->second;
    for (size_t i = b.slots(); i-- > 0;) {
        GameObject* o = b[i];
        if (!o || !o->activeInHierarchy_) continue;
        GameObject* c = o->findChild(name.substr(slash + 1));
        if (c && c->activeInHierarchy_) return c;
    }
    return nullptr;
}

Ref<GameObject> Scene::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? nullptr : lastActive(it->second);
}

template <auto Place>
std::vector<GameObject*> Scene::activeIn(const Index<Place>& index, std::string_view key) {
    std::vector<GameObject*> out;
    auto it = index.find(key);
    if (it != index.end())
        for (size_t i = 0; i < it->second.slots(); ++i)
            if (GameObject* o = it->second[i]; o && o->activeInHierarchy_) out.push_back(o);
    return out;
}

std::vector<GameObject*> Scene::findAll(std::string_view name) const {
    return activeIn(byName_, name);
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    return activeIn(byTag_, tag);
}

// --- instantiate ---

GameObject* Scene::cloneTree(const GameObject& src, GameObject* parent,
                             std::unordered_map<const Object*, Object*>& map) {
    GameObject* o = create(src.name_, nullptr, false);
    o->activeSelf_ = src.activeSelf_;
    o->setTag(src.tag_);
    o->layer_ = src.layer_;
    o->localPos_ = src.localPos_;
    o->localRot_ = src.localRot_;
    o->localScale_ = src.localScale_;
    o->forgetPlacement();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    map[&src] = o;
    for (auto& c : src.components_) {
        if (c->removed_) continue;
        const ClassInfo* cls = c->class_;
        if (!cls || !cls->create) {
            log("cannot copy component ", c->className(), " of \"", src.name_,
                "\": not registered");
            continue;
        }
        auto copy = cls->create();
        copy->enabled_ = c->enabled_;
        map[c.get()] = copy.get();
        o->attach(std::move(copy), cls, c->steps_, c->typeKey_);  // inactive here: no set-up yet
    }
    for (GameObject* ch : src.children_)
        if (!ch->destroyed_) cloneTree(*ch, o, map);
    return o;
}

void Scene::finishInstantiate(GameObject* root) {
    root->refreshActive(root->parent_ ? root->parent_->activeInHierarchy_ : true);
}

GameObject* Scene::cloneWithFields(const GameObject& original, GameObject* parent) {
    CloneMap cm;
    GameObject* root = cloneTree(original, parent, cm.map);
    // Fields are copied once every copy exists, so references inside the tree remap.
    for (auto& [from, to] : cm.map) {
        auto* sc = dynamic_cast<const Component*>(from);
        if (!sc) continue;
        for (const FieldInfo& f : sc->class_->fields) f.copy(*sc, *static_cast<Component*>(to), cm);
    }
    return root;
}

GameObject* Scene::instantiate(const GameObject& original, GameObject* parent) {
    GameObject* root = cloneWithFields(original, parent);
    finishInstantiate(root);
    return root;
}

GameObject* Scene::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               GameObject* parent) {
    GameObject* root = cloneWithFields(original, parent);
    root->setPosition(position);
    root->setRotation(rotation);
    finishInstantiate(root);
    return root;
}

GameObject* Scene::instantiateInactive(const GameObject& original, GameObject* parent) {
    GameObject* root = cloneWithFields(original, parent);
    root->activeSelf_ = false;
    return root;
}

GameObject* Scene::instantiate(const Template& t, GameObject* parent) {
    return instantiate(t.prototype(), parent);
}
GameObject* Scene::instantiate(const Template& t, Vec3 p, Quat r, GameObject* parent) {
    return instantiate(t.prototype(), p, r, parent);
}
GameObject* Scene::instantiate(std::string_view name, GameObject* parent) {
    return instantiate(engine_.templates().get(name), parent);
}
GameObject* Scene::instantiate(std::string_view name, Vec3 p, Quat r, GameObject* parent) {
    return instantiate(engine_.templates().get(name), p, r, parent);
}

// --- destroy ---

void Scene::destroy(GameObject* o, float delay) {
    if (!o || o->destroyed_) return;
    if (delay > 0) {
        delayedDestroys_.push_back({o, engine_.time().time + delay});
        return;
    }
    markDestroyed(o);
}

void Scene::markDestroyed(GameObject* o) {
    if (o->destroyed_) return;
    o->destroyed_ = true;
    marked_.push_back(o);
    if (o->poseWatchers_) noteMoved(o);
    for (auto& c : o->components_) {
        c->stepReady_ = false;
        c->stopAllSequences();
    }
    for (GameObject* ch : o->children_) markDestroyed(ch);
}

void Scene::destroy(Component* c) {
    if (!c || c->removed_) return;
    c->removed_ = true;
    c->stepReady_ = false;
    c->stopAllSequences();
    removedComponents_.push_back(c);
    if (c->object_->poseWatchers_) noteMoved(c->object_);
}

void Scene::freeDestroyed() {
    // Delayed destroys that fell due.
    if (!delayedDestroys_.empty()) {
        double now = engine_.time().time;
        std::vector<DelayedDestroy> keep;
        for (auto& d : delayedDestroys_) {
            if (!d.object) continue;
            if (d.due <= now + kTimeEpsilon)
                markDestroyed(d.object.get());
            else
                keep.push_back(d);
        }
        delayedDestroys_ = std::move(keep);
    }
    // onDestroy may destroy more (those go in a further pass of this frame end) or create
    // objects and components (those live on): each pass frees what was marked when it began.
    while (!marked_.empty() || !removedComponents_.empty()) freeMarked();
    objects_.squeeze();
    updaters_.squeeze();
    fixedUpdaters_.squeeze();
    lateUpdaters_.squeeze();
    for (TypedList* t : typedLists_) t->items.squeeze();
}

// Costs what was marked, not what the scene holds: the lists keep their order by key and
// leave a hole where a freed entry was.
void Scene::freeMarked() {
    dropFinishedSequences();
    std::vector<GameObject*> objs;
    objs.swap(marked_);
    if (!objs.empty()) reshaped();
    std::sort(objs.begin(), objs.end(),
              [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
    std::vector<Component*> going;
    for (GameObject* o : objs) {
        // A dying tree stops counting as watched in the living objects above it, once, before
        // any last words: its own colliders going later leave the counts alone.
        if (o->poseWatchers_ && o->parent_ && !o->parent_->freeing_)
            watchPose(*o->parent_, -static_cast<int>(o->poseWatchers_));
        if (o->movedSlot_ >= 0) {
            moved_[o->movedSlot_] = nullptr;
            o->movedSlot_ = -1;
        }
        o->freeing_ = true;
        for (auto& c : o->components_)
            if (!c->freeing_) {
                c->freeing_ = true;
                going.push_back(c.get());
            }
    }
    std::vector<Component*> removed;
    removed.swap(removedComponents_);
    for (Component* c : removed)
        if (!c->freeing_) {
            c->freeing_ = true;
            going.push_back(c);
        }
    // Last words in creation order, as the components were made.
    std::sort(going.begin(), going.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    for (Component* c : going)
        if (c->setupDone_) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                guard(c, "onDisable", [c] { c->onDisable(); });
            }
            guard(c, "onDestroy", [c] { c->onDestroy(); });
        }
    auto freeing = [](const Component* c) { return c->freeing_; };
    if (!pendingStarts_.empty()) std::erase_if(pendingStarts_, freeing);
    for (Component* c : going) {
        if (!c->listed_) continue;
        SlotKey own{c->serial_, 0};
        if (c->steps_ & kUpdateStep) updaters_.take(own, c->updateSlot_);
        if (c->steps_ & kFixedStep) fixedUpdaters_.take(own, c->fixedSlot_);
        if (c->steps_ & kLateStep) lateUpdaters_.take(own, c->lateSlot_);
        SlotKey key = sceneKey(c);
        for (TypedList* t : typedLists_)
            if (t->is(c)) t->items.take(key, c->classSlot_);
        --componentCount_;
    }
    // Components removed from living objects go from their object's list now. One object can
    // lose several in a pass, and the first erase frees them all: read every owner first.
    std::vector<GameObject*> owners;
    owners.reserve(removed.size());
    for (Component* c : removed)
        if (!c->object_->freeing_) owners.push_back(c->object_);
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (GameObject* o : owners)
        std::erase_if(o->components_,
                      [](const std::unique_ptr<Component>& p) { return p->freeing_; });

    // Detach dying objects from living parents, drop their index entries, then free them.
    for (GameObject* g : objs) {
        if (g->parent_ && !g->parent_->freeing_) {
            auto& sib = g->parent_->children_;
            sib.erase(std::find(sib.begin(), sib.end(), g));
        }
        bucketErase(byName_, g->name_, g);
        bucketErase(byTag_, g->tag_, g);
        // A child made under it during this pass's last words goes in the next pass.
        for (GameObject* ch : g->children_)
            if (!ch->freeing_) {
                ch->forgetPlacement();
                ch->parent_ = nullptr;
            }
    }
    // Children are freed with the list, not by their parent: take them all out first.
    std::vector<std::unique_ptr<GameObject>> dying;
    dying.reserve(objs.size());
    for (GameObject* g : objs) dying.push_back(objects_.take({g->serial_, 0}, g->objectSlot_));
    dying.clear();
}

void Scene::destroyAll() {
    for (GameObject* o : roots()) markDestroyed(o);
    delayedDestroys_.clear();
    invokes_.clear();
    freeDestroyed();
}

// --- components and steps ---

void Scene::componentAdded(Component* c) {
    c->serial_ = nextComponentSerial_++;
    c->listed_ = true;
    ++componentCount_;
    SlotKey own{c->serial_, 0};
    if (c->steps_ & kUpdateStep) updaters_.insert(own, c);
    if (c->steps_ & kFixedStep) fixedUpdaters_.insert(own, c);
    if (c->steps_ & kLateStep) lateUpdaters_.insert(own, c);
    for (TypedList* t : typedLists_)
        if (t->is(c)) t->items.insert(sceneKey(c), c);
}

SlotKey Scene::sceneKey(const Component* c) {
    return {c->object_->serial_, c->serial_};
}

const ClassList& Scene::typedList(const void* key, bool (*is)(Component*)) const {
    auto& slot = typed_[key];
    if (!slot) {
        // First asked for: gathered once from the scene, kept up to date from then on.
        slot = std::make_unique<TypedList>();
        slot->is = is;
        for (size_t i = 0; i < objects_.slots(); ++i)
            if (GameObject* o = objects_[i].get())
                for (auto& c : o->components_)
                    if (c->listed_ && !c->freeing_ && is(c.get()))
                        slot->items.insert(sceneKey(c.get()), c.get());
        typedLists_.push_back(slot.get());
    }
    return slot->items;
}

void Scene::queueStart(Component* c) {
    if (c->startDone_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStarts_.push_back(c);
}

void Scene::runPendingStarts() {
    // Starts may instantiate more objects, whose starts join the queue: loop until empty.
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->startDone_) continue;
            if (!steppable(c, c->object_) || !c->setupDone_) {
                continue;  // queued again when enabled or activated
            }
            c->startDone_ = true;
            c->refreshStep();
            guard(c, "start", [c] { c->start(); });
        }
    }
}

// The step passes walk their lists by index: a step may add components (appended, stepped
// from the next pass on) but nothing leaves a list before the frame ends.
void Scene::runFixedUpdates() {
    for (size_t i = 0, n = fixedUpdaters_.slots(); i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c && c->stepReady_) guard(c, "fixedUpdate", [c] { c->fixedUpdate(); });
    }
}

void Scene::runUpdates() {
    for (size_t i = 0, n = updaters_.slots(); i < n; ++i) {
        Component* c = updaters_[i];
        if (c && c->stepReady_) guard(c, "update", [c] { c->update(); });
    }
}

void Scene::runLateUpdates() {
    for (size_t i = 0, n = lateUpdaters_.slots(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->stepReady_) guard(c, "lateUpdate", [c] { c->lateUpdate(); });
    }
}

// --- sequences ---

void detail::WaitAwaiter::await_suspend(Sequence::Handle h) const noexcept {
    SequenceRunner* r = h.promise().runner;
    r->current = h;
    r->wait = kind;
    const Time& t = *r->clock;
    r->notBeforeFrame = t.frameCount + 1;
    if (kind == WaitKind::Seconds)
        r->until = t.time + seconds;
    else if (kind == WaitKind::RealSeconds)
        r->until = t.unscaledTime + seconds;
    // A physics-step or end-of-frame wait may end within the frame that started it.
    if (kind == WaitKind::FixedStep)
        r->notBeforeFrame = t.frameCount, r->until = double(t.fixedStepCount);
    if (kind == WaitKind::EndOfFrame) r->notBeforeFrame = t.frameCount;
}

uint64_t Scene::addSequence(Component* owner, Sequence s, std::string name) {
    if (!s) return 0;
    auto handle = s.release();
    auto r = std::make_unique<SequenceRunner>();
    r->id = ++nextSequenceId_;
    r->owner = owner;
    r->name = std::move(name);
    r->root = handle;
    r->current = handle;
    r->clock = &engine_.time();
    handle.promise().runner = r.get();
    SequenceRunner* raw = r.get();
    uint64_t id = raw->id;
    sequences_.push_back(std::move(r));
    resumeOne(*raw);
    return id;
}

void Scene::resumeOne(SequenceRunner& r) {
    r.wait = WaitKind::None;
    r.running = true;
    r.current.resume();
    r.running = false;
    auto root = Sequence::Handle::from_address(r.root.address());
    if (root.done()) {
        if (auto err = root.promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                reportFailure(r.owner, r.name.empty() ? "sequence" : r.name.c_str(), &e);
            } catch (...) {
                reportFailure(r.owner, r.name.empty() ? "sequence" : r.name.c_str(), nullptr);
            }
        }
        r.cancelled = true;
    }
}

void Scene::resumeSequences(WaitKind kind) {
    const Time& t = engine_.time();
    for (size_t i = 0; i < sequences_.size(); ++i) {
        SequenceRunner& r = *sequences_[i];
        if (r.cancelled || r.running) continue;
        // The frame phase resumes frame and time waits together, in start order.
        bool framePhase = kind == WaitKind::Frame;
        bool timeWait = r.wait == WaitKind::Seconds || r.wait == WaitKind::RealSeconds;
        if (r.wait != kind && !(framePhase && timeWait)) continue;
        if (t.frameCount < r.notBeforeFrame) continue;
        bool due = true;
        if (r.wait == WaitKind::Seconds)
            due = t.time + kTimeEpsilon >= r.until;
        else if (r.wait == WaitKind::RealSeconds)
            due = t.unscaledTime + kTimeEpsilon >= r.until;
        else if (r.wait == WaitKind::FixedStep)
            due = double(t.fixedStepCount) > r.until;
        if (!due) continue;
        resumeOne(r);
    }
    dropFinishedSequences();
}

void Scene::dropFinishedSequences() {
    std::erase_if(sequences_, [](const std::unique_ptr<SequenceRunner>& r) {
        if (!r->cancelled || r->running) return false;
        r->root.destroy();
        return true;
    });
}

void Scene::stopSequences(const Component* owner, std::string_view name, uint64_t id, bool all) {
    for (auto& r : sequences_) {
        if (r->owner != owner || r->cancelled) continue;
        if (all || (id && r->id == id) || (!id && !name.empty() && r->name == name))
            r->cancelled = true;
    }
}

int Scene::countSequences(const Component* owner) const {
    int n = 0;
    for (auto& r : sequences_)
        if (r->owner == owner && !r->cancelled) ++n;
    return n;
}

// --- repeated calls ---

void Scene::addInvoke(Component* owner, std::string_view method, float delay, float period) {
    if (!owner->class_ || !owner->class_->method(method)) {
        log("no method \"", method, "\" on ", owner->className(), " to call later");
        return;
    }
    invokes_.push_back({owner, std::string(method), engine_.time().time + delay, period});
}

void Scene::cancelInvokes(const Component* owner, std::string_view method, bool all) {
    for (auto& inv : invokes_)
        if (inv.owner.get() == owner && (all || inv.method == method)) inv.cancelled = true;
}

bool Scene::hasInvoke(const Component* owner, std::string_view method) const {
    for (auto& inv : invokes_)
        if (!inv.cancelled && inv.owner.get() == owner && inv.method == method) return true;
    return false;
}

void Scene::runInvokes() {
    if (invokes_.empty()) return;
    double now = engine_.time().time;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled) continue;
        Component* c = invokes_[i].owner.get();
        if (!c || c->removed_ || c->object_->destroyed_) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (invokes_[i].due > now + kTimeEpsilon) continue;
        // Repeated calls wait while their object is inactive, like messages.
        if (!c->object_->activeInHierarchy_) continue;
        if (invokes_[i].period >= 0) {
            // Calls missed while the object was inactive (or periods shorter than a frame)
            // are not made up in a burst: the next call is the next period after now.
            double period = std::max(invokes_[i].period, 0.0001f);
            double& due = invokes_[i].due;
            due += period;
            if (due <= now + kTimeEpsilon)
                due += (std::floor((now + kTimeEpsilon - due) / period) + 1) * period;
        } else
            invokes_[i].cancelled = true;
        std::string method = invokes_[i].method;  // the call may grow invokes_
        const MethodInfo* m = c->class_->method(method);
        guard(c, m->name.c_str(), [&] { m->call(*c, Arg{}); });
    }
    std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled; });
}

}  // namespace engine
