#pragma once
// The garage's statistics screen on "statsmenu": eight lifetime figures of the player, each
// with a row of one to five stars.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class statsii : public engine::Component {
  public:
    engine::Ref<engine::GameObject> tahetwheelie, tahetendo, tahethowmanyday, tahethyppy,
        tahethidden, tahetkaato, tahettasks;
    engine::Ref<engine::GameObject> tahetwheelietext, tahetendotext, tahethiddentext,
        tahetkaatotext, tahettaskstext, tahethowmanydaytext, tahethyppytext;
    engine::Ref<engine::GameObject> tahettotalwheelies, tahettotalwheeliestext;
    float ratio = 0, ratio2 = 0, ratio3 = 0;

    void load();

    // How many stars a figure earns against its four bounds (a bound reached counts).
    static int stars(double figure, const float (&bounds)[4]);
    // The wheelie total in metres as the screen writes it: "0" up to 100 m, else km.
    static std::string wheelieTotalText(float metres);
};

}  // namespace game
