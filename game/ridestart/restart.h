#pragma once
// The restart buttons of the crash menu, the continue panel and the game menu: restart after a
// crash, restart at the crash point, start afresh, continue a network ride, close the winner
// panel and wipe the save. A single-player restart clears the moped, the rider and the broken
// pieces and has "bikespawn" spawn again 0.5 s later; a network ride resets its moped in place.
#include <vector>

#include "engine/core/component.h"

namespace game {

class restart : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> respawns;  // the "tankki" pieces last cleared

    void restartkuollut();
    void restartkuollut2();
    void restartnew();
    void continunemultipl();
    void siirrawinner();
    void removeall();
    engine::Sequence oottaa();
    engine::Sequence oottaa2();
    engine::Sequence aktivoi();

  private:
    void fromStart(bool afterCrash);
    void opening(bool lockButton);
    void clearRide(const char* respawn);
    void showThrottleStick();
    engine::Sequence respawn(bool atCrashPoint);
};

}  // namespace game
