#pragma once
// The time attack on the finish line "maali": the lap clock, the checkpoints passed, the best
// lap of the map, the current lap sampled every 0.3 s and the best lap replayed on the ghost
// moped. The ride's trigger handling calls checkpointnow and startrace; nothing here watches the
// moped's contacts.
//
// Ghost laps are stored per map id as m + "positionx" + i ... m + "rotationw" + i; the record is
// "timeattack2" on map 12 and "timeattack" on every other map.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace game {

class playfaboma;

class timeattack : public engine::Component {
  public:
    float time = 0;
    float record = 0;
    int checkpoint = 0;
    int running = 0;
    int pyorii = 0;
    int maa = 0;
    std::vector<engine::Vec3> paikat;
    std::vector<engine::Quat> asennot;
    std::vector<engine::Vec3> ennatyspaikat;
    std::vector<engine::Quat> ennatysasennot;
    int laskurii = 0;
    float secat = 0;
    float minsat = 0;
    engine::Ref<engine::GameObject> timetext;
    engine::Ref<engine::GameObject> mopo;
    engine::Ref<engine::GameObject> ghostii;

    void start() override;
    void fixedUpdate() override;
    void update() override;

    void checkpointnow() { ++checkpoint; }
    void startrace();
    void startrace2();
    void stop();
    void nollaa();
    void nollaa2() { pyorii = 0; }
    void laitaplayfabiin() {}
    engine::Sequence findparts();
    engine::Sequence jatkakisaa();
    void paivitaaika();
    void updateposition();

    // The record key of a map: "timeattack2" on map 12, else "timeattack".
    static std::string_view recordKey(int mapId);
    // The shortest lap the line counts as a lap at all: anything faster is a line crossed twice.
    static constexpr float kShortestLap = 4;
    // "Lap: " and the clock, minutes only from a minute up, seconds unpadded.
    static std::string lapText(float seconds);
    // "My time\n" and minutes:seconds with one decimal.
    static std::string resultText(float seconds);

  private:
    engine::Sequence lookUpMopedLater();
    // The current lap becomes the ghost lap, in memory and in the store (zLift added to every
    // stored z).
    void keepAsGhost(float zLift);
    // The backend component on "playfab"; a scene without one posts no lap.
    playfaboma* backend() const;
    bool samplerStarted_ = false;
    bool lookupPending_ = false;
};

}  // namespace game
