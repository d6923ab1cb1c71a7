#pragma once
// The drawing side behind the Renderer: OpenGL (a window or an offscreen context) or the null
// backend. Internal to the rendering layer.
#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class Engine;

enum class RenderMode { Null, Offscreen, Window };

struct RenderConfig {
    RenderMode mode = RenderMode::Null;
    int width = 1280, height = 720;
    bool vsync = true;  // the window waits for the display's refresh (60 Hz target)
    bool resizable = true;
    std::string title = "Moped";
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Once a frame before drawing: a window follows its drawable's size.
    virtual void followWindow() {}
    // Only the null backend changes size on request; a window follows its own size.
    virtual void resize(int, int) {}
    virtual void draw(const FrameDrawList& list) = 0;
    // The screen picture of the frame just drawn.
    virtual bool readScreen(Texture& out) = 0;
    virtual bool readTexture(RenderTexture& src, Texture& out) = 0;
    // A stretched copy of a picture into a render texture.
    virtual void blit(Texture& src, RenderTexture& dst) = 0;
    virtual void present() {}
    // True when frames pace themselves to the display.
    virtual bool vsynced() const { return false; }
};

std::unique_ptr<RenderBackend> makeNullBackend(int width, int height);
// nullptr with the reason in `why` when no context can be made.
std::unique_ptr<RenderBackend> makeGlBackend(const RenderConfig& config, std::string& why);

}  // namespace engine
