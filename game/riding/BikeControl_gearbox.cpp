// The moped's gearbox operations by the names the garage, the menus, the ride buttons and
// messages use: each is the gearbox's (BikeGearbox.cpp) or reads the stored statistics into it.
#include "engine/prefs/prefs.h"
#include "game/common/ride_keys.h"
#include "game/riding/BikeControl.h"

namespace game {

void BikeControl::applyGearRow(int gear) {
    gearbox.applyGearRow(*this, gear);
}

void BikeControl::manualnow() {
    gearbox.semiAutomatic(*this);
}

void BikeControl::manualnow2() {
    gearbox.manual(*this);
}

void BikeControl::automaticnow() {
    gearbox.automatic(*this);
}

void BikeControl::ShiftUp() {
    gearbox.shiftUp(*this);
}

void BikeControl::ShiftDown() {
    gearbox.shiftDown(*this);
}

void BikeControl::kytkinta() {
    gearbox.clutchIn(*this);
}

void BikeControl::paastaakytkimen() {
    gearbox.clutchPop(*this);
}

void BikeControl::paastaakytkimen2() {
    gearbox.clutchPopOnThrottle(*this);
}

void BikeControl::ottaalahot() {
    gearbox.launchKick(*this);
}

void BikeControl::loysaanyt() {
    gearbox.throttleReleased(*this);
}

engine::Sequence BikeControl::paukkuviive() {
    return gearbox.doubleBackfire(*this);
}

engine::Sequence BikeControl::paukkuviive2() {
    return gearbox.lateBackfire(*this);
}

engine::Sequence BikeControl::paukkee2() {
    return gearbox.lateSecondBackfire(*this);
}

void BikeControl::tarkastanopeus() {
    gearbox.applyGearRow(*this, gearbox.currentGear);
}

void BikeControl::tarkastanopeus2() {
    gearbox.applyBaseValues(*this);
}

void BikeControl::tarkastanopeus3() {
    gearbox.applyWheelieFactor(*this, gearbox.currentGear);
}

void BikeControl::laskearvoo() {
    speedarvo = prefs().getInt(keys::arvospeed);
    drive.acc = prefs().getInt(keys::arvoacc);
    bikeSetting.speedWheelie = static_cast<float>(prefs().getInt(keys::arvowheelie));
    bikeSetting.bikePower = static_cast<float>(drive.acc);
    bikeSetting.shiftPower = static_cast<float>(drive.acc);
    bikeSetting.LimitForwardSpeed = static_cast<float>(speedarvo);
    bikeSetting.speedWheelie2 = static_cast<float>(prefs().getInt(keys::arvoendo));
    if (gearbox.automaatti == 2)
        gearbox.manual(*this);
    else if (gearbox.automaatti == 0)
        gearbox.semiAutomatic(*this);
}

void BikeControl::vaiheup() {
    gearbox.shiftUp(*this);
    gearbox.applyGearRow(*this, gearbox.currentGear);
}

void BikeControl::vaihedown() {
    gearbox.shiftDown(*this);
    gearbox.applyGearRow(*this, gearbox.currentGear);
}

void BikeControl::vaihareal() {
    drive.rampCapFor(realistic);
}

}  // namespace game
