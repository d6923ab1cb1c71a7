#pragma once
// The fine-tuning window on "finetuningmenuwindow": seven tuning values per moped (gearing,
// swingarm, motor size, turbo pressure, suspension front and back, tyre pressure). Its start
// writes every moped's first tuning values once, so a ride has suspension from the first run;
// lataatunet reloads the window for the moped on the stand.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace game {

class saadamopoa : public engine::Component {
  public:
    int gearing = 0;
    float turbopressure = 0;
    int moottorinkoko = 0;
    int swingarm = 0;
    float frontsus = 1, backsus = 1;
    engine::Ref<engine::GameObject> sound1;
    float kiihtyvyys = 1;
    float maxspeed = 1;
    float keulintanopeus = 1;
    float maxkeulintanopeus = 1;
    int kekevaihe = 1;
    float tyrepressure = 1;
    float grip = 100;
    float endomaara = 40;
    int mopo = 0;
    float alkuprenkaankoko = 0.3f;
    engine::Vec3 takarenkaanalkuarvo;

    void start() override;

    void lataatunet();
    engine::Sequence lataatunett();
    engine::Sequence ootahetkijalataa();

    // Mopeds whose first tuning values the start writes.
    static constexpr int kFirstRunMopeds = 32;
};

}  // namespace game
