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
#include "engine/physics/rigidbody.h"
#include "engine/ui/Text.h"
#include "game/riding/BikeRecords.h"

namespace engine {
template <class C>
class ClassBuilder;
}  // namespace engine

namespace game {

class BikeControl : public engine::Component {
  public:
    // --- riding state read and written by the rest of the game ---
    float speed = 0;
    float Wheelie = 0;
    float Endo = 0;
    int suttaa = 0;
    int onflyy = 0;
    int ready = 0;
    float roundcoins = 0;
    float accelFwd = 0;
    float accelBack = 0;
    int speedarvo = 60;
    int haastebonus = 0;
    int olipaussil = 0;
    float wheelieoli = 0;
    int realistic = 0;
    engine::Vec3 takarenkaanalkuarvo{};
    engine::Vec3 ketjunalkuarvo{};
    BikeWheels bikeWheels;

    // --- drive train and gearbox ---
    float motorRPM = 0;
    int currentGear = 0;
    bool NeutralGear = true;
    int automaatti = 0;
    float accel = 0;
    bool shift = false;
    bool shifting = false;
    bool brake = false;
    bool crash = false;
    float steer = 0;
    bool Backward = false;
    float kallistusarvo = 0;
    float kallistusarvo2 = 0;
    float keulintavaihekerroin = 1;
    int acc = 50;
    float maxkaasuarvo3 = 2;
    float shiftDelay = 0;
    int maxkekespeed = 60;
    int maxkekevaihe = 1;
    int kuolematon = 0;
    int ismultiplayer = 0;

    // --- wiring ---
    int mopo = 0;
    engine::Ref<engine::Rigidbody> myRigidbody;
    std::vector<WheelComponent> wheels;
    engine::Quat SteerRotation{0, 0, 0, 0};
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    BikeSetting bikeSetting;
    std::array<ObjRef, 4> Particle{};
    std::vector<float> efficiencyTable{0.6f,  0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1,
                                       1,     0.95f, 0.8f, 0.7f,  0.6f, 0.5f,  0.45f, 0.4f,
                                       0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
    float efficiencyTableStep = 250;
    float curTorque = 100;
    float powerShift = 100;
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
    float endomaara = 1;

    // --- balance, lean and steering (BikeControl_balance.cpp) ---
    // Flags the ride camera writes when the player brakes, leans back or asks for a stoppie.
    int jarrutti = 0;
    int painaajarruanyttt = 0;
    int painaatakajarrua = 0;
    bool brake2 = false;
    bool shift2 = false;
    int nojaataakse = 0;
    int mycameraangle = 0;
    // The frame step's own state: steering angle, body lean and the mode-2 roll sum.
    float steer2 = 0;
    float MotorRotation = 0;
    float kaantaja = 0;
    float flipRotate = 0;
    int keulankulma = -24;
    engine::Quat deltaRotation1{0, 0, 0, 0};
    engine::Quat deltaRotation2{0, 0, 0, 0};
    // Rates the physics step leaves for the balance model.
    float nollalaskuri = 0;
    float jarrulaskuri = 0;
    float kaasulaskuri3 = 0.01f;
    int tarisee = 0;
    int suttausvauhtia = 0;
    int isongrass = 0;
    // HUD and scene objects the start-up binds.
    int stunt = 0;
    float mytime = 0;
    ObjRef rpmmeter;
    ObjRef trickmenu;
    engine::Ref<engine::Text> currentwheelie;

    // Frame step: balance, lean and steering while riding, level body transforms otherwise.
    void update() override;
    // The wheelie and stoppie angles of one grounded frame (the balance model by physics mode).
    void balanceModel(float dt);
    // Shows the angles on the body transforms and forces the roll back (grounded frames).
    void bodyRotation();
    // The registry entries of the fields above (BikeControl_balance.cpp).
    static void registerBalance(engine::ClassBuilder<BikeControl>& c);
    // --- end of balance, lean and steering ---

    void setup() override;

    // Builds one wheel collider object under the moped and returns its record.
    WheelComponent SetWheelComponent(engine::GameObject& wheel, engine::GameObject& axle,
                                     bool drive, float maxSteer);
    // Writes power, top speed and wheelie factor of `gear` from the per-gear table chosen by the
    // number of gearbox entries; gear 0, a gear without a row or another gearbox changes nothing.
    void applyGearRow(int gear);
};

}  // namespace game
