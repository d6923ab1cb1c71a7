#include "engine/input/device_info.h"

#include <SDL.h>

namespace engine {

// SDL answers this without being initialised, so it works headless too.
DeviceInfo::DeviceInfo(Engine&) : systemMemorySize_(SDL_GetSystemRAM()) {}

}  // namespace engine
