#pragma once
// The mute button: all sound off and on again, remembered across scenes.
#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace game {

class mutesound : public engine::Component {
  public:
    int muteison = 0;
    engine::SpriteRef muted, normal;  // `normal` is the picture shown while muted

    void start() override;
    void changevoice();

  private:
    void show(const engine::SpriteRef& picture);
};

}  // namespace game
