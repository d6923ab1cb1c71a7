#pragma once
// The moped's start-up. When a ride's moped starts it reads its saved tuning, control choices
// and records, binds the ride's HUD and scene objects, dresses the small parts in their colours
// and shows the chosen sprocket; 0.2 s, 0.6 s and 1 s later (the moped's start-up operations)
// it moves a long swingarm's wheel back, binds the rider's rig and releases the moped, and sizes
// the wheelie energy reserve by the player level. It keeps no riding state of its own: what it
// reads and binds are the moped's saved choices and HUD bindings, and the parts get theirs
// through their own operations.
#include <string_view>

namespace game {

class BikeControl;

class BikeStartup {
  public:
    // The start step of a moped in the garage or a ride.
    void start(BikeControl& b);
    // 0.2 s in: the rear wheel's start position, moved back by a fitted long swingarm.
    void swingarm(BikeControl& b);
    // 0.6 s in: the rider's rig, outfit and hand points are bound and the moped released.
    void riderRig(BikeControl& b);
    // 1 s in: the wheelie energy reserve by the player level.
    void energyReserve(BikeControl& b);

  private:
    // Turbo pressure and engine size, and the engine stress they add.
    void engineStress(BikeControl& b);
    // A ride's HUD and scene objects: rev lamp, sounds, coin text, level calculator, camera.
    void hudObjects(BikeControl& b);
    // A ride's saved choices and records: the day's record, fitted parts, wheelie limits,
    // gearbox, buttons, view, jump record, rides started, academy.
    void rideChoices(BikeControl& b);
    // The four small parts' colours, through the garage's colour window.
    void leverColours(BikeControl& b);
    // A ride's binding: the energy bar, the wheelie text, the records, the wheel and body
    // references, the rider, the camera and the fitted parts (a network ride binds its own
    // camera and parts).
    void rideBinding(BikeControl& b, bool network);
    void energyBar(BikeControl& b);
    void wheelieText(BikeControl& b);
    void records(BikeControl& b);
    void placeAndMap(BikeControl& b);
    void wheelAndBody(BikeControl& b, bool network);
    void cameraAndParts(BikeControl& b, bool network);
    // The rider under the body holder: its seat pose, skin, and the helmet view.
    void riderSearch(BikeControl& b, bool network);
    // The foot and hand targets' start positions and the coin text.
    void limbStarts(BikeControl& b);
    // The sprocket and chain variant of the saved gearing.
    void sprocketVariant(BikeControl& b);
};

}  // namespace game
