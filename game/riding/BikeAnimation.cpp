/*
 * Links a rider to the moped it sits on and drives its pose while riding. Set-up walks up the
 * hierarchy to the moped, finds the grips and pegs on the mount and puts the ragdoll to rest;
 * without a BikeControl at the top, the frame and IK steps do nothing. Each frame copies steering
 * and signed speed from BikeScript to the animator, and the IK pass reads that same speed to
 * decide which limbs get goals. The crash code detaches the rider and switches its animator off,
 * and palauta puts both back after a wait.
 */
#include "game/riding/BikeAnimation.h"

#include "engine/anim/AnimClip.h"
#include "engine/anim/HumanoidIK.h"
#include "engine/anim/Ragdoll.h"
#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

constexpr std::string_view kEsilla = "esilla";  // the rider shown on the garage stand

// The seated rider leans into the steering and tucks in with speed; the limbs are the IK's.
[[maybe_unused]] const bool g_leanClip = [] {
    // Both inputs are clamped, so the spine stays within 15 to 25 degrees of pitch and 8 of roll
    // either way. Speed 50 with right 0.5 gives a tuck of 0.5, a pitch of 20 and a roll of -4.
    engine::registerProceduralClip("riderlean", [](engine::Pose& out, float,
                                                   const engine::Animator& a) {
        const float right = engine::mathf::clamp(a.getFloat("right"), -1.0f, 1.0f);
        const float tuck = engine::mathf::clamp(a.getFloat("speed") / 100.0f, 0.0f, 1.0f);
        out["Root/ Pelvis/ Spine"].rotation = engine::Quat::euler(15 + 10 * tuck, 0, -8 * right);
    });
    return true;
}();

// The last child of `parent` named `name` (child order decides, as the model files give it).
engine::GameObject* lastChild(engine::GameObject* parent, std::string_view name) {
    engine::GameObject* found = nullptr;
    // Accepting null lets look-ups be nested: a missing "Sounds" simply makes the search for
    // "CrashSound" come back empty.
    if (!parent) return nullptr;
    for (engine::GameObject* c : parent->children())
        if (c->name() == name) found = c;
    return found;
}

// Every component of type T on `o` and its active descendants.
template <class T, class F>
void eachBelow(engine::GameObject& o, const F& f) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed()) f(*t);
    // An inactive child cuts off its whole subtree, so bones below it keep their present state.
    // The starting object itself is not tested for being active.
    for (engine::GameObject* ch : o.children())
        if (ch->activeSelf() && !ch->destroyed()) eachBelow<T>(*ch, f);
}

}  // namespace

bool BikeAnimation::mainRide() const {
    const int i = scene().buildIndex();
    return i == scenes::mainRide || i == scenes::secondRide;
}

engine::Animator* BikeAnimation::playerAnimator() const {
    return player ? player->getComponent<engine::Animator>() : nullptr;
}

// The rider hangs three levels below the moped, so the moped is the parent of the mount's parent;
// palauta relies on the same layout when it takes child 0 of child 0 as the mount. In a shallower
// hierarchy top is null, and BikeScript and bikeRigidbody are null with it.
void BikeAnimation::setup() {
    if (scene().buildIndex() == scenes::garage) {
        if (obj().name() != kEsilla) scene().destroy(&obj());
        return;
    }
    engine::GameObject* up = obj().parent();
    engine::GameObject* top = up && up->parent() ? up->parent()->parent() : nullptr;
    myBike = top;
    findTargets();
    BikeScript = top ? top->getComponent<BikeControl>() : nullptr;
    animator = playerAnimator();
    // The IK pass of an animator on another object reaches this rider only when asked.
    if (animator && player.get() != &obj()) animator->addIKReceiver(this);
    // The bones start kinematic with their colliders off, so physics does not pull at the animated
    // rider.
    DisableRagdoll(0);
    bikeRigidbody = top ? top->getComponent<engine::Rigidbody>() : nullptr;
}

void BikeAnimation::findTargets() {
    auto source = [](engine::GameObject* o) -> engine::AudioSource* {
        return o ? o->getComponent<engine::AudioSource>() : nullptr;
    };
    // Each rider looks on its own mount, so mopeds sharing a ride keep their own targets. (A
    // scene-wide look-up would miss them: at set-up the mount's later children are not yet
    // active, and it could meet another moped's.)
    engine::GameObject* mount = obj().parent();
    // A target is replaced only when the mount has a child of that name; otherwise the value the
    // field already holds stays.
    if (auto* o = lastChild(mount, "rightleg")) IKPoints.rightFoot = o;
    if (auto* o = lastChild(mount, "leftleg")) IKPoints.leftFoot = o;
    if (mount)
        for (engine::GameObject* c : mount->children()) {
            // The hand targets sit under the steering part, so they turn with the handlebar and
            // the hands follow it.
            if (c->name() != names::steer) continue;
            if (auto* o = lastChild(c, "righthand")) IKPoints.rightHand = o;
            if (auto* o = lastChild(c, "righthandc")) IKPoints.rightHandc = o;
            if (auto* o = lastChild(c, "lefthand")) IKPoints.leftHand = o;
        }
    if (auto* s = source(lastChild(lastChild(obj().parent(), "Sounds"), "CrashSound")))
        crashSound = s;
}

void BikeAnimation::start() {
    if (scene().buildIndex() == scenes::garage) {
        if (obj().name() != kEsilla) scene().destroy(&obj());
        return;
    }
    if (auto* a = playerAnimator()) a->setBool("grounded", true);
}

void BikeAnimation::update() {
    engine::Animator* a = playerAnimator();
    if (!a || !a->enabled() || !BikeScript) return;
    steer = BikeScript->balance.steer;
    speed = BikeScript->speed;
    // Speed turns negative only in gear 0 or below with Backward set: a moped speed of 5 becomes
    // -5, which also makes the IK pass treat the rider as going backwards.
    if (BikeScript->gearbox.currentGear <= 0 && BikeScript->drive.Backward) speed = -BikeScript->speed;
    a->setFloat("speed", speed);
    a->setFloat("right", steer);
}

void BikeAnimation::onAnimatorIK(engine::Animator& a) {
    if (!a.enabled() || !animator || !BikeScript) return;
    auto* ik = a.getComponent<engine::HumanoidIK>();
    if (!ik) return;
    using engine::IKGoal;
    auto weights = [ik](IKGoal g, float w) {
        ik->setIKPositionWeight(g, w);
        ik->setIKRotationWeight(g, w);
    };
    auto goal = [ik](IKGoal g, engine::GameObject& t) {
        ik->setIKPosition(g, t.position());
        ik->setIKRotation(g, t.rotation());
    };
    if (!ikActive) {
        weights(IKGoal::RightHand, 0);
        return;
    }
    // The margin of 1 keeps a very slow backward roll, such as -0.5, counted as forward. At -5
    // this pass neither raises the foot weights nor gives the right hand a goal.
    const bool forward = speed > -1;
    weights(IKGoal::RightHand, 1);
    weights(IKGoal::LeftHand, 1);
    if (forward) {
        weights(IKGoal::RightFoot, 1);
        weights(IKGoal::LeftFoot, 1);
    }
    if (IKPoints.leftHand) goal(IKGoal::LeftHand, *IKPoints.leftHand);
    if (forward && IKPoints.rightHand) {
        // The twisted grip is used only with the throttle past 0.1 and the wheelie below 20
        // degrees: at throttle 0.5 a wheelie of 10 picks rightHandc, one of 25 picks rightHand. If
        // the picked target is empty, the right hand gets no goal.
        const bool open = BikeScript->Wheelie < 20 && BikeScript->input.accelFwd > 0.1f;
        if (engine::GameObject* t = open ? IKPoints.rightHandc.get() : IKPoints.rightHand.get())
            goal(IKGoal::RightHand, *t);
    }
    if (IKPoints.rightFoot) goal(IKGoal::RightFoot, *IKPoints.rightFoot);
    // At a speed of 1 or less the left foot gets no peg goal here, while the right foot's goal
    // does not depend on speed.
    if (IKPoints.leftFoot && BikeScript->speed > 1) goal(IKGoal::LeftFoot, *IKPoints.leftFoot);
}

// Any nonzero value switches the ragdoll on, despite the name. Both directions set drag and
// angular drag to 1, and bodies are kinematic exactly when their colliders are off. The crash
// calls this with 1; setup, palauta and tarkasta call it with 0.
void BikeAnimation::DisableRagdoll(int active) {
    if (!player) return;
    const bool on = active != 0;
    if (auto* r = player->getComponent<engine::Ragdoll>()) r->setRagdoll(on);
    eachBelow<engine::Rigidbody>(*player, [on](engine::Rigidbody& b) {
        b.isKinematic = !on;
        b.drag = 1;
        b.angularDrag = 1;
    });
    eachBelow<engine::Collider>(*player, [on](engine::Collider& c) { c.setEnabled(on); });
}

// Leaves the Ragdoll component, the drag values and the colliders as they are.
void BikeAnimation::DisableRagdoll2(int active) {
    if (!player) return;
    eachBelow<engine::Rigidbody>(*player,
                                 [active](engine::Rigidbody& b) { b.isKinematic = !active; });
}

// Undoes the crash for the rider: the ragdoll is put to rest at once, but control, seat and
// animator come back only after six seconds.
engine::Sequence BikeAnimation::palauta() {
    if (BikeScript) BikeScript->crash = false;
    DisableRagdoll(0);
    co_await engine::waitSeconds(6);
    BikeCamera& cam = engine::need(find(names::mainCamera)->getComponent<BikeCamera>(),
                                   "Main Camera has no BikeCamera");
    // The moped is taken from the camera only after the wait, so it is the one being followed at
    // that moment, and the camera must have a target by then.
    engine::GameObject& moped = *cam.target;
    BikeControl& control = engine::need(moped.getComponent<BikeControl>(), "no BikeControl");
    control.setEnabled(true);
    engine::GameObject* mount = moped.child(0) ? moped.child(0)->child(0) : nullptr;
    // Passing true keeps the rider's place in the world while it is attached again, just as the
    // crash did when detaching it. The animator is enabled only after this.
    if (player && mount) player->setParent(mount, true);
    if (auto* a = playerAnimator()) a->setEnabled(true);
    control.ready = 1;
    cam.ready = 1;
    moped.sendMessage(messages::palauta);
}

// Turns the rider into a still figure: after a second the bones are put to rest, then the object's
// animator and this component are removed. The object itself stays.
engine::Sequence BikeAnimation::tarkasta() {
    co_await engine::waitSeconds(1);
    engine::log(myBike ? myBike->name() : std::string("(no moped)"));
    DisableRagdoll(0);
    if (auto* a = obj().getComponent<engine::Animator>()) scene().destroy(a);
    scene().destroy(this);
}

REGISTER_COMPONENT(BikeAnimation) {
    using B = BikeAnimation;
    c.field("pelviis", &B::pelviis);
    c.field("mopoaa", &B::mopoaa);
    c.field("keuliko", &B::keuliko);
    c.field("animator", &B::animator);
    c.field("ikActive", &B::ikActive);
    c.field("IKPoints", &B::IKPoints);
    c.field("myBike", &B::myBike);
    c.field("player", &B::player);
    c.field("crashSound", &B::crashSound);
    c.field("BikeScript", &B::BikeScript);
    c.field("bikeRigidbody", &B::bikeRigidbody);
    c.field("steer", &B::steer);
    c.field("speed", &B::speed);
    c.field("time", &B::time);
    c.field("kaatui", &B::kaatui);
    c.field("kaatuilaskuri", &B::kaatuilaskuri);
    c.field("kaatumisvauhti", &B::kaatumisvauhti);
    c.field("Wheelie", &B::Wheelie);
    c.field("onkostuntti", &B::onkostuntti);
    c.field("drifting", &B::drifting);
    c.method("DisableRagdoll", &B::DisableRagdoll);
    c.method("DisableRagdoll2", &B::DisableRagdoll2);
    // The crash methods, from here to tarkastakuolema, are defined in BikeAnimation_crash.cpp,
    // which starts laitamenua and tarkastakuolema by message instead of calling them directly.
    c.method("kaatuunytt", &B::kaatuunytt);
    c.method("katumieskaatuu", &B::katumieskaatuu);
    c.method("laitamenua", &B::laitamenua);
    c.method("tarkastakuolema", &B::tarkastakuolema);
    c.method("palauta", &B::palauta);
    c.method("tarkasta", &B::tarkasta);
    c.method("stuntnow", &B::stuntnow);
    c.method("driftaany", &B::driftaany);
    c.method("eidriftaa", &B::eidriftaa);
    c.method("maaliin1", &B::maaliin1);
    c.method("maaliin3", &B::maaliin3);
}

}  // namespace game
