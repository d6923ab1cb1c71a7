#include "game/riding/BikeCrash.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/common/ride_keys.h"
#include "game/modes/daily/dailytask.h"
#include "game/riding/BikeAnimation.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "game/riding/ride_objects.h"

namespace game {

namespace {

using ride::roundEven;

// A holder's box wraps the pieces it carries (each a unit model placed and scaled under it),
// not a unit box of its own; a piece without children keeps the unit box of its own scale.
void fitToPieces(engine::BoxCollider& box, const engine::GameObject& part) {
    if (part.childCount() == 0) return;
    engine::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const engine::GameObject* c : part.children()) {
        const engine::Vec3 p = c->localPosition();
        const engine::Vec3 s = c->localScale() * 0.5f;
        const engine::Vec3 e{std::abs(s.x), std::abs(s.y), std::abs(s.z)};
        lo = {std::min(lo.x, p.x - e.x), std::min(lo.y, p.y - e.y), std::min(lo.z, p.z - e.z)};
        hi = {std::max(hi.x, p.x + e.x), std::max(hi.y, p.y + e.y), std::max(hi.z, p.z + e.z)};
    }
    box.fitBounds(lo, hi);
}

bool isOneOf(const std::string& tag, std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags)
        if (tag == t) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- the hand-over and its helpers

bool BikeCrash::fullCrashScene(BikeControl& b) {
    const int index = b.scene().buildIndex();
    return index == scenes::mainRide || index == scenes::secondRide;
}

void BikeCrash::riderCrash(BikeControl& b, float atSpeed, int keuliko, float wheelie) {
    // The rider takes the crash speed (and, for an over-rotation, the wheelie) before its
    // crash sequence starts; a moped without its rider skips the hand-over. Every crash,
    // contact, obstacle volume or over-rotation, hands over here.
    engine::GameObject* rider = b.bikeSetting.bikerMan.get();
    if (!rider) rider = b.find(names::player).get();
    if (!rider) {
        engine::log("crash: the moped has no rider");
    } else {
        if (auto* anim = rider->getComponent<BikeAnimation>()) {
            anim->kaatumisvauhti = atSpeed;
            if (keuliko == 1) {
                anim->keuliko = 1;
                anim->Wheelie = wheelie;
            }
        }
        rider->sendMessage(messages::kaatuunytt);
    }
    if (b.ismultiplayer == 0 && !fullCrashScene(b)) b.ready = 0;
}

void BikeCrash::dailyTaskProgress(BikeControl& b) {
    if (b.prefs().getInt(keys::dailytaskdone) != 0) return;
    // A ride without the task (or after it paid and went) has nothing to store.
    if (engine::GameObject* o = b.find(names::dailytask).get())
        if (auto* task = o->getComponent<dailytask>()) task->tallennamaara();
}

bool BikeCrash::crashMenuShown(BikeControl& b) {
    engine::GameObject* menu = b.find("crashmenu").get();
    return menu && menu->localPosition() == engine::Vec3{0, 0, 0};
}

void BikeCrash::showCrashMenu(BikeControl& b) {
    if (auto menu = b.find("crashmenu")) menu->setLocalPosition({0, 0, 0});
}

void BikeCrash::breakOff(engine::GameObject* part) {
    // A part found both by a tag and by a name breaks off once.
    if (!part || part->destroyed() || part->tag() == "tankki") return;
    part->setParent(nullptr, true);
    if (!part->getComponent<engine::Rigidbody>()) part->addComponent<engine::Rigidbody>();
    fitToPieces(*part->addComponent<engine::BoxCollider>(), *part);
    part->setTag("tankki");
}

void BikeCrash::breakByTag(BikeControl& b, std::string_view tag) {
    for (engine::GameObject* part : b.scene().findAllWithTag(tag)) breakOff(part);
}

void BikeCrash::breakByName(BikeControl& b, std::string_view name) {
    breakOff(b.find(name).get());
}

void BikeCrash::removeWheelParticles(BikeControl& b) {
    // Every effect object goes: a lookup by name would keep finding the first one, which stays
    // findable until the frame ends after being destroyed.
    for (engine::GameObject* fx : b.scene().findAll("WheelParticle"))
        if (!fx->destroyed()) b.destroy(fx);
}

// ---------------------------------------------------------------- contacts and the pause guard

void BikeCrash::contact(BikeControl& b, const engine::Collision& c) {
    const std::string tag = c.gameObject ? c.gameObject->tag() : std::string();
    if (b.ismultiplayer == 1) {
        // A crash menu already up means this crash was told; the next contacts of the same
        // pile-up add nothing.
        if (isOneOf(tag, {"este", "player", "enemy"}) && b.ready == 1 && b.speed > 10 &&
            !crashMenuShown(b)) {
            if (b.effects.bikeSounds.lowCrash) b.effects.bikeSounds.lowCrash->play();
            showCrashMenu(b);
            b.chat("Crashed");
        }
        return;
    }
    if (tag == "ramp") b.isongrass = 0;
    if (!isOneOf(tag, {"Traffic Car", "este", "IaCar", "car"}) || b.ready != 1 || b.speed <= 30) return;
    if (tormas == 0) {
        tormas = 1;
        breakByTag(b, "lokari");
        breakByTag(b, "etumaski");
        breakByName(b, "etumaski");
        breakByName(b, "etukate");
        breakByTag(b, "etualasuoja");
    }
    if (b.speed <= 40 && b.Wheelie <= 0 && b.Endo <= 0) return;

    const float v = b.speed;
    const float wheelie = b.stunts.forfeitWheelie();
    b.experience(wheelie);
    const float w = wheelie * (1 + 0.1f * static_cast<float>(b.mylevel));
    b.addCoins(roundEven(w));
    b.roundcoins += w;
    riderCrash(b, v, 0, 0);
    b.ready = 0;
    dailyTaskProgress(b);
    b.coinCounter(true);

    breakByTag(b, "tanko");
    breakByTag(b, "putkiparent");
    if (v > 70) {
        breakByTag(b, "takavanne");
        breakByTag(b, "takakumi");
    }
    if (v > 50)
        for (std::string_view t : {"etuvanne", "jarrulevy", "jarrucaliber", "etukumi"})
            breakByTag(b, t);
    for (std::string_view n :
         {"penkki", "tanko", "kaasukahva", "kaasukahvat", "kahva", "kahva2", "etupleksi"})
        breakByName(b, n);
    removeWheelParticles(b);
    if (v > 110) {
        breakByName(b, "kilpiehjaISO");
        breakByName(b, "kilpiehja");
    }
    breakByName(b, "turbogaugeparent");
    breakByName(b, "etuvaloparent");
}

void BikeCrash::pauseGuard(BikeControl& b) {
    if (b.olipaussil != 1) return;
    paussitimer += 1;
    if (paussitimer > 200) {
        paussitimer = 0;
        b.olipaussil = 0;
    }
}

// ---------------------------------------------------------------- over-rotation

void BikeCrash::stoppieOverRotation(BikeControl& b) {
    if (b.Endo <= 110 || b.olipaussil != 0 || b.ready != 1) return;
    b.stunts.resetSpin();
    b.balance.lowerStoppie(b, 70);
    if (b.ismultiplayer == 1)
        showCrashMenu(b);
    else
        riderCrash(b, b.speed, 1, 0);
    dailyTaskProgress(b);
}

void BikeCrash::wheelieOverRotation(BikeControl& b) {
    if (b.Wheelie <= 110 || b.olipaussil != 0 || b.ready != 1 || b.flight.onflyy != 0 || kuolematon != 0) return;
    if (b.ismultiplayer == 1) {
        b.stunts.forfeitWheelie();
        b.balance.dropWheelie(b);
        if (crashMenuShown(b)) return;
        showCrashMenu(b);
        b.networkScore(0);
        b.chat("Wheelied over");
        b.huoneenkka = 0;
        return;
    }
    const float angle = b.Wheelie;
    b.balance.dropWheelie(b);
    const float wheelie = b.stunts.bankWheelie();
    const float w = wheelie * (1 + 0.1f * static_cast<float>(b.mylevel));
    b.roundcoins += w;
    // The wallet is stored, the counter stays as it was: the crash shows no payout.
    b.storeCoins(roundEven(w));
    b.experience(wheelie * 2);
    riderCrash(b, b.speed, 1, angle);
}

// ---------------------------------------------------------------- frame-step checks

void BikeCrash::upsideDownCheck(BikeControl& b) {
    if (b.flight.onflyy != 1) return;
    engine::QueryOptions q;
    q.exclude = b.myRigidbody.get();
    if (!engine::PhysicsWorld::of(b.scene()).raycast(b.obj().position(), b.obj().up(), hit2, 1, q))
        return;
    const std::string tag = hit2.gameObject ? hit2.gameObject->tag() : std::string();
    if (tag != "Street" && tag != "Grass") return;
    riderCrash(b, b.speed, 0, 0);
    if (b.ismultiplayer == 0) b.ready = 0;
}

void BikeCrash::engineBlowUp(BikeControl& b) {
    if (!(b.drive.motorRPM > 5000 && b.voihajota > 0)) return;
    hajoomislaskuri -= b.voihajota >= 2 ? 2.0f : 1.0f;
    if (hajoomislaskuri >= 1) return;
    auto* spawn = ride::spawner(b.bikespawn);
    auto* sounds = ride::player(b.sound1);
    if (b.ismultiplayer == 1) {
        b.stunts.forfeitWheelie();
        b.balance.dropWheelie(b);
        hajoomislaskuri = 100;
        if (crashMenuShown(b)) return;
        if (spawn) spawn->createexplosion();
        if (sounds) sounds->soitapauke();
        showCrashMenu(b);
        b.networkScore(0);
        b.huoneenkka = 0;
        return;
    }
    b.crash = true;
    b.ready = 0;
    if (auto parent = b.find(names::playcontinueparent)) {
        if (parent->childCount() > 0) parent->child(0)->setActive(true);
        parent->setLocalPosition({0, 0, 0});
    }
    dailyTaskProgress(b);
    for (engine::GameObject* a : b.scene().findAll("aaniparent"))
        if (!a->destroyed()) b.destroy(a);
    removeWheelParticles(b);
    if (spawn) spawn->createexplosion();
    if (sounds) sounds->soitapauke();
    if (auto cam = b.find(names::mainCamera))
        if (auto* c = cam->getComponent<BikeCamera>()) c->kyparaa();
}

}  // namespace game
