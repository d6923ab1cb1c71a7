#pragma once
// A settings slider by role: 0 the sound volume, 1 the music volume, 2 the steering
// sensitivity. It shows the stored value when it starts and stores every change.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class gasslider : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cameraa;
    float musavolume = 0.5f;
    float volume = 0.5f;
    int onkomusa = 0;
    float sensitivy = 1.0f;

    void start() override;
    void changeevaluee();
    void changeevalueemusa();
    void changeevaluesensi();
    void exittt();

  private:
    float value() const;
};

}  // namespace game
