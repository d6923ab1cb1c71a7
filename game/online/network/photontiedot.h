#pragma once
// The moped's own three streamed values: wheelie angle, stoppie angle and handlebar yaw. The
// owner's copy takes them from its moped before each write (so the others see its stunts);
// every other copy poses its body, handlebar and wheels from them and lets its engine sound
// follow its speed. Kept only in build index 3.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

class photontiedot : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> myRigidbody;
    float Wheelie = 0;
    float Endo = 0;
    float kaantyvyys = 0;
    float speed = 0;
    engine::Ref<engine::GameObject> tanko;
    engine::Ref<engine::GameObject> main;
    engine::Ref<engine::GameObject> main2;
    engine::Ref<engine::GameObject> eturengas;
    engine::Ref<engine::GameObject> takarengas;
    engine::Ref<engine::GameObject> High;

    void start() override;
    void update() override;
    // The owner's record: the moped's values copied in first.
    std::vector<float> write();
    // A received record; one of another length changes nothing.
    void read(const std::vector<float>& values);
};

}  // namespace game
