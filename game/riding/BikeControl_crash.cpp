// Crashes: hard contacts with traffic and obstacles, over-rotated wheelies and stoppies, landing
// on the head, the engine blowing up, and the stop and reset operations other parts call. Parts
// knocked off the moped fall as loose bodies tagged "tankki" until a restart clears them.
//
// A crash hands the moped's speed to the rider, whose crash sequence runs the rest. Only the two
// main ride scenes have that sequence stop the moped; everywhere else the crash itself does, so
// the moped cannot be ridden on behind the crash menu.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/common/ride_keys.h"
#include "game/modes/daily/dailytask.h"
#include "game/online/network/netride.h"
#include "game/ridestart/bikespawn.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeAnimation.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "game/riding/ride_objects.h"
#include "services/rooms/client/Rooms.h"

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

void silence(const SourceRef& s) {
    if (s) s->volume = 0;
}

}  // namespace

// ---------------------------------------------------------------- shared steps

bool BikeControl::fullCrashScene() {
    const int index = scene().buildIndex();
    return index == scenes::mainRide || index == scenes::secondRide;
}

void BikeControl::riderCrash(float atSpeed, int keuliko, float wheelie) {
    // The rider takes the crash speed (and, for an over-rotation, the wheelie) before its
    // crash sequence starts; a moped without its rider skips the hand-over. Every crash,
    // contact, obstacle volume or over-rotation, hands over here.
    engine::GameObject* rider = bikeSetting.bikerMan.get();
    if (!rider) rider = find(names::player).get();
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
    if (ismultiplayer == 0 && !fullCrashScene()) ready = 0;
}

void BikeControl::dailyTaskProgress() {
    if (prefs().getInt(keys::dailytaskdone) != 0) return;
    // A ride without the task (or after it paid and went) has nothing to store.
    if (engine::GameObject* o = find(names::dailytask).get())
        if (auto* task = o->getComponent<dailytask>()) task->tallennamaara();
}

bool BikeControl::crashMenuShown() {
    engine::GameObject* menu = find("crashmenu").get();
    return menu && menu->localPosition() == engine::Vec3{0, 0, 0};
}

void BikeControl::showCrashMenu() {
    if (auto menu = find("crashmenu")) menu->setLocalPosition({0, 0, 0});
}

void BikeControl::chat(const std::string& line) {
    if (auto chatter = find("chatScripts")) chatter->sendMessage(messages::lahetaviesti, line);
}

void BikeControl::networkScore(int score) {
    auto& rooms = netride::rooms(*this);
    if (rooms.inRoom()) rooms.setLocalScore(score);
}

void BikeControl::breakOff(engine::GameObject* part) {
    // A part found both by a tag and by a name breaks off once.
    if (!part || part->destroyed() || part->tag() == "tankki") return;
    part->setParent(nullptr, true);
    if (!part->getComponent<engine::Rigidbody>()) part->addComponent<engine::Rigidbody>();
    fitToPieces(*part->addComponent<engine::BoxCollider>(), *part);
    part->setTag("tankki");
}

void BikeControl::breakByTag(std::string_view tag) {
    for (engine::GameObject* part : scene().findAllWithTag(tag)) breakOff(part);
}

void BikeControl::breakByName(std::string_view name) {
    breakOff(find(name).get());
}

void BikeControl::removeWheelParticles() {
    // Every effect object goes: a lookup by name would keep finding the first one, which stays
    // findable until the frame ends after being destroyed.
    for (engine::GameObject* fx : scene().findAll("WheelParticle"))
        if (!fx->destroyed()) destroy(fx);
}

// ---------------------------------------------------------------- contacts

void BikeControl::crashContact(const engine::Collision& c) {
    const std::string tag = c.gameObject ? c.gameObject->tag() : std::string();
    if (ismultiplayer == 1) {
        // A crash menu already up means this crash was told; the next contacts of the same
        // pile-up add nothing.
        if (isOneOf(tag, {"este", "player", "enemy"}) && ready == 1 && speed > 10 &&
            !crashMenuShown()) {
            if (bikeSounds.lowCrash) bikeSounds.lowCrash->play();
            showCrashMenu();
            chat("Crashed");
        }
        return;
    }
    if (tag == "ramp") isongrass = 0;
    if (!isOneOf(tag, {"Traffic Car", "este", "IaCar", "car"}) || ready != 1 || speed <= 30) return;
    if (tormas == 0) {
        tormas = 1;
        breakByTag("lokari");
        breakByTag("etumaski");
        breakByName("etumaski");
        breakByName("etukate");
        breakByTag("etualasuoja");
    }
    if (speed <= 40 && Wheelie <= 0 && Endo <= 0) return;

    const float v = speed;
    experience(stunts.mytime);
    const float w = stunts.mytime * (1 + 0.1f * static_cast<float>(mylevel));
    addCoins(roundEven(w));
    roundcoins += w;
    stunts.mytime = 0;
    riderCrash(v, 0, 0);
    ready = 0;
    dailyTaskProgress();
    coinCounter(true);

    breakByTag("tanko");
    breakByTag("putkiparent");
    if (v > 70) {
        breakByTag("takavanne");
        breakByTag("takakumi");
    }
    if (v > 50)
        for (std::string_view t : {"etuvanne", "jarrulevy", "jarrucaliber", "etukumi"})
            breakByTag(t);
    for (std::string_view n :
         {"penkki", "tanko", "kaasukahva", "kaasukahvat", "kahva", "kahva2", "etupleksi"})
        breakByName(n);
    removeWheelParticles();
    if (v > 110) {
        breakByName("kilpiehjaISO");
        breakByName("kilpiehja");
    }
    breakByName("turbogaugeparent");
    breakByName("etuvaloparent");
}

// ---------------------------------------------------------------- over-rotation

void BikeControl::stoppieOverRotation() {
    if (Endo <= 110 || olipaussil != 0 || ready != 1) return;
    stunts.laskeekiekkaa = 0;
    Endo -= 70;
    if (ismultiplayer == 1)
        showCrashMenu();
    else
        riderCrash(speed, 1, 0);
    dailyTaskProgress();
}

void BikeControl::wheelieOverRotation() {
    if (Wheelie <= 110 || olipaussil != 0 || ready != 1 || flight.onflyy != 0 || kuolematon != 0) return;
    if (ismultiplayer == 1) {
        stunts.mytime = 0;
        Wheelie = 0;
        if (crashMenuShown()) return;
        showCrashMenu();
        networkScore(0);
        chat("Wheelied over");
        huoneenkka = 0;
        return;
    }
    const float angle = Wheelie;
    Wheelie = 0;
    stunts.roundmytime += stunts.mytime;
    if (stunts.mytime > stunts.roundlongestmytime) stunts.roundlongestmytime = stunts.mytime;
    const float w = stunts.mytime * (1 + 0.1f * static_cast<float>(mylevel));
    roundcoins += w;
    // The wallet is stored, the counter stays as it was: the crash shows no payout.
    storeCoins(roundEven(w));
    experience(stunts.mytime * 2);
    stunts.mytime = 0;
    riderCrash(speed, 1, angle);
}

// ---------------------------------------------------------------- frame-step checks

void BikeControl::upsideDownCheck() {
    if (flight.onflyy != 1) return;
    engine::QueryOptions q;
    q.exclude = myRigidbody.get();
    if (!engine::PhysicsWorld::of(scene()).raycast(obj().position(), obj().up(), hit2, 1, q))
        return;
    const std::string tag = hit2.gameObject ? hit2.gameObject->tag() : std::string();
    if (tag != "Street" && tag != "Grass") return;
    riderCrash(speed, 0, 0);
    if (ismultiplayer == 0) ready = 0;
}

void BikeControl::engineBlowUp() {
    if (!(drive.motorRPM > 5000 && voihajota > 0)) return;
    hajoomislaskuri -= voihajota >= 2 ? 2.0f : 1.0f;
    if (hajoomislaskuri >= 1) return;
    auto* spawn = bikespawn ? bikespawn->getComponent<game::bikespawn>() : nullptr;
    auto* sounds = sound1 ? sound1->getComponent<game::sound1>() : nullptr;
    if (ismultiplayer == 1) {
        stunts.mytime = 0;
        Wheelie = 0;
        hajoomislaskuri = 100;
        if (crashMenuShown()) return;
        if (spawn) spawn->createexplosion();
        if (sounds) sounds->soitapauke();
        showCrashMenu();
        networkScore(0);
        huoneenkka = 0;
        return;
    }
    crash = true;
    ready = 0;
    if (auto parent = find(names::playcontinueparent)) {
        if (parent->childCount() > 0) parent->child(0)->setActive(true);
        parent->setLocalPosition({0, 0, 0});
    }
    dailyTaskProgress();
    for (engine::GameObject* a : scene().findAll("aaniparent"))
        if (!a->destroyed()) destroy(a);
    removeWheelParticles();
    if (spawn) spawn->createexplosion();
    if (sounds) sounds->soitapauke();
    if (auto cam = find(names::mainCamera))
        if (auto* c = cam->getComponent<BikeCamera>()) c->kyparaa();
}

// ---------------------------------------------------------------- operations

void BikeControl::kaataa() {
    if (ready != 1) return;
    roundcoins += stunts.mytime;
    stunts.mytime = 0;
    riderCrash(speed, 0, 0);
    ready = 0;
}

void BikeControl::kaatuunyttimer() {
    ready = 0;
    riderCrash(speed, 0, 0);
}

void BikeControl::kaatuunyt() {
    ready = 0;
    if (myRigidbody) {
        myRigidbody->setVelocity({});
        myRigidbody->setAngularVelocity({});
    }
}

void BikeControl::kaatuustunt() {
    shift2 = false;
    shift = false;
    input.accelFwd = 0;
    ready = 0;
}

void BikeControl::kaatuuuus() {
    kaatui = 1;
}

void BikeControl::stoppaa() {
    if (myRigidbody) {
        myRigidbody->setVelocity({});
        myRigidbody->setAngularVelocity({});
        myRigidbody->constraints = engine::RigidbodyConstraints::FreezePositionX |
                                   engine::RigidbodyConstraints::FreezePositionZ |
                                   engine::RigidbodyConstraints::FreezeRotationY;
    }
    silence(bikeSounds.HighEngine);
    silence(bikeSounds.LowEngine);
    silence(bikeSounds.IdleEngine);
}

void BikeControl::nollaa() {
    if (myRigidbody) {
        myRigidbody->setVelocity({});
        myRigidbody->setAngularVelocity({});
    }
    if (auto place = find(names::spawnplace)) obj().setPosition(place->position());
    stunts.mytime = 0;
    stunts.eturengasoliylhaal = 0;
    // A jump that was under way ends with the reset: its take-off point lies on the old track,
    // and measuring to the landing at the spawn point would store a jump nobody made.
    flight.reset();
    networkScore(0);
    huoneenkka = 0;
    chat("Reset");
}

void BikeControl::palauta() {
    if (engine::GameObject* rider = bikeSetting.bikerMan.get()) {
        rider->setLocalPosition(alkupaikka);
        rider->setLocalEulerAngles(alkusuunta);
    }
    Wheelie = 0;
    kaatui = 0;
    if (auto place = find(names::spawnplace)) obj().setRotation(place->rotation());
}

void BikeControl::ekakertapaalle() {
    kuolematon = 1;
}

void BikeControl::ekakertapaaltapois() {
    kuolematon = 0;
}

void BikeControl::savetaodo() {
    prefs().setFloat(keys::numbered(keys::odometer, mopo), odometer2);
    prefs().setFloat(keys::odometer, odometer);
}

}  // namespace game
