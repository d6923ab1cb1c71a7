#pragma once
// The completion queue: outside services (HTTP, the game backend, the platform) finish their
// work on other threads or after a delay, and hand the game its answer through this queue.
// The engine drains it on the game thread at the start of every frame, so every result
// callback runs between frames, never inside another step. A completion whose owner (the
// component that asked) is gone or marked for destruction by then is dropped unrun.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace engine {

class Component;
class GameObject;

// Who a completion belongs to. Made on the game thread; copied freely across threads (it only
// holds the owner's lifetime token and is read back on the game thread).
class Owner {
  public:
    Owner() = default;  // nobody: the completion always runs
    static Owner of(const Component* c);
    static Owner of(const GameObject* o);
    // Game thread only: the owner still takes callbacks.
    bool alive() const;
    bool none() const { return !life_; }

  private:
    std::shared_ptr<const Lifetime> life_;
    const Component* component_ = nullptr;
    const GameObject* object_ = nullptr;
};

class Completions : public EngineSystem {
  public:
    explicit Completions(Engine&) {}
    Completions() = default;

    // Any thread. `fn` runs on the game thread at a drain no sooner than `afterFrames` drains
    // from now (0: the next drain).
    void post(Owner owner, std::function<void()> fn, int afterFrames = 0);

    // Game thread. Runs the pumps, then every completion that is due, in the order they were
    // posted; a completion posted while draining waits for the next drain. Returns how many ran.
    int drain();
    size_t pending() const;
    uint64_t drains() const { return drains_; }

    // Pumps run on the game thread before every drain: a network client moving its transfers
    // forward. The id removes it again.
    uint64_t addPump(std::function<void()> pump);
    void removePump(uint64_t id);
    size_t pumps() const { return pumps_.size(); }

    void beginFrame(Engine&) override { drain(); }

    // Expires when the queue is gone: a client outliving it (the engine frees its systems in no
    // set order) must not reach back into it.
    std::weak_ptr<const int> lifeToken() const { return life_; }

  private:
    struct Item {
        Owner owner;
        std::function<void()> fn;
        uint64_t dueDrain;
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    uint64_t drains_ = 0;  // written on the game thread, read under the mutex by post
    std::vector<std::pair<uint64_t, std::function<void()>>> pumps_;
    uint64_t nextPump_ = 0;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace engine
