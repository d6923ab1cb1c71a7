#pragma once
// The daily wheelie task on the ride's "dailytask" object: the day's wheelie distance grows
// with every wheelie frame, its meter sits on the in-ride settings button, and the first time
// it passes the day's goal the ride pays 20000 coins. The ride and the game menu store the
// progress through tallennamaara.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Slider;
}

namespace game {

class dailytask : public engine::Component {
  public:
    int suoritettu = 0;
    int limit = 100;
    float keulamaara = 0;
    int ready = 0;
    engine::Ref<engine::GameObject> mopo;
    float speed = 0;
    float Wheelie = 0;
    engine::Ref<engine::Slider> energyslider;
    engine::Ref<engine::GameObject> coinobject;
    engine::Ref<engine::GameObject> sound1;

    void start() override;
    void update() override;

    engine::Sequence etsimopo();
    engine::Sequence palkitse();
    void tallennamaara();

    static constexpr int kReward = 20000;
};

}  // namespace game
