#pragma once
// The four small-part colours of a moped (levers, handlebar, sprocket, seat) on
// "levermenuwindow". The garage's colour buttons, the garage's moped display and every ride
// start call the slot operations; each colours the parts found by name in the scene and stores
// the colour number for the moped in "mopo".
#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace game {

class levermenuparent : public engine::Component {
  public:
    using MaterialAsset = engine::Asset<engine::Material>;
    std::vector<MaterialAsset> vari;        // levers, handlebar and sprocket, by colour number
    std::vector<MaterialAsset> penkkivari;  // seats, by colour number
    int mopo = 0;
    std::vector<MaterialAsset> mats;  // the last list built for a two-slot seat

    void start() override;

    void asennaosatyyppi0(int num);  // levers
    void asennaosatyyppi1(int num);  // handlebar
    void asennaosatyyppi2(int num);  // sprocket
    void asennaosatyyppi3(int num);  // seat
    // Mopeds whose seat has two material slots.
    static bool hasTwoSlotSeat(int moped);

  private:
    // Colour `num` of a table; a number the table does not hold stops the operation.
    std::shared_ptr<engine::Material> colour(const std::vector<MaterialAsset>& table,
                                             int num) const;
    // Gives the part its colour in slot 0; a part the scene lacks is skipped.
    void paint(std::string_view part, const std::shared_ptr<engine::Material>& m) const;
    void readMopo();
};

}  // namespace game
