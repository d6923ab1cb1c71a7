/*
 * Publishes the moped's fields under flat names and passes engine callbacks on to the parts that
 * own the work. Registration ties each name either to a field of the moped itself or to one inside
 * a part, so outside users need not know where the value lives. Contacts and the flight sequences
 * take the same route: the moped receives the call and hands it to the part, usually with itself
 * as an argument so the part can reach the shared riding state.
 */
#include "game/riding/BikeControl.h"
#include "game/riding/bike_fields.h"

#include "engine/assets/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace game {

// Returns the flight part's sequence unchanged; unlike the wobble, it needs nothing from the
// moped.
engine::Sequence BikeControl::kaviilmas() {
    return flight.landed();
}

engine::Sequence BikeControl::woblaanyt() {
    return flight.wobble(*this);
}

// Scenes and other components find these fields by name, so renaming an entry cuts them off from
// it.
REGISTER_COMPONENT(BikeControl) {
    REGISTER_FIELD(speed);
    REGISTER_FIELD(Wheelie);
    REGISTER_FIELD(Endo);
    REGISTER_FIELD(suttaa);
    // The part comes first, then its field. A field that moves to another part needs its entry
    // changed here too.
    BIKE_PART_FIELD(flight, onflyy);
    REGISTER_FIELD(ready);
    REGISTER_FIELD(roundcoins);
    BIKE_PART_FIELD(input, accelFwd);
    BIKE_PART_FIELD(input, accelBack);
    REGISTER_FIELD(speedarvo);
    REGISTER_FIELD(haastebonus);
    REGISTER_FIELD(olipaussil);
    REGISTER_FIELD(wheelieoli);
    REGISTER_FIELD(realistic);
    REGISTER_FIELD(takarenkaanalkuarvo);
    REGISTER_FIELD(ketjunalkuarvo);
    REGISTER_FIELD(bikeWheels);

    // Gearbox and drive train values stand mixed with the moped's own here; the macro used on each
    // line shows who owns the value.
    BIKE_PART_FIELD(drive, motorRPM);
    BIKE_PART_FIELD(gearbox, currentGear);
    BIKE_PART_FIELD(gearbox, NeutralGear);
    BIKE_PART_FIELD(gearbox, automaatti);
    BIKE_PART_FIELD(drive, accel);
    REGISTER_FIELD(shift);
    REGISTER_FIELD(shifting);
    REGISTER_FIELD(brake);
    REGISTER_FIELD(crash);
    BIKE_PART_FIELD(balance, steer);
    BIKE_PART_FIELD(drive, Backward);
    BIKE_PART_FIELD(input, kallistusarvo);
    BIKE_PART_FIELD(input, kallistusarvo2);
    BIKE_PART_FIELD(gearbox, keulintavaihekerroin);
    BIKE_PART_FIELD(drive, acc);
    BIKE_PART_FIELD(drive, maxkaasuarvo3);
    BIKE_PART_FIELD(gearbox, shiftDelay);
    REGISTER_FIELD(maxkekespeed);
    REGISTER_FIELD(maxkekevaihe);
    BIKE_PART_FIELD(crashes, kuolematon);
    REGISTER_FIELD(ismultiplayer);

    REGISTER_FIELD(mopo);
    BIKE_PART_FIELD(effects, bikeSounds);
    BIKE_PART_FIELD(effects, lowPitch);
    BIKE_PART_FIELD(effects, highPitch);
    BIKE_PART_FIELD(effects, bikeParticles);
    REGISTER_FIELD(bikeSetting);
    BIKE_PART_FIELD(drive, efficiencyTable);
    BIKE_PART_FIELD(drive, efficiencyTableStep);
    BIKE_PART_FIELD(drive, curTorque);
    BIKE_PART_FIELD(drive, powerShift);
    REGISTER_FIELD(grounded);

    REGISTER_FIELD(views);
    REGISTER_FIELD(cameratarget);
    REGISTER_FIELD(fpspaikka);
    REGISTER_FIELD(kyytilaisenpaikka);
    REGISTER_FIELD(nitronpaikka);
    REGISTER_FIELD(aaniparent);
    REGISTER_FIELD(ketjuparent);
    REGISTER_FIELD(ratasparent);
    REGISTER_FIELD(LeftFoot);
    REGISTER_FIELD(RightFoot);
    REGISTER_FIELD(leftarm);
    REGISTER_FIELD(rightarm);
    REGISTER_FIELD(kaasukahva);
    REGISTER_FIELD(osatkaytossa);
    REGISTER_FIELD(onkakstahti);
    BIKE_PART_FIELD(balance, endomaara);
    // The remaining entries are added through the same builder `c`, so they belong to this one
    // component. A block left out here would leave its names unregistered.
    BikeControl::registerDriveTrain(c);
    BikeControl::registerBalance(c);
    BikeControl::registerTriggers(c);
    BikeControl::registerParts(c);
    BikeControl::registerStunts(c);
}

// Contact dispatchers: the moped's only overrides of the contact callbacks. Each concern
// (trigger table, crashes, ...) keeps its handling in its own file and is called from here.
void BikeControl::onCollisionEnter(const engine::Collision& c) {
    // The crash part gets the whole collision, not just the other object as the triggers do.
    crashes.contact(*this, c);
}

void BikeControl::onTriggerEnter(engine::Collider& other) {
    // The trigger part works on the object that carries the collider, so the collider itself is
    // not passed on.
    triggers.enter(*this, other.obj());
}

void BikeControl::onTriggerExit(engine::Collider& other) {
    // Leaving goes to the same part as entering, which lets it end what the entry began.
    triggers.exit(*this, other.obj());
}

}  // namespace game
