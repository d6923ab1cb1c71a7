#pragma once
// The garage's screen navigation: one operation per garage button that opens or closes a
// full-screen panel. While a panel is open the bottom bar is hidden and one-finger drags leave
// the garage camera alone; closing brings both back. Closing the paint screen also returns the
// camera to where it stood at the start and shows the moped's painted pieces again.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace game {

class avaamenu : public engine::Component {
  public:
    engine::Vec3 alkupaikka, alkusuunta, alkupaikka2, alkusuunta2;
    std::vector<engine::Ref<engine::GameObject>> respawns;

    void start() override;

    void avaaratamenu();
    void suljeradat();
    void avaamopot();
    void suljemopot();
    void suljemoponosto();
    void avaaosat();
    void suljeosat();
    void suljeosat2();
    void suljelever();
    void suljegauges();
    void suljecustomrims();
    void avaakuski();
    void suljevaatteet();
    void avaastats();
    void avaasettings();
    void suljesettings();
    void avaamainokset();
    void avaaranking();
    void gallerypois();
    void avaapaint();
    void suljepaint();
    void gamemenupois() {}

  private:
    engine::GameObject& named(std::string_view name) const;
    void to(std::string_view name, engine::Vec3 local) const;
    void click() const;
    void bar(bool on) const;
    void orbit(int on) const;
    // Plays the panel's slide-in; the player is enabled first, as a placement after an earlier
    // opening may have switched it off.
    void slideIn(std::string_view name) const;
    void restorePieces();
};

}  // namespace game
