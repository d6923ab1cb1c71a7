/*
 * Drains SDL's event queue once a frame into two lists that last until the next beginFrame(): a
 * raw copy of each event, and a short list of window events translated to WindowEvent. An event
 * may land in both, since the raw copy is made before the type is examined.
 */
#include "engine/input/platform_events.h"

#include "engine/core/log.h"
#include "engine/input/platform_queue.h"

namespace engine {

PlatformEvents::PlatformEvents(Engine&) : queue_(std::make_unique<Queue>()) {
    // Remembered so that the destructor only gives back a subsystem that was really started.
    started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!started_) log("platform events: SDL could not start (", SDL_GetError(), ")");
}

PlatformEvents::~PlatformEvents() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void PlatformEvents::beginFrame(Engine&) {
    // Cleared before the started_ check, so readers see empty lists rather than old events when
    // SDL is not running.
    queue_->events.clear();
    window_.clear();
    if (!started_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        queue_->events.push_back(e);
        switch (e.type) {
            case SDL_QUIT:
                window_.push_back(WindowEvent::Quit);
                break;
            case SDL_APP_TERMINATING:
                window_.push_back(WindowEvent::Terminating);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                window_.push_back(WindowEvent::Background);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                window_.push_back(WindowEvent::Foreground);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    window_.push_back(WindowEvent::Minimized);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                    window_.push_back(WindowEvent::Restored);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    window_.push_back(WindowEvent::Resized);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
