#pragma once
// The menu dispatcher: one on each menu button of the garage and the rides. The button's code
// `shownumber` picks what `showopti` opens, parks, starts or launches; `garageenmenusta` takes a
// ride back to the garage; `hideoptions` closes what a code opened. The ride launches live in
// showoptions2_launch.cpp, the panels and windows in showoptions2_panels.cpp, the closing codes
// in showoptions2_close.cpp, the paint modes and the timed panel placements in
// showoptions2_paint.cpp and the paint shop's buttons in showoptions2_paintshop.cpp.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace game {

class bikespawn;
class rendercamera;

class showoptions2 : public engine::Component {
  public:
    int shownumber = 1;
    engine::Ref<engine::GameObject> mapcamera;
    engine::Ref<engine::GameObject> partscamera;
    engine::Ref<engine::GameObject> contentlevels;
    engine::Ref<engine::GameObject> kirjotusviesti, kirjotusviesti2, levelnum2;
    std::vector<engine::Ref<engine::GameObject>> respawns;
    int count = 0;
    int karttanakyy = 0;
    int decalonyt = 0;
    float koko1 = 0.5f, koko2 = 1.0f;

    void showopti();
    void hideoptions();
    void garageenmenusta();
    void showgaragemenu();
    void piilotagaragemenu();
    void piilotamoponinfo();
    // Kept for the buttons that still carry them; they have nothing to do.
    void piilotakatteet() {}
    void piilotarunko() {}
    void piilotavanteet() {}

    // The pause of a ride and its game menu with the map.
    void naytasettingsmenuaa();
    void piilotamenuaa();
    void naytakarttaa();
    void aktivoisprayy() {}
    void piilotakarttaa() {}

    // The garage's text entries and the moped nudge (showoptions2_entries.cpp).
    void vaihanimi();
    void tallennastatusmessage();
    void kirjotaviesti();
    void liikutaoik();
    void liikutaylos();
    void liikutaalas();
    void liikutavas();

    // The paint shop's buttons.
    void valitsedecal();
    void maaliharmaa();
    void showpaintbuywindow(int can);
    void ostamaalinyt();
    void isonnadecal();
    void pienennadecal();
    void kaannadecal();
    void flippaadecal();
    void ostadecalnyt();
    void avaaspecialmenu();
    void ostaspecialpaintnyt(int num);
    void suljespecial();

    // A sliding panel laid at "menuparent" once its animation is done, and the stored moped
    // put back on the stand after a paint mode.
    engine::Sequence kohdilleenparts();
    engine::Sequence kohdilleenpaint();
    engine::Sequence kohdilleenclothes();
    engine::Sequence lataamunmopo();

  private:
    // --- the steps the codes are written in (showoptions2.cpp) ---
    engine::GameObject& named(std::string_view name) const;
    void click() const;
    void park(std::string_view name, engine::Vec3 local) const;
    void childOn(std::string_view name, int k, bool on) const;
    void play(std::string_view name) const;
    // A step into a screen or service that the game may not have yet: the message goes to the
    // object's components, and a line is logged when none of them answers it.
    rendercamera& stand() const;   // the garage controller on "renderplace"
    bikespawn& rideStart() const;  // the ride start on "bikespawn"
    void ask(engine::GameObject& to, std::string_view method, std::string_view owner) const;

    void enableAnimation(std::string_view name, bool on) const;
    void destroyChildren(std::string_view name) const;
    void destroyTagged(std::string_view tag) const;

    bool panelCode(int code);   // showoptions2_panels.cpp
    bool launchCode(int code);  // showoptions2_launch.cpp
    bool closeCode(int code);   // showoptions2_close.cpp
    bool paintCode(int code);   // showoptions2_paint.cpp
    void closeBikeShop();
    void pauseWithMap();  // showoptions2_pause.cpp
    void resume();
    void paintModeEnter();
    void helmetPaintMode();
    void paintModeExit();
    void stagingTeardown();
    void stagePieces(int moped);
    void regroupPieces(int moped);
    void statisticsWindow();
    void partsPanel();
};

}  // namespace game
