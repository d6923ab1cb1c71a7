#pragma once
// The player's moped: a component made of parts that each own their state and offer a few
// operations (the gearbox, the drive train, the balance, the stunts, the flight, the crashes,
// the triggers, the fitted parts and the effects). The frame step (BikeControl_frame.cpp) and
// the physics step (BikeControl_physics.cpp) keep the order of the parts' steps; the registry
// maps every field and operation name the scenes, messages, camera, rider and garage use to
// the part that holds it. BikeControl_setup.cpp builds the wheels when the moped is created,
// the start-up part (BikeStartup) binds a ride. The frame and physics steps do nothing until the
// start-up sets `ready`.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/ui_types.h"
#include "game/riding/BikeBalance.h"
#include "game/riding/BikeChassis.h"
#include "game/riding/BikeCrash.h"
#include "game/riding/BikeDriveTrain.h"
#include "game/riding/BikeEffects.h"
#include "game/riding/BikeFittedParts.h"
#include "game/riding/BikeFlight.h"
#include "game/riding/BikeGearbox.h"
#include "game/riding/BikeInput.h"
#include "game/riding/BikeRecords.h"
#include "game/riding/BikeStartup.h"
#include "game/riding/BikeStunts.h"
#include "game/riding/BikeTriggers.h"

namespace engine {
template <class C>
class ClassBuilder;
}  // namespace engine

namespace game {

class BikeCamera;

class BikeControl : public engine::Component {
  public:
    // The rider's throttle, brake, steering, lean and buttons, as the input router last handed
    // them over (once a frame, and at a button press); the steps only read it (a stunt crash and
    // the pause menu close the throttle in it).
    BikeInput input;
    void setInput(const BikeInput& in) { input = in; }
    // The throttle as the rider holds it, 0..1 (0 while paused), for effects that follow it.
    float throttle() const { return input.accelFwd; }

    // ===== the moped's parts =====
    // Gear, gearbox mode, shift delay and the gear's wheelie factor, with the gear changes.
    BikeGearbox gearbox;
    // Engine revolutions, the effective pedal, the throttle ramp, torque, slip and the wheels'
    // brakes and grip.
    BikeDriveTrain drive;
    // Steering, handlebar and body lean, the balance model and the rates it uses, the wheelie
    // energy reserve.
    BikeBalance balance;
    // The rider's seat pose, the centre of mass, and the wheels' collider swap, axle travel
    // and ground record.
    BikeChassis chassis;
    // The stunts' measures and payouts and the ride's totals.
    BikeStunts stunts;
    // In the air, jumps and their record, the flip lean and the wobble.
    BikeFlight flight;
    // Contacts, over-rotation, the upside-down landing, the engine blow-up, the pause guard.
    BikeCrash crashes;
    // The trigger table, the cone areas and the extra-coin count.
    BikeTriggers triggers;
    // The part type being fitted, the stock pieces removed and the network ride's mounts.
    BikeFittedParts parts;
    // Engine pitch, brake light, wheel spin and each wheel's brake and skid effect.
    BikeEffects effects;
    // The start step and the start-up's later steps: saved choices, HUD bindings, the rider.
    BikeStartup startup;

    // ===== riding state the parts share and the rest of the game reads =====
    float speed = 0;        // length of the rigid body's velocity x 3, once per physics step
    float Wheelie = 0;      // wheelie angle in degrees, 0 .. the setting's largest; above 1 wheels
    float Endo = 0;         // stoppie angle in degrees (rear wheel up); above 110 crashes
    int suttaa = 0;         // 1 during a burnout
    int ready = 0;          // 1 while the ride runs: the frame and physics steps act
    float roundcoins = 0;   // coins earned in this ride
    int speedarvo = 60;     // base top speed, from the ride statistic "arvospeed"
    int haastebonus = 0;    // 1 inside a cone area of a checkpoint challenge
    int olipaussil = 0;     // set by the pause menu: guards the over-rotation crash a while
    float wheelieoli = 0;   // the wheelie angle the pause menu keeps and puts back
    int realistic = 0;      // physics mode 0, 1 or 2 (the saved "realistic")
    engine::Vec3 takarenkaanalkuarvo{};  // rear wheel's local position at the start step
    engine::Vec3 ketjunalkuarvo{};       // chain holder's local position at the start step
    bool shift = false;     // wheelie intent (front lift)
    bool shifting = false;  // front lift of a clutch release
    bool shift2 = false;    // stoppie intent
    bool brake = false;     // braking to a stop (a burnout on full brake holds it on the spot)
    bool crash = false;     // crashed: the physics step frees the body and its wheel models
    int maxkekespeed = 60;  // top speed of a wheelie from a standstill ("maxkekespeed")
    int maxkekevaihe = 1;   // highest gear of a wheelie from a standstill ("maxkekevaihe")
    int ismultiplayer = 0;  // 1 on the player's own moped in a network ride
    bool grounded = true;   // the rear wheel touches the ground (the chassis records it last)
    int suttausvauhtia = 0; // burnout speed limit, the garage's grip figure ("arvogrip")
    int isongrass = 0;      // 1 while a wheel stands on ground tagged "Grass" (the chassis's)
    int mycameraangle = 0;  // the camera view chosen ("Switch")
    int stunt = 0;          // 1 while a trick pose is chosen
    int randomstunt = 0;    // the trick pose under way, 1 to 4; 0 none
    int onkoisopyora = 0;   // set by the fitted rims: big wheels steer less in a wheelie
    float huoneenkka = 0;   // the wheelie record of the network ride's room

    // ===== wiring: the model, the rigid body and the wheels =====
    int mopo = 0;                               // moped number (the key "mopo")
    engine::Ref<engine::Rigidbody> myRigidbody; // the moped's rigid body
    std::vector<WheelComponent> wheels;         // 0 the front wheel (steers), 1 the rear (drives)
    engine::Quat SteerRotation{0, 0, 0, 0};     // the handlebar's rest rotation at set-up
    BikeSetting bikeSetting;                    // the tuning record of the model template
    BikeWheels bikeWheels;                      // wheel transforms and wheel settings
    int onkakstahti = 0;                        // 1 for a two-stroke: four times the coasting push
    std::vector<int> osatkaytossa;              // installed part number by part type

    // Anchors of the model that the camera, the rider, the parts and the gauges use.
    std::vector<ObjRef> views;  // the camera's view points
    ObjRef cameratarget;        // the camera's look point
    ObjRef fpspaikka;           // first-person camera anchor
    ObjRef kyytilaisenpaikka;   // passenger anchor
    ObjRef nitronpaikka;        // nitro bottle mount
    ObjRef aaniparent;          // the moped's sound holder
    ObjRef ketjuparent;         // chain holder, three variant children
    ObjRef ratasparent;         // sprocket holder, three variant children
    ObjRef LeftFoot;            // the rider's foot and hand targets
    ObjRef RightFoot;
    ObjRef leftarm;
    ObjRef rightarm;
    ObjRef kaasukahva;          // the throttle handle, turned by the throttle
    // Pose targets of the four trick poses, set on the model template.
    ObjRef LeftFoot2, LeftFoot3, LeftFoot4, RightFoot2, RightFoot3, RightFoot4, leftarm2;

    // ===== saved choices and records the start step reads =====
    float turbopressure = 0;  // the moped's turbo pressure ("turbopaine" + moped)
    int moottorinkoko = 0;    // the moped's engine size ("moottorinkoko" + moped); 2 stresses it
    int voihajota = 0;        // engine stress: +1 for a turbo above 2.5, +1 for engine size 2
    float dailyrecord = 0;    // the day's wheelie record ("dailyrecord")
    float mydailyrecord = 0;  // the same, in single-player rides
    int manta = 0;            // installed variant of part type 2 ("osa2juu" + moped)
    int jarrut = 0;           // installed brakes, part type 3 ("osa3juu" + moped)
    int isbuttonson = 0;      // on-screen buttons chosen ("isbuttonson")
    float hyppyennatys = 0;   // the longest jump ("hyppyennatys")
    float ajoi = 0;           // rides started, this one counted ("ajoi")
    int academy = 0;          // the academy challenge under way ("academy")
    int maa = 0;              // the map ("maa")
    int shadow = 0;           // graphics level ("shadow2")
    int coins = 0;            // the wallet as last stored ("coins")
    float myrecord = 0;       // the longest wheelie ("myrecord")
    float myrecord2 = 0;      // the longest stoppie ("myrecord2")
    float myrecord3 = 0;      // the third record ("myrecord3")
    float landing = 0;        // good landings of network rides ("landing")
    float badlanding = 0;     // bad landings of network rides ("badlanding")
    int fastestspeed = 0;     // the top speed reached ("fastest")
    float odometer = 0;       // distance of every moped ("odometer")
    float odometer2 = 0;      // distance of this moped ("odometer" + moped)
    int gearing = 0;          // sprocket and chain variant ("gearingarvo" + moped)
    int alko = 0;             // 1 from the rider's discovery on: the wheel models turn
    int totalwheelies = 0;    // cleared at the start step
    int istuntmode = 0;       // kept for the scenes that name it; no step reads it
    int mylevel = 0;          // the player level, from the level calculator
    int boostnitro = 0;         // 1 while a nitro pickup's effect lives: the push and full revs
    int tarkasti = 0;           // 1 once the semi-automatic gearbox checked the gear this lift

    // ===== HUD and scene objects the start step binds =====
    ObjRef rpmmeter;                            // the rev lamp
    ObjRef trickmenu;                           // the trick menu, closed below 5 km/h
    engine::Ref<engine::Text> currentwheelie;   // the wheelie length under way
    ObjRef sound1;                              // the ride's effect sound player
    ObjRef coinobject;                          // the coin counter text
    ObjRef levelcalculator;                     // the level calculator
    engine::Ref<BikeCamera> bikecamru;          // the ride camera and its input router
    ObjRef cameraa;                             // the ride camera's object
    ObjRef spawnplace;                          // where the moped starts and resets
    ObjRef laptime;                             // the time attack's lap text
    ObjRef energyparent;                        // the wheelie energy bar's holder
    ObjRef energyslider;                        // the wheelie energy bar
    ObjRef enerkiamerkki;                       // the energy bar's sign (empty or full)
    engine::SpriteRef noenergyleft;             // the sign's picture with no energy left
    engine::SpriteRef energyy;                  // the sign's picture with energy
    ObjRef bikespawn;                           // the ride's popup spawner
    ObjRef sound5;                              // the second, smaller effect sound player
    ObjRef nosmaaralaskuri;                     // the nitro gauge's fill
    ObjRef tachometer;                          // the tachometer
    ObjRef tyretext;                            // the tyre wear text
    ObjRef tyreslider;                          // the tyre wear bar
    ObjRef wheelbackkii;                        // the rear wheel model (scene-wide lookup)
    ObjRef wheelbackkipaikka;                   // the rear wheel's collider object
    ObjRef mymain1;                             // the moped's body, as the setting names it
    ObjRef mymain2;                             // the body holder with the rider and handlebar
    ObjRef playerr;                             // the rider
    // Rig pieces of the rider the trick poses move.
    ObjRef stuntosa1, stuntosa2, stuntosa3, stuntosa4, stuntosa5, stuntosa6, stuntosa7, stuntosa8,
        stuntosa10kasi2, stuntosa11, stuntosa12;
    ObjRef lefthandle;                          // the rider's hand points on the handlebar
    ObjRef righthandle;
    std::vector<engine::Asset<engine::Texture>> outfitit;  // rider outfits by number
    engine::Vec3 alkupaikkaleftFoot{};   // the foot and hand targets' start positions
    engine::Vec3 alkupaikkarightFoot{};
    engine::Vec3 alkupaikkaleftarm{};
    engine::Vec3 alkupaikkarightarm{};
    ObjRef landingtext;                  // the HUD text of a landing's grade

    // ===== the steps =====
    void setup() override;
    void start() override;
    // Frame step: the parts' frame steps while riding, level body transforms otherwise.
    void update() override;
    // Physics step: the parts' physics steps in their fixed order.
    void fixedUpdate() override;
    // Contact callbacks: one dispatcher each hands the contact to every part in turn; a new
    // part adds its call there, not a second override.
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& c) override;

    // Parts of the frame step, in its order: the rev lamp's colour, the throttle handle's
    // turn, the burnout, wheelie and stoppie intents from throttle, brake and lean (`ground`:
    // on the ground as the frame began), the braking burnout.
    void revLamp();
    void throttleHandle();
    void stuntIntents(bool ground);
    void brakingBurnout();

    // Builds one wheel collider object under the moped and returns its record.
    WheelComponent SetWheelComponent(engine::GameObject& wheel, engine::GameObject& axle,
                                     bool drive, float maxSteer);
    // Writes power, top speed and wheelie factor of `gear` from the per-gear table chosen by the
    // number of gearbox entries; gear 0, a gear without a row or another gearbox changes nothing.
    void applyGearRow(int gear);

    // ===== the wallet =====
    // Adds `amount` to the wallet as stored now and stores it (a reward paid elsewhere during
    // the ride stays in); addCoins also shows the result on the HUD counter. Every payout of
    // the ride, stunt or pickup, goes through these two.
    void storeCoins(int amount);
    void addCoins(int amount);
    void coinCounter(bool animate);
    void coinSound();
    void experience(float amount);
    // Wallet, "coins", counter text and animation, coin sound, ride total.
    void coinGrant(int amount);
    // The player's score in the network ride's room (only while in one).
    void networkScore(int score);
    // A line in the network ride's chat.
    void chat(const std::string& line);

    // ===== operations that messages, buttons and other components reach by name =====
    // Stunts (BikeControl_stunts.cpp).
    void createstuntnew(int numbersz);
    void lopettitemput();
    engine::Sequence lopetastuntit();
    void tailosuunyt();
    void palkitse();
    void palkitse2();
    void taskicoineja(int taskinumero);
    // Flight (BikeControl.cpp).
    engine::Sequence kaviilmas();
    engine::Sequence woblaanyt();
    // Crashes, stop and reset (BikeControl_crash.cpp).
    void kaataa();
    void kaatuunyttimer();
    void kaatuunyt();
    void kaatuustunt();
    void kaatuuuus();
    void stoppaa();
    void nollaa();
    void palauta();
    void ekakertapaalle();
    void ekakertapaaltapois();
    void savetaodo();
    // Gearbox (BikeControl_gearbox.cpp).
    void laskearvoo();
    void manualnow();
    void automaticnow();
    void manualnow2();
    void ShiftUp();
    void ShiftDown();
    void vaiheup();
    void vaihedown();
    void tarkastanopeus();
    void tarkastanopeus2();
    void tarkastanopeus3();
    void vaihareal();
    void kytkinta();
    void paastaakytkimen();
    void paastaakytkimen2();
    void ottaalahot();
    void loysaanyt();
    engine::Sequence paukkuviive();
    engine::Sequence paukkuviive2();
    engine::Sequence paukkee2();
    // Start-up (BikeControl_startup.cpp).
    engine::Sequence tarkastarengas();
    engine::Sequence findparts2();
    engine::Sequence tarkastaalkulevel();
    void lataaeventit();
    engine::Sequence lataaromut();
    void joinas();
    void nollaamoninpeli() {}
    void vaihaonlineenemy() {}
    void testscoree() {}
    // Adds 50 to the current top speed until the next gear change rewrites it.
    void activatenos();
    // Triggers (BikeControl_triggers.cpp).
    engine::Sequence nollaaviiveella();
    engine::Sequence cleartext();
    // Fitted parts (BikeControl_parts.cpp).
    void lataamunosat();
    void lataamunosatonline();

    // The registry entries, by block (BikeControl.cpp holds the first and calls the others).
    static void registerDriveTrain(engine::ClassBuilder<BikeControl>& c);
    static void registerBalance(engine::ClassBuilder<BikeControl>& c);
    static void registerStunts(engine::ClassBuilder<BikeControl>& c);
    static void registerTriggers(engine::ClassBuilder<BikeControl>& c);
    static void registerParts(engine::ClassBuilder<BikeControl>& c);

  private:
    // The wheel passes of the physics step: the order of the parts' wheel steps.
    void wheelPass1(WheelComponent& w);
    void wheelGround(WheelComponent& w, bool touching, const engine::WheelHit& hit);
    void wheelPass2(WheelComponent& w, float torque);
};

}  // namespace game
