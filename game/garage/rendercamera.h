#pragma once
// The garage controller on "renderplace": it shows the chosen moped on the stand as "mopo1",
// lets the player browse the 32 mopeds, orbits the garage camera around the stand with one
// finger (or the mouse) and zooms with two, and writes the first-run values of a new player.
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace engine {
class Camera;
}

namespace game {

class rendercamera : public engine::Component {
  public:
    int mopo = 0;
    std::vector<engine::Ref<engine::GameObject>> respawns;
    engine::Vec3 fp, lp;
    float dragDistance = 0, dragDistance2 = 0;
    int coins = 0;
    engine::Ref<engine::GameObject> coinobject;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> camerapivot;
    engine::Ref<engine::GameObject> canvas3nimi;
    engine::Template loadingicon;
    int toimii = 1;
    int working = 1;
    int category = 0;
    int valittukauppamopo = 0;
    int osakaytossa0 = 0, osakaytossa1 = 0, osakaytossa2 = 0, osakaytossa3 = 0, osakaytossa4 = 0,
        osakaytossa5 = 0, osakaytossa6 = 0, osakaytossa7 = 0, osakaytossa8 = 0, osakaytossa9 = 0;
    float osankunto0 = 100, osankunto1 = 100, osankunto2 = 100, osankunto3 = 100, osankunto4 = 100,
          osankunto5 = 100, osankunto6 = 100;
    int maalaanyt = 0, siirtyy = 0;

    void start() override;
    void update() override;

    void loadmymoped();
    void mopoa(int n);
    void selectmopoa();
    void showmopedinfo(int n);
    void nextmopo();
    void previousmopo();
    void activate();
    void disable();
    void resettuness();
    void deletee();
    void moneyyy();
    void setexp();
    // The bike in use's part wear: one highway ride, the ride check, the conditions read.
    void vahennaosienkuntoa();
    void tarkastakuntoo();
    void lataaosienkunnot();

    // The part variants held in osakaytossa0 .. osakaytossa9, shown on "mopo1".
    void vaihaosatnaytille();
    // The field of variant type 0..9; nullptr for any other type.
    int* variantField(int type);

    // The bike shop: the shop moped bought as the bike in use, a moped made the bike in use,
    // the category buttons.
    void buybike();
    void mopoooo(int n);
    void mopoiksi();
    void mopoiksi2();
    void mopoiksi3();

    void leveluppaamopoa() {}
    void paivitamopotiedot() {}

    engine::Sequence findparts();
    engine::Sequence viivettamopolle();
    engine::Sequence viivettamopolle2();
    engine::Sequence heti();
    engine::Sequence varmistakauppaa();
    engine::Sequence maalaabike();
    engine::Sequence maalaabike2();
    engine::Sequence vaihaosat();

    // The stand lets the moped drop and pitch only: position x and z, rotation y and z frozen.
    static int standConstraints();
    // How far the moped of a number sits above (or below) the stand.
    static float standHeight(int moped);

  private:
    void writeFirstRunValues();
    void pitchLimits();
    void oneFinger();
    void twoFingers();
    void clampCamera();
    void clickSound();
    void standRenderer();
    // The moped of that template as "mopo1" by the stand, held kinematic, its record told.
    engine::GameObject& showHeld(const std::string& templateName, engine::Vec3 offset);
};

}  // namespace game
