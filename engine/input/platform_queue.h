#pragma once
// The raw events PlatformEvents read this frame. Only the platform code of engine/input
// includes this (it brings SDL in).
#include <SDL.h>

#include <vector>

#include "engine/input/platform_events.h"

namespace engine {

struct PlatformEvents::Queue {
    std::vector<SDL_Event> events;
};

}  // namespace engine
