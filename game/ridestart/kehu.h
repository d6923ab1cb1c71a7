#pragma once
// The praise popup after a long wheelie: a word and up to five stars that light up one after
// the other with the shooting-star sound, rising until it removes itself.
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace game {

class kehu : public engine::Component {
  public:
    float maxlaskuri = 300;
    float laskuri = 0;
    int howmany = 0;
    engine::Ref<engine::GameObject> sound1;

    void start() override;
    void fixedUpdate() override;
    void aktivoiny(int maara);
    engine::Sequence viiveel2();

  private:
    // Star k of the popup (child k of its second child); a missing one stops the caller.
    engine::GameObject& star(int k);
    // Plays star k's animation and the shooting-star sound.
    void shine(int k);
    void shootingSound();
};

}  // namespace game
