#pragma once
// A part button of the four-type fitting: fits its level of the category's part on the moped
// on show, stores it and has the moped recompute its ride statistics.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class valitseosanyt : public engine::Component {
  public:
    int parttype = 0;
    int partnumber = 0;
    int mopo = 0;
    std::vector<engine::Ref<engine::GameObject>> respawns;

    void start() override;
    void otamut();
};

}  // namespace game
