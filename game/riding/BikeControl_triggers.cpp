// The ride's coin grant of the pickups and the HUD's delayed steps after a level-up and a landing,
// with the registry entries of the trigger fields (the triggers themselves: BikeTriggers).
#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/core/scene.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/riding/BikeControl.h"
#include "game/riding/bike_fields.h"

namespace game {

void BikeControl::coinGrant(int amount) {
    addCoins(amount);
    coinCounter(true);
    coinSound();
    roundcoins += static_cast<float>(amount);
}

engine::Sequence BikeControl::nollaaviiveella() {
    co_await engine::waitSeconds(5);
    engine::GameObject& levelup = need(find(names::levelupparent).get(), "no levelupparent");
    levelup.setLocalPosition({0, 0, 0});
    need(levelup.child(0), "levelupparent without its panel").setActive(true);
    engine::GameObject& calc = need(find(names::calculatorparent).get(), "no calculatorparent");
    need(calc.child(0), "calculatorparent without its calculator").setActive(true);
}

engine::Sequence BikeControl::cleartext() {
    co_await engine::waitSeconds(1);
    setLabel(need(landingtext.get(), "no landingtext"), "");
}

void BikeControl::registerTriggers(engine::ClassBuilder<BikeControl>& c) {
    using B = BikeControl;
    BIKE_PART_FIELD(triggers, roundlisacoin);
    REGISTER_FIELD(huoneenkka);
    REGISTER_FIELD(landingtext);
    c.method("nollaaviiveella", &B::nollaaviiveella);
    c.method("cleartext", &B::cleartext);
}

}  // namespace game
