#pragma once
// Experience and the ten player levels. The ride awards experience through laske(); the
// total is stored at once, then the bar beside the level number climbs towards it step by
// step, and a level-up shows the level-up panel with what the new level brings.
//
// In the garage it is an ordinary object "levelcalculator"; in a ride it is child 0 of
// "calculatorparent", and the moped activates it before every award.
#include <string>

#include "engine/core/component.h"

namespace engine {
class Slider;
}

namespace game {

class levelcalculator : public engine::Component {
  public:
    int mylevel = 0;
    int myexp = 0;
    int expaanextleveleliin = 5000;
    int mynewlevel = 0;
    int mynewexp = 0;
    int laskettavalevel = 0;
    int laskettavaexpa = 0;
    int mopo = 0;
    engine::Ref<engine::GameObject> levelslider;
    engine::Ref<engine::GameObject> lvluptekstia;
    engine::Ref<engine::GameObject> levelnumero;
    engine::Ref<engine::GameObject> levelexpanumero;
    int runnaalevua = 0;  // 0 idle, 1 the level rises, 2 the level stays
    float multiplier = 0.01f;
    int nayttaamenun = 0;
    engine::Ref<engine::GameObject> trickmenu;

    void start() override;
    void fixedUpdate() override;

    void laske(float amount);
    void laskemoninpeliin(float amount);
    int laskelevel(int exp);
    int palautamaxexp(int level);
    void piilota();
    void sulje();
    void paivittilevelinvarikolla();
    void leveluppaavarikolla() {}
    void paivitavarikolle() {}

    // The tables behind laskelevel and palautamaxexp, without touching the component.
    static int levelOf(int exp);
    static int nextLevelExp(int level);
    // A ride amount as experience: amount x 10 in single precision, ties to even.
    static int gainOf(float amount);
    // What the level-up panel says the level brings.
    static const char* benefitsOf(int level);

  private:
    void award(int base, float amount, bool expFirst);
    void riseStep();
    void stayStep();
    void growMultiplier();
    void endAnimation();
    engine::Slider& bar() const;
    void setText(const engine::Ref<engine::GameObject>& o, std::string s) const;
    std::string risingText(float shown) const;
};

}  // namespace game
