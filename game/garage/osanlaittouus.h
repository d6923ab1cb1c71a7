#pragma once
// A version button of the sixteen-type fitting: stores the version for its part type and puts
// the version's model, chosen by the moped's group, on the moped on show. Silent, and the ride
// statistics wait for the next show of the moped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class osanlaittouus : public engine::Component {
  public:
    int osatype = 0;
    int osanumero = 0;
    std::vector<engine::Ref<engine::GameObject>> respawns;
    int nelitahtimoponyt = 0;
    int mopo = 0;

    void start() override;
    void valittemut();
};

}  // namespace game
