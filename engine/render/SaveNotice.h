#pragma once
// Tells the player, once a session, that their progress is not being saved (the save folder is
// read-only or the disk is full): a bar across the top of the screen for a few seconds. The
// store itself keeps trying; the game plays on.
#include <cstdint>

namespace engine {

class Engine;
class Overlay;

class SaveNotice {
  public:
    static constexpr const char* kText = "Progress is not being saved";
    static constexpr int kFrames = 300;  // five seconds at 60 frames a second

    // Called each drawn frame with the screen size in pixels.
    void draw(Engine& engine, Overlay& overlay, int width, int height);
    bool showing() const { return left_ > 0; }

  private:
    bool told_ = false;
    int left_ = 0;
};

}  // namespace engine
