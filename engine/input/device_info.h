#pragma once
// What the device tells about itself. The game reads the memory size once, on its first start,
// to pick a graphics level; tests set it to whatever device they pretend to be.
#include "engine/core/system.h"

namespace engine {

class DeviceInfo : public EngineSystem {
  public:
    explicit DeviceInfo(Engine&);
    // The system memory in MB as the platform reports it (0 when it cannot tell).
    int systemMemorySize() const { return systemMemorySize_; }
    void setSystemMemorySize(int megabytes) { systemMemorySize_ = megabytes; }

  private:
    int systemMemorySize_ = 0;
};

}  // namespace engine
