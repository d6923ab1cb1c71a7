#pragma once
// A button of the map screen or of the challenge list. A map button launches its map at once
// (every map is open from the start); a challenge button shows its traffic-challenge level with
// its stars and launches the chosen level. The two kinds differ only in what the button calls.
#include <memory>

#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace engine {
struct SceneLoad;
}

namespace game {

class leveliin : public engine::Component {
  public:
    int leveliinn = 0;
    int unlocked = 0;
    int readybutton = 0;
    int mylevel = 0;
    int unlockedchallenge = 0;
    int myranking = 0;
    engine::SpriteRef star;
    engine::SpriteRef star2;

    void start() override;

    void clickme();
    void aloitarata();
    void startchallenge();
    void paivita();

  private:
    engine::Sequence loadRide();
    void click() const;
};

}  // namespace game
