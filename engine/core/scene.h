#pragma once
// A scene: every object, in load order then creation order, the find rules over them, the
// per-step component lists, the timed sequences and repeated calls, and the scene's systems.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/slot_list.h"
#include "engine/core/system.h"
#include "engine/core/system_set.h"

namespace engine {

class Engine;
struct Template;

// The components of one class (or deriving from it) in scene order, keyed by (object serial,
// component serial).
using ClassList = SlotList<Component*, Component::kClassSlot>;

// Every component of class T (or deriving from it) in a scene, in scene order: active or not,
// enabled or not, until freed at the end of the frame. Don't hold it across code that may add
// components (game callbacks): copy what you need first.
template <class T>
class ComponentsOf {
  public:
    explicit ComponentsOf(const ClassList& l) : list_(&l) {}
    class iterator {
      public:
        iterator(const ClassList* l, size_t i) : l_(l), i_(i) { skip(); }
        T* operator*() const {
            if constexpr (std::is_base_of_v<Component, T>)
                return static_cast<T*>((*l_)[i_]);
            else
                return detail::componentAs<T>((*l_)[i_]);
        }
        Component* component() const { return (*l_)[i_]; }
        iterator& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }
        bool operator==(const iterator& o) const { return i_ == o.i_; }

      private:
        void skip() {
            while (i_ < l_->slots() && !(*l_)[i_]) ++i_;
        }
        const ClassList* l_;
        size_t i_;
    };
    iterator begin() const { return {list_, 0}; }
    iterator end() const { return {list_, list_->slots()}; }
    size_t size() const { return list_->size(); }
    bool empty() const { return list_->size() == 0; }

  private:
    const ClassList* list_;
};

class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex, bool prototypes = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // A prototype store holds template trees: nothing in it is ever set up or stepped.
    bool isPrototypeStore() const { return prototypes_; }

    // --- objects ---
    GameObject* create(std::string name, GameObject* parent = nullptr, bool active = true);
    std::vector<GameObject*> objects() const;  // scene order
    std::vector<GameObject*> roots() const;
    size_t objectCount() const { return objects_.size(); }

    // Active objects only; of several, the last the scene lists. A '/' path walks children.
    Ref<GameObject> find(std::string_view name) const;
    Ref<GameObject> findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAll(std::string_view name) const;  // scene order
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // Of active objects, not removed; the scene keeps a list per class asked for, so these
    // cost what the scene holds of that class, not what it holds.
    template <class T>
    T* findComponent() const {
        auto all = componentsOf<T>();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (live(it.component())) return *it;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        auto all = componentsOf<T>();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (live(it.component())) out.push_back(*it);
        return out;
    }
    template <class T>
    ComponentsOf<T> componentsOf() const {
        return ComponentsOf<T>(typedList(detail::typeKey<T>(), &isA<T>));
    }

    // Clones a tree (a template's prototype or a live object) into this scene. References
    // inside the tree point into the clone; every active component is set up inside the call.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // A clone whose root is left inactive and not set up (scene files activate it later).
    GameObject* instantiateInactive(const GameObject& original, GameObject* parent);
    GameObject* instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject* instantiate(const Template& t, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    GameObject* instantiate(std::string_view templateName, GameObject* parent = nullptr);
    GameObject* instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);

    // Marks now (no more callbacks, sequences end), frees at the end of the frame.
    void destroy(GameObject* o, float delay = 0);
    void destroy(Component* c);

    // --- systems ---
    template <class T>
    T& system() {
        return systems_.template get<T>(*this);
    }
    template <class T>
    T* findSystem() const {
        return systems_.template find<T>();
    }
    const std::vector<SceneSystem*>& systems() const { return systems_.ordered(); }

    // --- what the main loop drives (Engine::frame calls these in the frame order) ---
    void runPendingStarts();
    void runFixedUpdates();
    void runUpdates();
    void runLateUpdates();
    void resumeSequences(WaitKind kind);
    void runInvokes();
    void freeDestroyed();
    void destroyAll();  // scene unload
    size_t componentCount() const { return componentCount_; }

    // Internal hooks used by objects and components.
    void registerObject(GameObject* o);
    void renamed(GameObject* o, const std::string& oldName);
    void retagged(GameObject* o, const std::string& oldTag);
    void componentAdded(Component* c);
    void queueStart(Component* c);
    uint64_t addSequence(Component* owner, Sequence s, std::string name);
    void stopSequences(const Component* owner, std::string_view name, uint64_t id, bool all);
    int countSequences(const Component* owner) const;
    void addInvoke(Component* owner, std::string_view method, float delay, float period);
    void cancelInvokes(const Component* owner, std::string_view method, bool all);
    bool hasInvoke(const Component* owner, std::string_view method) const;
    uint64_t nextPoseStamp() { return ++poseClock_; }
    // Moves on whenever an object is made, freed, renamed, re-parented or moved among its
    // siblings: code that remembers what a child path found looks again only when it changed.
    uint64_t shapeStamp() const { return shapeClock_; }
    void reshaped() { ++shapeClock_; }

    // Pose watching: a watcher (a collider, say) on `o` adds 1 here when it starts keeping a copy
    // of o's world pose and -1 when it stops; the count goes up the parent chain (the watcher
    // takes its first copy on its own). A placement
    // change of a watched object, its destruction or a component of it removed puts it on the
    // moved list once; its owner (one consumer: the physics world) takes the list each step.
    // Entries freed since are null, and so are those below an earlier entry (the owner visits
    // an entry's whole tree), so a moped and its moved parts cost one walk of the moped.
    void watchPose(GameObject& o, int delta);
    void noteMoved(GameObject* o) {
        if (o->movedSlot_ >= 0) return;
        o->movedSlot_ = static_cast<int32_t>(moved_.size());
        moved_.push_back(o);
    }
    std::vector<GameObject*> takeMovedObjects();

  private:
    std::vector<GameObject*> moved_;
    bool tearingDown_ = false;
    struct Invocation {
        Ref<Component> owner;
        std::string method;
        double due;
        float period;  // < 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    // The objects of one name or tag in scene order, keyed by serial: freeing one leaves a hole,
    // so a destroy costs the same however many objects share the name (props, tiles).
    template <auto Place>
    using Bucket = SlotList<GameObject*, Place>;
    struct TypedList {
        bool (*is)(Component*);
        ClassList items;
    };
    template <class T>
    static bool isA(Component* c) {
        return detail::componentAs<T>(c) != nullptr;
    }
    static bool live(const Component* c) {
        return !c->removed() && c->gameObject()->activeInHierarchy();
    }
    static SlotKey sceneKey(const Component* c);
    // A cache of the scene, so reachable from a const one.
    const ClassList& typedList(const void* key, bool (*is)(Component*)) const;

    void markDestroyed(GameObject* o);
    void freeMarked();
    void resumeOne(SequenceRunner& r);
    void dropFinishedSequences();
    GameObject* cloneTree(const GameObject& src, GameObject* parent,
                          std::unordered_map<const Object*, Object*>& map);
    void finishInstantiate(GameObject* root);
    GameObject* cloneWithFields(const GameObject& original, GameObject* parent);
    template <class B>
    static GameObject* lastActive(const B& b);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    bool prototypes_;
    uint64_t nextSerial_ = 0;
    uint64_t poseClock_ = 0;
    uint64_t shapeClock_ = 0;
    uint64_t nextSequenceId_ = 0;

    SlotList<std::unique_ptr<GameObject>, &GameObject::objectSlot_> objects_;  // keyed by serial
    // Finds run many times a frame with string views: look up without making a string.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <auto Place>
    using Index = std::unordered_map<std::string, Bucket<Place>, TextHash, std::equal_to<>>;
    template <auto Place>
    static void bucketInsert(Index<Place>& index, const std::string& key, GameObject* o);
    // Takes o out of the bucket of that name or tag; a bucket left empty goes.
    template <auto Place>
    static void bucketErase(Index<Place>& index, std::string_view key, GameObject* o);
    template <auto Place>
    static std::vector<GameObject*> activeIn(const Index<Place>& index, std::string_view key);
    Index<&GameObject::nameSlot_> byName_;
    Index<&GameObject::tagSlot_> byTag_;
    size_t componentCount_ = 0;
    uint64_t nextComponentSerial_ = 0;
    // Creation order, each with only the classes that have that step of their own.
    SlotList<Component*, &Component::updateSlot_> updaters_;
    SlotList<Component*, &Component::fixedSlot_> fixedUpdaters_;
    SlotList<Component*, &Component::lateSlot_> lateUpdaters_;
    mutable std::unordered_map<const void*, std::unique_ptr<TypedList>> typed_;
    mutable std::vector<TypedList*> typedLists_;
    // Marked since the last clean-up: what the frame's end frees.
    std::vector<GameObject*> marked_;
    std::vector<Component*> removedComponents_;
    std::vector<Component*> pendingStarts_;
    std::vector<std::unique_ptr<SequenceRunner>> sequences_;
    std::vector<Invocation> invokes_;
    std::vector<DelayedDestroy> delayedDestroys_;

    SystemSet<SceneSystem, Scene> systems_;
};

}  // namespace engine
