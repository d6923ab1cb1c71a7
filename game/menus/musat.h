#pragma once
// The background music on "musat": a new track at every scene start, in turn.
#include "engine/audio/AudioSource.h"
#include "engine/core/component.h"

namespace game {

class musat : public engine::Component {
  public:
    engine::ClipAsset musa1, musa2, musa3;
    int musanumero = 1;

    void start() override;
    void seuraavabiisi();

  private:
    void rotate();
};

}  // namespace game
