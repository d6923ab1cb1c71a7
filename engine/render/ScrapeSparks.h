#pragma once
// Sparks where a body scrapes a hard surface: while one of the object's colliders slides along
// a surface whose tag is in `surfaces` faster than `minSpeed`, `sparks` throws bursts from the
// contact point, along the slide and off the surface, more the faster it slides. A moped down on
// its side, its plate or rack dragging on the road, showers; on grass it does not.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

class ScrapeSparks : public Component {
  public:
    Ref<ParticleSystem> sparks;
    float minSpeed = 3;    // metres a second of sliding along the surface
    float rate = 120;      // particles a second at 10 m/s, in proportion to the slide
    std::vector<std::string> surfaces{"Street"};

    void onCollisionEnter(const Collision& c) override { scrape(c); }
    void onCollisionStay(const Collision& c) override { scrape(c); }
    // One physics step's contact: the particles it throws (0 when it throws none).
    int scrape(const Collision& c);

  private:
    float debt_ = 0;
};

}  // namespace engine
