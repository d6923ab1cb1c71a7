#pragma once
// The renderer: an engine system that, each frame after the late steps, builds the scene's
// draw list and draws it (OpenGL) or only counts it (null). It starts null; open() makes a
// window or an offscreen context and falls back to null with a clear message when it cannot.
//
//   auto& r = engine.system<engine::Renderer>();
//   r.open({engine::RenderMode::Offscreen, 640, 360});
//   engine.runFrames(3);
//   auto shot = r.captureScreen();       // after this frame's drawing
//   engine::writePng("shot.png", *shot);
//
// The environment variable MOPED_GL=off keeps every open() on the null renderer (for machines
// whose GL driver misbehaves, and for tests of the fallback).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/platform_events.h"
#include "engine/render/backend.h"
#include "engine/render/draw_list.h"
#include "engine/render/overlay.h"
#include "engine/render/SaveNotice.h"

namespace engine {

class Renderer : public EngineSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Render;
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    // Replaces the backend. False (and the null backend, and the reason logged and in `why`)
    // when a GL context cannot be made.
    bool open(const RenderConfig& config, std::string* why = nullptr);
    void close();  // back to the null backend
    bool isNull() const;
    const char* backendName() const { return backend_->name(); }
    RenderMode mode() const { return mode_; }
    bool vsynced() const { return backend_->vsynced(); }

    // The screen (window or offscreen picture) in pixels.
    int screenWidth() const { return backend_->width(); }
    int screenHeight() const { return backend_->height(); }

    // Drawing for real builds a draw list every frame; the null renderer builds none (a
    // headless ride spends nothing on pictures nobody sees) unless asked: keepCounting for
    // every frame (tests and benchmarks of the counts), requestFrame for the next one only.
    void keepCounting(bool on) { keepCounting_ = on; }
    void requestFrame() { frameRequested_ = true; }
    bool builtLastFrame() const { return builtLast_; }

    // The counts of the last frame that built a draw list.
    const RenderStats& stats() const { return stats_; }
    const FrameDrawList& lastDrawList() const { return list_; }
    DrawListOptions options;

    // The screen overlay of this frame. Sources run at the start of drawing, in the order added
    // (the UI canvas adds one); the overlay is emptied after each frame.
    Overlay& overlay() { return overlay_; }
    int addOverlaySource(std::function<void(Overlay&)> source);
    void removeOverlaySource(int id);
    // The once-a-session notice that progress is not being saved, drawn over everything.
    const SaveNotice& saveNotice() const { return saveNotice_; }

    // The screen picture of the frame drawn last (call after the render step, e.g. after
    // waiting for the end of the frame).
    bool captureScreen(Texture& out);
    std::shared_ptr<Texture> captureScreen();
    bool readPixels(RenderTexture& src, Texture& out) { return backend_->readTexture(src, out); }
    void blit(Texture& src, RenderTexture& dst) { backend_->blit(src, dst); }

    void beginFrame(Engine&) override;
    void render(Engine&) override;
    void endFrame(Engine&) override;

  private:
    void windowEvent(Engine& e, WindowEvent w);
    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    RenderMode mode_ = RenderMode::Null;
    FrameDrawList list_;
    RenderStats stats_;
    Overlay overlay_;
    SaveNotice saveNotice_;
    std::vector<std::pair<int, std::function<void(Overlay&)>>> sources_;
    int nextSource_ = 1;
    bool drawn_ = false;
    bool keepCounting_ = false, frameRequested_ = false, builtLast_ = false;
};

}  // namespace engine
