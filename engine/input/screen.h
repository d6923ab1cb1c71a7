#pragma once
// The screen in pixels. The window's owner (and the SDL backend on a resize) writes it; tests
// set it to whatever device they pretend to be. Without a window it is 1280 x 720.
#include "engine/core/system.h"

namespace engine {

class Screen : public EngineSystem {
  public:
    explicit Screen(Engine&) {}
    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height);
    // Bumped at every change, so canvases refit only when the screen really changed.
    int generation() const { return generation_; }

  private:
    int width_ = 1280;
    int height_ = 720;
    int generation_ = 0;
};

}  // namespace engine
