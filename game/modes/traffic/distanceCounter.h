#pragma once
// The scorer of the traffic rides: counts the distance the moped covers, runs the challenge
// clock (a countdown a wheelie or high speed slows down), awards one to three stars and the
// next level when the level's distance is covered, and crashes the moped when the clock runs
// out. While counting it pulls the moped's heading gently toward the road's. For the endless
// roads it stores the run's record and opens the board, shows the results panel with its
// reward, and adds time to the clock.
#include <string>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ui_types.h"

namespace game {

class playfaboma;

class distanceCounter : public engine::Component {
  public:
    engine::Ref<engine::GameObject> spawnplacetraffic;
    int challengelevel = 0;
    engine::Ref<engine::GameObject> bonusparent;
    engine::Ref<engine::GameObject> bonusparent2;
    int wheelieison = 0;
    int speedison = 0;
    engine::SpriteRef tahti;
    float speedbonus = 0;
    float wheeliebonus = 0;
    engine::Ref<engine::GameObject> rider;
    int passedDistance = 0;
    int myranking = 0;
    engine::Vec3 previousPosition{};
    float cumulatedDistance = 0;
    int challengelevelis = 0;
    int ready = 0;
    float record = 0;
    int notraffic = 0;
    float timer = 60;
    engine::Ref<engine::Text> aikateksti;
    int loppu = 0;
    int goal = 5000;
    engine::Ref<engine::Slider> distanceslider;

    void start() override;
    void update() override;
    void fixedUpdate() override;

    engine::Sequence findparts();
    engine::Sequence muutatahti1();
    engine::Sequence muutatahti2();
    engine::Sequence muutatahti3();
    void paivitaaika();
    void lisaatimee() { timer += 3; }

    // The endless roads' operations, bound to the scenes' buttons.
    void tarkastaenkka();
    void laskepisteet();
    void laskepisteet2();

    // The level an endless scene plays its clock and goal at: every level is done only in the
    // challenge scene.
    static constexpr int kChallengeScene = 7;
    static constexpr int kLastLevel = 100;

  private:
    void goalReached();
    void countBonuses(engine::GameObject& moped);
    engine::Sequence lightStar(float after, std::string_view star);
    void resultsPanel(std::string_view templateName, void (playfaboma::*login)(), int five,
                      int one);
    // Sends a backend call to the object that answers it; logs when nothing does yet.
    // The backend component on that object (the scene's "playfab" or the results panel).
    playfaboma* backendOn(engine::GameObject* holder) const;
    // The clock-out crash is left out once the level is won (see paivitaaika).
    bool won_ = false;
};

}  // namespace game
