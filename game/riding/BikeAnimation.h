#pragma once
// The rider on "Player": hands the moped's speed and steering to the rider's animator each
// frame, pins the hands to the grips and the feet to the pegs in the animator's IK pass, and
// switches the rider between animated and ragdoll. BikeAnimation_crash.cpp holds what a crash
// sets off: the crash sequence with the ride summary in the two main rides, the crash menu in
// the others.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"
#include "game/common/record_codec.h"

namespace game {

class BikeControl;

// The grips and pegs the rider's limbs go to; a target left empty leaves its limb to the clip.
struct IKPointsClass {
    engine::Ref<engine::GameObject> rightHand;   // right grip, throttle closed
    engine::Ref<engine::GameObject> leftHand;    // left grip
    engine::Ref<engine::GameObject> leftHand2;   // kept for the model files; unused
    engine::Ref<engine::GameObject> rightHandc;  // right grip, throttle twisted open
    engine::Ref<engine::GameObject> rightFoot;
    engine::Ref<engine::GameObject> leftFoot;

    static constexpr auto fields() {
        using P = IKPointsClass;
        return std::make_tuple(
            member("rightHand", &P::rightHand), member("leftHand", &P::leftHand),
            member("leftHand2", &P::leftHand2), member("rightHandc", &P::rightHandc),
            member("rightFoot", &P::rightFoot), member("leftFoot", &P::leftFoot));
    }
};

// The numbers the ride summary prints, from the moped's ride totals.
struct RideSummary {
    float total = 0;     // roundcoins
    float wheelie = 0;   // metres
    float endo = 0;      // metres
    float drifting = 0;  // metres
    int coins = 0;       // coins picked up
    float longest = 0;   // longest wheelie, metres
};
// The eight lines of "mydailyscore" after a crash.
std::string rideSummaryText(const RideSummary& s);

class BikeAnimation : public engine::Component, public engine::AnimatorIKReceiver {
  public:
    engine::Ref<engine::GameObject> pelviis;
    engine::Ref<engine::GameObject> mopoaa;
    int keuliko = 0;
    engine::Ref<engine::Animator> animator;
    bool ikActive = false;
    IKPointsClass IKPoints;
    engine::Ref<engine::GameObject> myBike;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::AudioSource> crashSound;
    engine::Ref<BikeControl> BikeScript;
    engine::Ref<engine::Rigidbody> bikeRigidbody;
    float steer = 0;
    float speed = 0;
    int time = 0;  // 1 once the crash sequence has run for this rider
    int kaatui = 0;
    float kaatuilaskuri = 0;
    float kaatumisvauhti = 0;
    float Wheelie = 0;
    int onkostuntti = 0;
    int drifting = 0;

    void setup() override;
    void start() override;
    void update() override;
    void onAnimatorIK(engine::Animator& a) override;

    // 1: the bones fall as bodies with their colliders on; 0: back to the animation.
    void DisableRagdoll(int active);
    // The bones' bodies only.
    void DisableRagdoll2(int active);
    engine::Sequence palauta();
    engine::Sequence tarkasta();
    void stuntnow(int stunttii) { onkostuntti = stunttii; }
    void driftaany() { drifting = 1; }
    void eidriftaa() { drifting = 0; }
    void maaliin1() {}
    void maaliin3() {}

    // --- crash (BikeAnimation_crash.cpp) ---
    void kaatuunytt();
    void katumieskaatuu();
    engine::Sequence laitamenua();
    engine::Sequence tarkastakuolema();

  private:
    bool mainRide() const;
    void findTargets();
    engine::Animator* playerAnimator() const;
};

}  // namespace game
