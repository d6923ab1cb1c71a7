#pragma once
// Platform layers (physics, rendering, audio, UI, input) hook into the frame through systems.
// A scene system lives and dies with its scene; an engine system lives as long as the engine.
namespace engine {

class Scene;
class Engine;

class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void beginFrame() {}            // before the frame's physics steps
    virtual void simulate(float /*dt*/) {}  // each physics step, after the components' steps
    virtual void afterSimulate() {}         // each physics step: contact and trigger callbacks
    virtual void afterUpdate() {}           // after frame steps and sequences, before late steps
    virtual void render() {}
    virtual void endFrame() {}  // after end-of-frame waits, before destroys
};

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void beginFrame(Engine&) {}
    virtual void afterUpdate(Engine&) {}
    virtual void render(Engine&) {}
    virtual void endFrame(Engine&) {}
    virtual void sceneUnloading(Scene&) {}
    virtual void sceneLoaded(Scene&) {}
};

}  // namespace engine
