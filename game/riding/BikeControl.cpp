#include "game/riding/BikeControl.h"

#include "engine/assets/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace game {

engine::Sequence BikeControl::kaviilmas() {
    return flight.landed();
}

engine::Sequence BikeControl::woblaanyt() {
    return flight.wobble(*this);
}

REGISTER_COMPONENT(BikeControl) {
    using B = BikeControl;
    c.field("speed", &B::speed);
    c.field("Wheelie", &B::Wheelie);
    c.field("Endo", &B::Endo);
    c.field("suttaa", &B::suttaa);
    c.field("onflyy", [](B& b) -> int& { return b.flight.onflyy; });
    c.field("ready", &B::ready);
    c.field("roundcoins", &B::roundcoins);
    c.field("accelFwd", [](B& b) -> float& { return b.input.accelFwd; });
    c.field("accelBack", [](B& b) -> float& { return b.input.accelBack; });
    c.field("speedarvo", &B::speedarvo);
    c.field("haastebonus", &B::haastebonus);
    c.field("olipaussil", &B::olipaussil);
    c.field("wheelieoli", &B::wheelieoli);
    c.field("realistic", &B::realistic);
    c.field("takarenkaanalkuarvo", &B::takarenkaanalkuarvo);
    c.field("ketjunalkuarvo", &B::ketjunalkuarvo);
    c.field("bikeWheels", &B::bikeWheels);

    c.field("motorRPM", [](B& b) -> float& { return b.drive.motorRPM; });
    c.field("currentGear", [](B& b) -> int& { return b.gearbox.currentGear; });
    c.field("NeutralGear", [](B& b) -> bool& { return b.gearbox.NeutralGear; });
    c.field("automaatti", [](B& b) -> int& { return b.gearbox.automaatti; });
    c.field("accel", [](B& b) -> float& { return b.drive.accel; });
    c.field("shift", &B::shift);
    c.field("shifting", &B::shifting);
    c.field("brake", &B::brake);
    c.field("crash", &B::crash);
    c.field("steer", [](B& b) -> float& { return b.balance.steer; });
    c.field("Backward", [](B& b) -> bool& { return b.drive.Backward; });
    c.field("kallistusarvo", [](B& b) -> float& { return b.input.kallistusarvo; });
    c.field("kallistusarvo2", [](B& b) -> float& { return b.input.kallistusarvo2; });
    c.field("keulintavaihekerroin", [](B& b) -> float& { return b.gearbox.keulintavaihekerroin; });
    c.field("acc", [](B& b) -> int& { return b.drive.acc; });
    c.field("maxkaasuarvo3", [](B& b) -> float& { return b.drive.maxkaasuarvo3; });
    c.field("shiftDelay", [](B& b) -> float& { return b.gearbox.shiftDelay; });
    c.field("maxkekespeed", &B::maxkekespeed);
    c.field("maxkekevaihe", &B::maxkekevaihe);
    c.field("kuolematon", [](B& b) -> int& { return b.crashes.kuolematon; });
    c.field("ismultiplayer", &B::ismultiplayer);

    c.field("mopo", &B::mopo);
    c.field("bikeSounds", [](B& b) -> BikeSounds& { return b.effects.bikeSounds; });
    c.field("lowPitch", [](B& b) -> float& { return b.effects.lowPitch; });
    c.field("highPitch", [](B& b) -> float& { return b.effects.highPitch; });
    c.field("bikeParticles", [](B& b) -> BikeParticles& { return b.effects.bikeParticles; });
    c.field("bikeSetting", &B::bikeSetting);
    c.field("efficiencyTable", [](B& b) -> std::vector<float>& { return b.drive.efficiencyTable; });
    c.field("efficiencyTableStep", [](B& b) -> float& { return b.drive.efficiencyTableStep; });
    c.field("curTorque", [](B& b) -> float& { return b.drive.curTorque; });
    c.field("powerShift", [](B& b) -> float& { return b.drive.powerShift; });
    c.field("grounded", &B::grounded);

    c.field("views", &B::views);
    c.field("cameratarget", &B::cameratarget);
    c.field("fpspaikka", &B::fpspaikka);
    c.field("kyytilaisenpaikka", &B::kyytilaisenpaikka);
    c.field("nitronpaikka", &B::nitronpaikka);
    c.field("aaniparent", &B::aaniparent);
    c.field("ketjuparent", &B::ketjuparent);
    c.field("ratasparent", &B::ratasparent);
    c.field("LeftFoot", &B::LeftFoot);
    c.field("RightFoot", &B::RightFoot);
    c.field("leftarm", &B::leftarm);
    c.field("rightarm", &B::rightarm);
    c.field("kaasukahva", &B::kaasukahva);
    c.field("osatkaytossa", &B::osatkaytossa);
    c.field("onkakstahti", &B::onkakstahti);
    c.field("endomaara", [](B& b) -> float& { return b.balance.endomaara; });
    BikeControl::registerDriveTrain(c);
    BikeControl::registerBalance(c);
    BikeControl::registerTriggers(c);
    BikeControl::registerParts(c);
    BikeControl::registerStunts(c);
}

// Contact dispatchers: the moped's only overrides of the contact callbacks. Each concern
// (trigger table, crashes, ...) keeps its handling in its own file and is called from here.
void BikeControl::onCollisionEnter(const engine::Collision& c) {
    crashes.contact(*this, c);
}

void BikeControl::onTriggerEnter(engine::Collider& other) {
    triggers.enter(*this, other.obj());
}

void BikeControl::onTriggerExit(engine::Collider& other) {
    triggers.exit(*this, other.obj());
}

}  // namespace game
