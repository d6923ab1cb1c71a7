#pragma once
// The one reader of the platform's event queue: engine.system<PlatformEvents>(). First in
// every frame it takes every waiting event; the input backend reads the input events from it
// and the renderer the window's own (quit, background, foreground, minimised, restored).
// Nothing else takes events from the platform, so no one has to put any back.
#include <memory>
#include <vector>

#include "engine/core/system.h"

namespace engine {

enum class WindowEvent { Quit, Terminating, Background, Foreground, Minimized, Restored, Resized };

class PlatformEvents : public EngineSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Platform;
    explicit PlatformEvents(Engine& engine);
    ~PlatformEvents() override;
    void beginFrame(Engine&) override;

    // This frame's window events, in the order they came.
    const std::vector<WindowEvent>& windowEvents() const { return window_; }

    // The raw events of this frame, for the platform code of the input layer.
    struct Queue;
    const Queue& queue() const { return *queue_; }

  private:
    std::unique_ptr<Queue> queue_;
    std::vector<WindowEvent> window_;
    bool started_ = false;
};

}  // namespace engine
