#pragma once
// The base of every component. The engine calls its set-up when the object first becomes
// active, its start before the object's first frame or physics step, then its frame, physics
// and late frame steps while it is enabled; contact and trigger callbacks and timed sequences
// keep running while it is disabled.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/arg.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace engine {

class Engine;
class Prefs;
class Random;
struct Time;
struct ClassInfo;
struct Template;
class Collider;    // physics layer
struct Collision;  // physics layer

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return object_; }
    GameObject& obj() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool removed() const { return removed_; }
    const ClassInfo* classInfo() const { return class_; }
    // The key of the component's own class (detail::typeKey) and its creation order.
    const void* typeKey() const { return typeKey_; }
    uint64_t serial() const { return serial_; }
    std::string_view className() const;

    // --- lifecycle, overridden by the game ---
    virtual void setup() {}
    virtual void start() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // --- timed sequences ---
    // Starts a sequence owned by this component; it runs to its first wait at once.
    // Returns 0 (and logs) when the object is inactive or being destroyed.
    uint64_t startSequence(Sequence s, std::string name = {});
    // Starts the registered sequence method of that name (the usual way the game starts them).
    bool startSequence(std::string_view method, const Arg& arg);
    bool startSequence(std::string_view method) { return startSequence(method, Arg{}); }
    void stopSequence(std::string_view name);
    void stopSequence(uint64_t id);
    void stopAllSequences();
    int runningSequences() const;

    // --- repeated calls by method name ---
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float period);
    void cancelInvoke();
    void cancelInvoke(std::string_view method);
    bool isInvoking(std::string_view method) const;

    // --- the world around it ---
    Scene& scene() const;
    Engine& engine() const;
    Time& time() const;
    Prefs& prefs() const;
    Random& random() const;
    Ref<GameObject> find(std::string_view name) const;
    Ref<GameObject> findWithTag(std::string_view tag) const;
    GameObject* instantiate(const Template& t, GameObject* parent = nullptr) const;
    GameObject* instantiate(const Template& t, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr) const;
    GameObject* instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr) const;
    void destroy(GameObject* o, float delay = 0) const;
    void destroy(Component* c) const;
    template <class T>
    T* getComponent() const {
        return object_->getComponent<T>();
    }

  private:
    friend class GameObject;
    friend class Scene;
    bool canRunSequences(std::string_view name) const;  // logs when not
    // Recomputes stepReady_ from the flags it sums up; called wherever one of them changes.
    void refreshStep();
    GameObject* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    const void* typeKey_ = nullptr;
    uint64_t serial_ = 0;  // creation order within the scene
    uint32_t updateSlot_ = 0, fixedSlot_ = 0, lateSlot_ = 0;  // places in the scene's step lists
    // Its place in the class list that placed it last: a hint that spares the search when it goes
    // (a component in several class lists has the others searched; a stale hint is caught).
    uint32_t classSlot_ = 0;
    bool enabled_ = true;
    bool setupDone_ = false;
    bool startDone_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool removed_ = false;
    // Started, enabled, not removed, on a live active object: the step passes read only this.
    bool stepReady_ = false;
    uint8_t steps_ = kAllSteps;  // StepBits of the class
    bool freeing_ = false;       // being freed at this frame end
    bool listed_ = false;        // in its scene's step and class lists

  public:
    // Where a class list of the scene writes an entry's place (see classSlot_).
    static constexpr uint32_t Component::*kClassSlot = &Component::classSlot_;
};

template <class T>
T* detail::componentAs(Component* c) {
    return castByKey<T>(c, c ? c->typeKey() : nullptr);
}

}  // namespace engine
