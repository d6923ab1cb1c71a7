#pragma once
// The player's moped. One class over several files by concern: BikeControl_setup.cpp builds the
// wheels when the moped is created, BikeControl_gearbox.cpp holds the per-gear statistics.
// The frame and physics steps do nothing until the start-up sets `ready`.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/ui_types.h"
#include "game/riding/BikeFittedParts.h"
#include "game/riding/BikeBalance.h"
#include "game/riding/BikeCrash.h"
#include "game/riding/BikeDriveTrain.h"
#include "game/riding/BikeEffects.h"
#include "game/riding/BikeFlight.h"
#include "game/riding/BikeGearbox.h"
#include "game/riding/BikeInput.h"
#include "game/riding/BikeRecords.h"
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
    // The rider's throttle, brake, steering, lean and buttons, as the input router wrote them.
    BikeInput input;
    // The throttle as the rider holds it, 0..1 (0 while paused), for effects that follow it.
    float throttle() const { return input.accelFwd; }

    // --- riding state read and written by the rest of the game ---
    float speed = 0;
    float Wheelie = 0;
    float Endo = 0;
    int suttaa = 0;
    int ready = 0;
    float roundcoins = 0;
    int speedarvo = 60;
    int haastebonus = 0;
    int olipaussil = 0;
    float wheelieoli = 0;
    int realistic = 0;
    engine::Vec3 takarenkaanalkuarvo{};
    engine::Vec3 ketjunalkuarvo{};
    BikeWheels bikeWheels;

    // Gear, gearbox mode, shift delay and the gear's wheelie factor, with the gear changes.
    BikeGearbox gearbox;
    // Engine pitch, brake light, wheel spin and each wheel's brake and skid effect.
    BikeEffects effects;
    // Engine revolutions, the effective pedal, the throttle ramp, torque, slip and the wheels'
    // brakes and grip.
    BikeDriveTrain drive;

    // --- drive train ---
    bool shift = false;
    bool shifting = false;
    bool brake = false;
    bool crash = false;
    int maxkekespeed = 60;
    int maxkekevaihe = 1;
    int ismultiplayer = 0;

    // --- wiring ---
    int mopo = 0;
    engine::Ref<engine::Rigidbody> myRigidbody;
    std::vector<WheelComponent> wheels;
    engine::Quat SteerRotation{0, 0, 0, 0};
    BikeSetting bikeSetting;
    bool grounded = true;

    // --- anchors of the model that the camera, the rider, the parts and the gauges use ---
    std::vector<ObjRef> views;
    ObjRef cameratarget;
    ObjRef fpspaikka;
    ObjRef kyytilaisenpaikka;
    ObjRef nitronpaikka;
    ObjRef aaniparent;
    ObjRef ketjuparent;
    ObjRef ratasparent;
    ObjRef LeftFoot;
    ObjRef RightFoot;
    ObjRef leftarm;
    ObjRef rightarm;
    ObjRef kaasukahva;
    std::vector<int> osatkaytossa;
    int onkakstahti = 0;

    // --- balance, lean and steering (BikeControl_balance.cpp) ---
    // Flags the ride camera writes when the player brakes, leans back or asks for a stoppie.
    bool shift2 = false;
    int mycameraangle = 0;
    // Steering, handlebar and body lean, the balance model and the rates it uses.
    BikeBalance balance;
    int tarisee = 0;
    int suttausvauhtia = 0;
    int isongrass = 0;
    // HUD and scene objects the start-up binds.
    int stunt = 0;
    ObjRef rpmmeter;
    ObjRef trickmenu;
    engine::Ref<engine::Text> currentwheelie;

    // Frame step: balance, lean and steering while riding, level body transforms otherwise.
    void update() override;
    // Its parts, in its order: the rev lamp's colour, the throttle handle's turn, the
    // burnout, wheelie and stoppie intents from throttle, brake and lean (`ground`: on the
    // ground as the frame began), the braking burnout; the handlebar, body lean and attitude
    // are the balance's.
    void revLamp();
    void throttleHandle();
    void stuntIntents(bool ground);
    void brakingBurnout();
    // The registry entries of the fields above (BikeControl_balance.cpp).
    static void registerBalance(engine::ClassBuilder<BikeControl>& c);
    // --- end of balance, lean and steering ---

    // ===== stunts, flight and crashes =====
    // BikeControl_stunts.cpp (scoring and rewards), BikeFlight (airborne, jumps, wobble),
    // BikeControl_crash.cpp (contacts, over-rotation, blow-up, reset).

    // --- stunts: the scoring and the ride's totals (BikeStunts), the operations here ---
    BikeStunts stunts;
    // The room's wheelie record `huoneenkka` is declared with the triggers.
    // Pose targets of the four trick poses, set on the model template.
    ObjRef LeftFoot2, LeftFoot3, LeftFoot4, RightFoot2, RightFoot3, RightFoot4, leftarm2;

    void createstuntnew(int numbersz);
    void lopettitemput();
    engine::Sequence lopetastuntit();
    void tailosuunyt();
    void palkitse();
    void palkitse2();
    void taskicoineja(int taskinumero);

    // --- flight: in the air, jumps and their record, the wobble (BikeFlight) ---
    BikeFlight flight;

    // The registered operations of the flight, as messages reach them.
    engine::Sequence kaviilmas();
    engine::Sequence woblaanyt();

    // --- crashes: contacts, over-rotation, blow-up and the pause guard (BikeCrash); the
    // operations below ---
    BikeCrash crashes;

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

    // The registry entries of this block (BikeControl_stunts.cpp).
    static void registerStunts(engine::ClassBuilder<BikeControl>& c);

    // Steps the frame and physics steps call at their places in the order.
    // The player's score in the network ride's room (only while in one).
    void networkScore(int score);

    // Adds `amount` to the wallet as stored now and stores it (a reward paid elsewhere during
    // the ride stays in); addCoins also shows the result on the HUD counter. Every payout of
    // the ride, stunt or pickup, goes through these two.
    void storeCoins(int amount);
    void addCoins(int amount);
    void coinCounter(bool animate);
    void coinSound();
    void experience(float amount);
    // A line in the network ride's chat.
    void chat(const std::string& line);

  private:

  public:
    // ===== end of stunts, flight and crashes =====

    void setup() override;

    // Builds one wheel collider object under the moped and returns its record.
    WheelComponent SetWheelComponent(engine::GameObject& wheel, engine::GameObject& axle,
                                     bool drive, float maxSteer);
    // Writes power, top speed and wheelie factor of `gear` from the per-gear table chosen by the
    // number of gearbox entries; gear 0, a gear without a row or another gearbox changes nothing.
    void applyGearRow(int gear);

    // ===== drive train, gearbox, start-up and roll hold =====
    // BikeControl_gearbox.cpp, BikeControl_startup.cpp, BikeControl_physics.cpp,
    // BikeControl_wheels.cpp. The frame step and the roll hold are BikeControl_balance.cpp.

    // --- gearbox ---
    int tarkasti = 0;
    ObjRef sound1;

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

    // --- start-up: saved choices, records and the HUD and scene objects of the ride ---
    float turbopressure = 0;
    int moottorinkoko = 0;
    int voihajota = 0;
    float dailyrecord = 0;
    float mydailyrecord = 0;
    int manta = 0;
    int jarrut = 0;
    int isbuttonson = 0;
    float hyppyennatys = 0;
    float ajoi = 0;
    int academy = 0;
    int maa = 0;
    int shadow = 0;
    int coins = 0;
    float myrecord = 0;
    float myrecord2 = 0;
    float myrecord3 = 0;
    float landing = 0;
    float badlanding = 0;
    int fastestspeed = 0;
    float odometer = 0;
    float odometer2 = 0;
    int gearing = 0;
    int alko = 0;
    int totalwheelies = 0;
    int istuntmode = 0;
    int mylevel = 0;
    ObjRef coinobject;
    ObjRef levelcalculator;
    engine::Ref<BikeCamera> bikecamru;
    ObjRef cameraa;
    ObjRef spawnplace;
    ObjRef laptime;
    ObjRef energyparent;
    ObjRef energyslider;
    ObjRef enerkiamerkki;
    ObjRef bikespawn;
    ObjRef sound5;
    ObjRef nosmaaralaskuri;
    ObjRef tachometer;
    ObjRef tyretext;
    ObjRef tyreslider;
    ObjRef wheelbackkii;
    ObjRef wheelbackkipaikka;
    ObjRef mymain1;
    ObjRef mymain2;
    ObjRef playerr;
    ObjRef stuntosa1, stuntosa2, stuntosa3, stuntosa4, stuntosa5, stuntosa6, stuntosa7, stuntosa8,
        stuntosa10kasi2, stuntosa11, stuntosa12;
    ObjRef lefthandle;
    ObjRef righthandle;
    std::vector<engine::Asset<engine::Texture>> outfitit;
    engine::Vec3 alkupaikka{};
    engine::Vec3 alkusuunta{};
    engine::Vec3 alkupaikkaleftFoot{};
    engine::Vec3 alkupaikkarightFoot{};
    engine::Vec3 alkupaikkaleftarm{};
    engine::Vec3 alkupaikkarightarm{};

    void start() override;
    engine::Sequence tarkastarengas();
    engine::Sequence findparts2();
    engine::Sequence tarkastaalkulevel();
    void lataaeventit();
    engine::Sequence lataaromut();
    void joinas();
    void nollaamoninpeli() {}
    void vaihaonlineenemy() {}
    void testscoree() {}

    // --- physics step: engine, drive train, grip, energy, centre of mass, gear choice ---
    float energyarvo = 100;
    float maxenergyarvo = 100;
    int boostnitro = 0;
    engine::SpriteRef noenergyleft;
    engine::SpriteRef energyy;
    // Written by the stunt, flight and crash steps; read here.
    int randomstunt = 0;
    int onkoisopyora = 0;  // set by the fitted rims: big wheels steer less in a wheelie

    void fixedUpdate() override;
    // Adds 50 to the current top speed until the next gear change rewrites it.
    void activatenos();

  private:
    void riderPose();
    void steeringValue();
    void wheelieEnergy();
    void centreOfMass();
    void wheelPass1(WheelComponent& w);
    void wheelGround(WheelComponent& w, bool touching, const engine::WheelHit& hit);
    void wheelPass2(WheelComponent& w, float torque);
    void rideBinding(bool network);
    void riderSearch(bool network);
    void sprocketVariant();

  public:
    // The registry entries of the fields and operations above (BikeControl_drivefields.cpp).
    static void registerDriveTrain(engine::ClassBuilder<BikeControl>& c);
    // ===== end of drive train, gearbox, start-up and roll hold =====

    // ----- contact callbacks: one dispatcher each (BikeControl.cpp) hands the contact to
    // every concern in turn; a new concern adds its call there, not a second override -----
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& c) override;

    // ===== triggers and pickups (BikeTriggers; the grant in BikeControl_triggers.cpp) =====
    BikeTriggers triggers;
    float huoneenkka = 0;  // the wheelie record of the network ride's room
    ObjRef landingtext;    // the HUD text of a landing's grade, cleared by `cleartext`

    // Wallet, "coins", counter text and animation, coin sound, ride total.
    void coinGrant(int amount);
    engine::Sequence nollaaviiveella();
    engine::Sequence cleartext();
    static void registerTriggers(engine::ClassBuilder<BikeControl>& c);
    // ===== end of triggers and pickups =====

    // ===== fitted part models (BikeFittedParts; operations in BikeControl_parts.cpp) =====
    BikeFittedParts parts;

    void lataamunosat();
    void lataamunosatonline();
    static void registerParts(engine::ClassBuilder<BikeControl>& c);
    // ===== end of fitted part models =====
};

}  // namespace game
