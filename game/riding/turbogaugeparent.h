#pragma once
// The face of the turbo gauge on "turbogaugeparent": shown when the garage installed one of the
// three gauge models on this moped (child 0 is the whole gauge).
#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace game {

class turbogaugeparent : public engine::Component {
  public:
    int asennettu = 0;  // installed model, 0 none
    int mopo = 0;
    engine::Ref<engine::GameObject> mittarinkuva;
    engine::Asset<engine::Sprite> kuva1, kuva2, kuva3;

    void start() override;
    // Installs gauge model osanum (0 takes it off) on the current moped and stores it.
    void asenna(int osanum);

  private:
    void show(int model);
};

}  // namespace game
