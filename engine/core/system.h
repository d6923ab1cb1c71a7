#pragma once
// Platform layers (physics, rendering, audio, UI, input) hook into the frame through systems.
// A scene system lives and dies with its scene; an engine system lives as long as the engine.
// Each phase of the frame runs the systems in their named order below (engine systems, then
// scene systems), whatever order they were made in; a system says its place with
//   static constexpr SystemOrder kOrder = SystemOrder::Physics;
// and one that says none runs after the named ones, in the order it was made.
// docs/frame-order.md lists the frame.
namespace engine {

enum class SystemOrder : int {
    Platform = 0,    // the platform's event queue, read once a frame
    Script = 10,     // scripted input timelines, before the input is read
    Input = 20,      // the input devices
    Audio = 30,      // the audio device
    Physics = 40,    // the physics world
    Animation = 50,  // animators, after the frame's steps
    UI = 60,         // canvases and pointer routing
    Render = 70,     // drawing, then presenting
    Other = 100,
};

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
