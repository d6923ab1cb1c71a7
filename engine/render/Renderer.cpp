#include "engine/render/Renderer.h"

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/input/platform_events.h"
#include "engine/input/screen.h"
#include "engine/render/ui_canvas.h"

namespace engine {

Renderer::Renderer(Engine& engine) : engine_(engine), backend_(makeNullBackend(1280, 720)) {}

Renderer::~Renderer() = default;

bool Renderer::open(const RenderConfig& config, std::string* why) {
    if (config.mode == RenderMode::Null) {
        backend_ = makeNullBackend(config.width, config.height);
        mode_ = RenderMode::Null;
        return true;
    }
    std::string reason;
    auto gl = makeGlBackend(config, reason);
    if (!gl) {
        log("rendering: no OpenGL context (", reason, "); running without drawing");
        if (why) *why = reason;
        backend_ = makeNullBackend(config.width, config.height);
        mode_ = RenderMode::Null;
        return false;
    }
    backend_ = std::move(gl);
    mode_ = config.mode;
    // The window's events come through the one reader of the platform's queue.
    if (mode_ == RenderMode::Window) engine_.system<PlatformEvents>();
    // Canvases fit the real screen from the first frame on.
    engine_.system<Screen>().setSize(backend_->width(), backend_->height());
    return true;
}

void Renderer::close() {
    backend_ = makeNullBackend(backend_->width(), backend_->height());
    mode_ = RenderMode::Null;
}

bool Renderer::isNull() const {
    return mode_ == RenderMode::Null;
}

int Renderer::addOverlaySource(std::function<void(Overlay&)> source) {
    sources_.push_back({nextSource_, std::move(source)});
    return nextSource_++;
}

void Renderer::removeOverlaySource(int id) {
    std::erase_if(sources_, [id](auto& s) { return s.first == id; });
}

bool Renderer::captureScreen(Texture& out) {
    if (!drawn_) {
        log("screen capture before any frame was drawn");
        return false;
    }
    return backend_->readScreen(out);
}

std::shared_ptr<Texture> Renderer::captureScreen() {
    auto t = std::make_shared<Texture>();
    if (!captureScreen(*t)) return nullptr;
    t->name = "screen";
    return t;
}

void Renderer::beginFrame(Engine& e) {
    if (mode_ == RenderMode::Window)
        if (auto* events = e.findSystem<PlatformEvents>())
            for (WindowEvent w : events->windowEvents()) windowEvent(e, w);
    backend_->followWindow();
}

void Renderer::windowEvent(Engine& e, WindowEvent w) {
    switch (w) {
        case WindowEvent::Quit:
        case WindowEvent::Terminating:
            e.setPaused(true);  // commits the preferences store
            e.quit();
            break;
        case WindowEvent::Background:
        case WindowEvent::Minimized:
            e.setPaused(true);
            break;
        case WindowEvent::Foreground:
        case WindowEvent::Restored:
            e.setPaused(false);
            break;
        case WindowEvent::Resized:
            break;  // the backend follows the drawable's size each frame
    }
}

void Renderer::render(Engine& e) {
    // The Screen follows the window (or picture); without one, the null backend follows the
    // Screen, which tests set to the device they pretend to be.
    Screen& screen = e.system<Screen>();
    if (isNull())
        backend_->resize(screen.width(), screen.height());
    else if (screen.width() != backend_->width() || screen.height() != backend_->height())
        screen.setSize(backend_->width(), backend_->height());
    builtLast_ = !isNull() || keepCounting_ || frameRequested_;
    frameRequested_ = false;
    if (builtLast_) {
        guard(nullptr, "UI canvas", [&] { drawUiCanvas(e.scene(), overlay_); });
        for (auto& entry : sources_) guard(nullptr, "overlay", [&] { entry.second(overlay_); });
    }
    // On top of everything; it keeps its clock (and its log line) on frames not drawn too.
    guard(nullptr, "save notice", [&] {
        saveNotice_.draw(e, overlay_, backend_->width(), backend_->height());
    });
    if (!builtLast_) {
        overlay_.clear();
        return;
    }
    buildDrawList(e.scene(), backend_->width(), backend_->height(), overlay_, list_, options);
    stats_ = countDrawCalls(list_);
    backend_->draw(list_);
    drawn_ = true;
    overlay_.clear();
}

void Renderer::endFrame(Engine&) {
    backend_->present();
}

}  // namespace engine
