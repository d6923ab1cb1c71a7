#pragma once
// A numbered hidden item of a ride. Near the moped (the ride reports its child area
// "hiddenitemcollider") it spins, plays its hint sound and shows its particles; touched, the find
// is stored for good under its number, the find counter rises and the item goes. A found item
// leaves every later ride at its start.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class hiddenitem : public engine::Component {
  public:
    int itemnumber = 0;
    int isfound = 0;
    int howmanyfound = 0;
    float distance = 0;
    int pyorii = 0;
    engine::Ref<engine::GameObject> mopo;
    int onlahella = 0;
    engine::Ref<engine::AudioSource> audioo;
    engine::Ref<engine::ParticleSystem> particlee;

    void start() override;
    engine::Sequence findparts();
    void avaa();
    void sulkee();
    void koskee();
    void checkifgo();

    // The store key of an item's find.
    static std::string foundKey(int number);
    static constexpr float kNear = 55;

  private:
    void setNear(bool near);
};

}  // namespace game
