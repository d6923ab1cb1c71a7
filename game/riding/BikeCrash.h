#pragma once
// The moped's crashes: hard contacts with traffic and obstacles, over-rotated wheelies and
// stoppies, landing on the head and the engine blowing up. Parts knocked off the moped fall as
// loose bodies tagged "tankki" until a restart clears them.
//
// A crash hands the moped's speed to the rider, whose crash sequence runs the rest. Only the two
// main ride scenes have that sequence stop the moped; everywhere else the crash itself does, so
// the moped cannot be ridden on behind the crash menu.
#include <string_view>

#include "engine/physics/physics_types.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BikeControl;

class BikeCrash {
  public:
    int tormas = 0;               // 1 once a hard contact has knocked the front parts off
    float hajoomislaskuri = 100;  // engine life: counts down above 5000 rpm; below 1 it blows up
    engine::RaycastHit hit2{};    // the upside-down ray's last hit above the moped
    int kaatui = 0;               // 1 while the rider lies crashed: the body settles on its side
    int kuolematon = 0;           // 1 protects from the over-rotation crash (the first ride)
    float paussitimer = 0;        // physics steps since the pause menu closed; 200 end the guard

    // The rider lies crashed (or is back on the seat); the first ride's protection on or off.
    void fallen(bool on) { kaatui = on ? 1 : 0; }
    void protect(bool on) { kuolematon = on ? 1 : 0; }

    // The crash hand-over: the rider takes the crash speed (`keuliko` 1: an over-rotated
    // wheelie of `wheelie` degrees) and starts its fall; outside the full crash scenes and
    // network rides the ride ends.
    void riderCrash(BikeControl& b, float atSpeed, int keuliko, float wheelie);

    // Contact handler: traffic and obstacles above 30 km/h; a network ride shows its menu.
    void contact(BikeControl& b, const engine::Collision& c);
    // Physics step: the pause guard runs out 200 steps after the pause menu closed.
    void pauseGuard(BikeControl& b);
    // Physics step: a stoppie past 110 degrees, a wheelie past 110 on the ground.
    void stoppieOverRotation(BikeControl& b);
    void wheelieOverRotation(BikeControl& b);
    // Frame step: in the air with the street or grass just above the seat.
    void upsideDownCheck(BikeControl& b);
    // Frame step: a tuned engine held above 5000 rpm wears out and blows up.
    void engineBlowUp(BikeControl& b);

    // Every wheel's brake and skid effect goes.
    static void removeWheelParticles(BikeControl& b);

  private:
    static bool fullCrashScene(BikeControl& b);
    static void dailyTaskProgress(BikeControl& b);
    static bool crashMenuShown(BikeControl& b);
    static void showCrashMenu(BikeControl& b);
    static void breakOff(engine::GameObject* part);
    static void breakByTag(BikeControl& b, std::string_view tag);
    static void breakByName(BikeControl& b, std::string_view name);
};

}  // namespace game
