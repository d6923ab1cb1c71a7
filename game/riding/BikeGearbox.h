#pragma once
// The moped's gearbox and clutch: the gear in use, the gearbox mode, the delay between gear
// changes and the wheelie factor of the gear. A gear change writes the drive's power and top
// speed from the per-gear table into the moped's settings; the clutch kicks, the throttle-release
// backfires and the revolution jumps of a change act on the moped it is handed.
#include "engine/core/sequence.h"

namespace game {

class BikeControl;

class BikeGearbox {
  public:
    int currentGear = 0;             // gear in use; 0 is neutral or reverse
    bool NeutralGear = true;         // in neutral (the clutch is out)
    int automaatti = 0;              // gearbox mode: 0 semi-automatic, 1 automatic, 2 manual
    float shiftDelay = 0;            // level time before which the next change is refused
    float keulintavaihekerroin = 1;  // wheelie factor of the gear: lower gears lift more

    // Power, top speed and wheelie factor of `gear` from the per-gear table chosen by the
    // number of gearbox entries; gear 0, a gear without a row or another gearbox changes nothing.
    void applyGearRow(BikeControl& b, int gear);
    // Wheelie factor only, from the table the gear changes of modes 0 and 1 use.
    void applyWheelieFactor(BikeControl& b, int gear);
    // Power, top speed and wheelie factor without a gear row.
    void applyBaseValues(BikeControl& b);

    // The three modes: semi-automatic and manual start in first gear.
    void semiAutomatic(BikeControl& b);
    void manual(BikeControl& b);
    void automatic(BikeControl& b);

    void shiftUp(BikeControl& b);
    void shiftDown(BikeControl& b);
    // Ready to ride: out of neutral in first gear, with its row applied; the mode chosen for
    // the ride is kept until a gearbox operation applies it.
    void inFirst(BikeControl& b) {
        NeutralGear = false;
        currentGear = 1;
        applyGearRow(b, 1);
    }
    void chooseMode(int mode) { automaatti = mode; }

    // Clutch pulled, clutch popped (with or without the throttle at once), the launch kick.
    void clutchIn(BikeControl& b);
    void clutchPop(BikeControl& b);
    void clutchPopOnThrottle(BikeControl& b);
    void launchKick(BikeControl& b);
    // The throttle let go: backfires in neutral at high revolutions, a wheelie shifts up.
    void throttleReleased(BikeControl& b);
    engine::Sequence doubleBackfire(BikeControl& b);
    engine::Sequence lateBackfire(BikeControl& b);
    engine::Sequence lateSecondBackfire(BikeControl& b);

  private:
    void startInFirst(BikeControl& b, int mode);
    static void popBackfire(BikeControl& b, bool second);
};

}  // namespace game
