// What a crash sets off in the rider. In the two main rides the rider falls off as a ragdoll,
// the moped is stopped and later frozen, the camera goes to its crash view and free look, the
// respawn marker moves to the crash point, the crash counter and the day's best are stored and
// the ride summary, the experience panel and the continue panel come up on their times. Every
// other ride only shows its crash menu.
#include "engine/audio/AudioListener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/common/ride_keys.h"
#include "game/online/backend/playfaboma.h"
#include "game/ridestart/bikespawn.h"
#include "game/ridestart/spawnplace2.h"
#include "game/riding/BikeAnimation.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "game/riding/kamerakaantyy.h"

namespace game {

namespace {

constexpr const char* kCrashMenu = "crashmenu";
constexpr const char* kDailyScore = "mydailyscore";

RideSummary totals(const BikeControl& b) {
    return {b.roundcoins,   b.stunts.roundmytime,   b.stunts.roundmytime2,
            b.stunts.roundmytime3, b.triggers.roundlisacoin, b.stunts.roundlongestmytime};
}

// A whole number as the summary shows it; a value that rounds to nothing still shows its 0,
// so no line of the summary loses its number.
std::string whole(float v) {
    std::string s = engine::formatPattern(v, "#");
    return s.empty() || s == "-" ? "0" : s;
}

void showRenderer(engine::GameObject* o) {
    if (!o) return;
    if (auto* r = o->getComponent<engine::MeshRenderer>()) r->setEnabled(true);
}

BikeCamera& rideCamera(const engine::Component& c) {
    return engine::need(c.find(names::mainCamera)->getComponent<BikeCamera>(),
                        "Main Camera has no BikeCamera");
}

}  // namespace

std::string rideSummaryText(const RideSummary& s) {
    return "Total score:\n" + whole(s.total) + "\n\nWheelie: " + whole(s.wheelie) +
           "m.\nEndo: " + whole(s.endo) + "m.\nDrifting: " + whole(s.drifting) +
           "m.\nCoins: " + whole(static_cast<float>(s.coins)) +
           "\nLongest wheelie: " + whole(s.longest) + "m.";
}

void BikeAnimation::kaatuunytt() {
    const int index = scene().buildIndex();
    if (index == scenes::garage) return;
    if (!mainRide()) {
        mopoaa = obj().root();
        find(kCrashMenu)->setLocalPosition({0, 0, 0});
        obj().sendMessage(messages::laitamenua);
        return;
    }
    engine::need(BikeScript.get(), "the rider has no moped").crash = true;
    pelviis = find(" Pelvis").get();
    mopoaa = find(names::mopo).get();
    katumieskaatuu();
    if (index == scenes::mainRide)
        engine::need(find(names::spawnplace2)->getComponent<spawnplace2>(), "no spawnplace2")
            .kasvaanyt();
}

void BikeAnimation::katumieskaatuu() {
    if (time != 0) return;
    BikeCamera& cam = rideCamera(*this);
    engine::GameObject& followed = *cam.target;
    engine::need(followed.getComponent<BikeControl>(), "the followed moped has no BikeControl")
        .setEnabled(false);

    engine::Prefs& p = prefs();
    kaatuilaskuri = p.getFloat(keys::kaatuilaskuri2) + 1;
    p.setFloat(keys::kaatuilaskuri2, kaatuilaskuri);
    obj().sendMessage(messages::tarkastakuolema);

    if (auto skin = find("Skin_Mesh")) showRenderer(skin.get());
    if (auto helmet = find("helmet")) {
        const int shown = p.getInt(keys::helmetis);
        if (shown >= 0 && shown < helmet->childCount()) {
            engine::GameObject* h = helmet->child(shown);
            showRenderer(h);
            if (h->childCount() > 0) showRenderer(h->child(0));
        }
    }
    followed.sendMessage(messages::savetaodo);
    cam.ready = 2;
    cam.kyparaa();

    DisableRagdoll(1);
    engine::GameObject& moped = *mopoaa;
    engine::Rigidbody& body =
        engine::need(moped.getComponent<engine::Rigidbody>(), "no rigid body");
    body.angularDrag = 0.1f;
    engine::need(find(names::bikespawn)->getComponent<bikespawn>(), "no bikespawn")
        .checknearestpoint();
    find(names::spawnplace2)->setPosition(find(names::mopo)->position() + engine::Vec3{0, 1, 0});
    time = 1;
    BikeControl& control = engine::need(moped.getComponent<BikeControl>(), "no BikeControl");
    control.ready = 0;
    moped.sendMessage(messages::kaatuuuus);
    if (auto sounds = find("aaniparent")) scene().destroy(sounds.get());
    obj().sendMessage(messages::laitamenua);

    const RideSummary summary = totals(control);
    // The daily board: a new best is posted first. A scene without the backend shows none.
    auto backendObject = find("playfab");
    playfaboma* backend = backendObject ? backendObject->getComponent<playfaboma>() : nullptr;
    if (summary.total > p.getFloat(keys::dailyrecord)) {
        p.setFloat(keys::dailyrecord, summary.total);
        if (backend) backend->loginjasavetastuntti();
    } else if (backend) {
        backend->loginfabiinjalatausldeader();
    }
    engine::need(find(kDailyScore)->getComponent<engine::Text>(), "mydailyscore has no text").text =
        rideSummaryText(summary);
    kaatui = 1;

    if (player && player->parent()) {
        if (crashSound) crashSound->play();
        // The ragdoll falls free of the moped; the bones keep where they are in the world.
        player->setParent(nullptr, true);
    }
    if (auto* a = playerAnimator()) a->setEnabled(false);
    if (pelviis) pelviis->setLocalEulerAngles({0, 0, 0});
}

engine::Sequence BikeAnimation::laitamenua() {
    co_await engine::waitSeconds(1.3f);
    engine().time().timeScale = 1;
    if (!mainRide()) co_return;
    engine::GameObject& moped = *mopoaa;
    BikeControl& control = engine::need(moped.getComponent<BikeControl>(), "no BikeControl");
    engine::Rigidbody& body =
        engine::need(moped.getComponent<engine::Rigidbody>(), "no rigid body");
    bool touching = false;
    for (size_t i = 0; i < 2 && i < control.wheels.size(); ++i)
        if (control.wheels[i].collider && control.wheels[i].collider->isGrounded()) touching = true;
    if (touching) {
        body.drag = 12;
        body.angularDrag = 12;
        body.setAngularVelocity({});
    }
    engine::GameObject* look = find(names::kamerakaantyy)->child(0);
    look->setActive(true);
    engine::need(look->getComponent<kamerakaantyy>(), "no free look").alkaatoimii();
    for (const char* wheel : {"WheelFrontWheelCollider", "WheelBackWheelCollider"})
        for (engine::GameObject* o : scene().findAll(wheel))
            if (o->root() == &moped) scene().destroy(o);
    engine::GameObject* shell = moped.findChild("Collider");
    if (!shell) shell = find("Collider").get();
    engine::need(engine::need(shell, "no body collider").getComponent<engine::BoxCollider>(),
                 "no box collider")
        .setTrigger(true);
    // With its wheels and its shell gone from the simulation nothing holds the body up any
    // more: it would fall through the ground. It stays where it came to rest.
    body.setVelocity({});
    body.isKinematic = true;

    co_await engine::waitSeconds(4.5f);
    rideCamera(*this).ready = 3;
    body.drag = 12;
    body.angularDrag = 12;
    body.setVelocity({});
    body.setAngularVelocity({});
    body.constraints = engine::RigidbodyConstraints::FreezePositionX |
                       engine::RigidbodyConstraints::FreezePositionY |
                       engine::RigidbodyConstraints::FreezePositionZ |
                       engine::RigidbodyConstraints::FreezeRotation;
    if (auto particle = find("WheelParticle")) scene().destroy(particle.get());
    engine::GameObject& panel = *find(names::playcontinueparent);
    panel.child(0)->setActive(true);
    panel.setLocalPosition({0, 0, 0});
    if (auto sounds = find("aaniparent")) scene().destroy(sounds.get());
}

engine::Sequence BikeAnimation::tarkastakuolema() {
    co_await engine::waitSeconds(3);
    find(names::calculatorparent)->child(0)->setActive(true);
}

}  // namespace game
