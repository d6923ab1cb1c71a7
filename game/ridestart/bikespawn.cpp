/*
 * Boots a ride scene and puts the chosen moped on the road. Both start methods go through boot,
 * which shows the loading overlay, fills in first-run values and sends a message that begins a
 * spawn sequence. The sequence waits, reads the saved moped number into moponumero, places a held
 * moped through spawnHeld and later checks that one is there. The other spawn methods use
 * moponumero as it stands, so it must be set before they run. Objects are looked up by name, so a
 * spawned moped has to be given the shared name. The remaining methods cover new-player setup, a
 * track choice and the career reset.
 */
#include "game/ridestart/bikespawn.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/moped.h"
#include "game/common/names.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeCamera.h"

namespace game {

namespace {

// The same strings send the message and stop the sequence, so they must equal the method names
// registered at the end.
constexpr const char* kSpawnSeq = "lataamopo";
constexpr const char* kSpawnSeq2 = "lataamopo2";

// Looks the camera up afresh on each call, so no reference is kept across scenes. The scene must
// hold the main camera object with a BikeCamera on it.
BikeCamera& rideCamera(const engine::Component& c) {
    return engine::need(c.find(names::mainCamera)->getComponent<BikeCamera>(),
                        "Main Camera has no BikeCamera");
}

}  // namespace

void registerPopupMethods(engine::ClassBuilder<bikespawn>& c);  // bikespawn_popups.cpp
void registerPartVariants(engine::ClassBuilder<bikespawn>& c);  // bikespawn_partvariants.cpp

// ---------------------------------------------------------------- ride start

void bikespawn::start() {
    boot(false);
}

// Differs from start in the spawn point alone: this one leads to "spawnplace2".
void bikespawn::Start2() {
    boot(true);
}

// The order matters: older sequences are stopped before the new message goes out, otherwise the
// stop could hit the new one.
void bikespawn::boot(bool atCrashPoint) {
    engine::Prefs& p = prefs();
    engine::log("mopo:", p.getInt(keys::mopo));
    makeloading();
    // A quick restart must not leave the older spawn (or its re-check) pending beside the new
    // one: the two would each put a moped on the road.
    stopSequence(kSpawnSeq);
    // Both names are stopped, since the earlier start may have used the other spawn point.
    stopSequence(kSpawnSeq2);
    // The sequence is started through its registered name, the same one stopSequence is given
    // above.
    obj().sendMessage(atCrashPoint ? kSpawnSeq2 : kSpawnSeq);

    // This key marks the daily values as set up. Later boots find it and leave the limit and the
    // count alone, so daily progress survives a restart.
    if (!p.hasKey(keys::controlinfo55a)) {
        p.setInt(keys::controlinfo55a, 1);
        p.setInt(keys::dailytasklimit, 5000);
        p.setInt(keys::dailytaskdone, 0);
    }
    // Build index 0 gets neither the tutorial nor the daily task; from index 1 on the scene must
    // have a canvas.
    if (scene().buildIndex() >= 1) {
        // The tutorial comes up once per saved profile. Deleting the prefs, as resetcareer does,
        // makes it appear again.
        if (!p.hasKey(keys::controlinfo)) {
            p.setInt(keys::controlinfo, 1);
            engine::GameObject& canvas = *find(names::canvas);
            engine::GameObject* pic =
                instantiate(names::controltutorial3, canvas.position(), canvas.rotation());
            // The parent is set first and the local position after it, so the zero is measured
            // from the canvas and not from the scene.
            pic->setParent(&canvas, false);
            pic->setLocalPosition({0, 0, 0});
            pic->setName(std::string(names::controlinfo));
            engine::GameObject* tuto =
                instantiate(names::tutohelper, canvas.position(), canvas.rotation());
            tuto->setName(std::string(names::tutohelper));
        }
        // The object is given the name searched for here, so a second boot in the same scene finds
        // it and makes no other.
        if (!find(names::dailytask)) {
            engine::GameObject& canvas = *find(names::canvas);
            engine::GameObject* task =
                instantiate(names::dailytask, canvas.position(), canvas.rotation());
            task->setName(std::string(names::dailytask));
        }
    }
    // Runs at every build index, so each scene that boots this component needs the name label.
    setLabel(*find(names::mynametext), p.getString(keys::myname));
}

engine::Sequence bikespawn::lataamopo() {
    return spawnSequence("spawnplace", false);
}

engine::Sequence bikespawn::lataamopo2() {
    return spawnSequence("spawnplace2", true);
}

// The moped comes 0.9 s after the sequence starts and the re-check 3.5 s later, at about 4.4 s.
// The view in place holds no copy of its text, so callers must pass text that outlives the waits,
// as the two literals do.
engine::Sequence bikespawn::spawnSequence(std::string_view place, bool second) {
    co_await engine::waitSeconds(0.9f);
    // A scene without the spawn point (the garage shows its own moped) gets no ride moped; in a
    // network ride the network manager spawns each player's moped through the rooms service.
    if (!find(place) || scenes::isNetworkRide(scene().buildIndex())) co_return;
    // Read after the wait, so the number stored at that moment counts. The re-check reuses the
    // field without reading the prefs again.
    moponumero = savedMopedNumber(prefs());
    spawnHeld(place, place);
    co_await engine::waitSeconds(3.5f);
    if (second)
        onkomopoa2();
    else
        onkomopoa();
}

void bikespawn::onkomopoa() {
    recheck(names::spawnplace);
}

void bikespawn::onkomopoa2() {
    recheck(names::spawnplace2);
}

// Looks for the moped by its shared name, so one that came by another path also counts and no
// second is made. If it is gone, the spawn is repeated at the same point.
void bikespawn::recheck(std::string_view place) {
    if (find(names::mopo)) return;
    spawnHeld(place, place);
}

// Takes the position from one object and the rotation from another; both must exist. The new moped
// can turn but not travel, because its body's position is frozen, and it stays so until other code
// changes the constraints.
engine::GameObject* bikespawn::spawnHeld(std::string_view place, std::string_view rotationFrom) {
    engine::GameObject& at = *find(place);
    engine::GameObject& turn = *find(rotationFrom);
    engine::GameObject* moped =
        instantiate(mopedTemplateName(moponumero), at.position(), turn.rotation());
    moped->setPosition(at.position());
    moped->setRotation(turn.rotation());
    auto& body = engine::need(moped->getComponent<engine::Rigidbody>(), "moped has no rigid body");
    // The body gets the same rotation as the object, so that physics and scene agree on the
    // heading.
    body.moveRotation(turn.rotation());
    body.constraints = engine::RigidbodyConstraints::FreezePosition;
    moped->setName(std::string(names::mopo));
    // The skid marks' own pass has run before the moped came: it gets its wheels' marks here.
    if (auto skids = find(names::skidmarks)) skids->sendMessage(messages::testtt);
    // The camera is turned to the new moped only when one point gives both position and rotation.
    // teemopoaa passes two different names, so it skips this and lets lataaromut3 do it half a
    // second later.
    if (place == rotationFrom) rideCamera(*this).newtarget();
    return moped;
}

// Spawns facing yaw 90 with no hold (the respawn paths that nothing in the ride flow uses).
engine::GameObject* bikespawn::spawnFacing(engine::GameObject& at) {
    engine::GameObject& canvas = *find(names::canvas);
    engine::GameObject* moped =
        instantiate(mopedTemplateName(moponumero), canvas.position(), canvas.rotation());
    moped->setPosition(at.position());
    // Replaces the canvas rotation the moped was created with; kaanna may turn it again 1.6 s
    // later.
    moped->setLocalEulerAngles({0, 90, 0});
    moped->setName(std::string(names::mopo));
    rideCamera(*this).newtarget();
    tuunaaomamopo();
    return moped;
}

// No distances are compared: the point is the object named spawnplace.
void bikespawn::checknearestpoint() {
    nearestspawnpoint = find(names::spawnplace).get();
}

// Needs nearestspawnpoint to be set first, for example by checknearestpoint.
void bikespawn::restarttianow() {
    spawnFacing(*nearestspawnpoint);
}

// Like spawnFacing, but always at spawnplace. The point's own rotation is overwritten by yaw 90,
// and the body is not frozen.
void bikespawn::createplayermoped() {
    engine::GameObject& at = *find(names::spawnplace);
    engine::GameObject* moped =
        instantiate(mopedTemplateName(moponumero), at.position(), at.rotation());
    moped->setPosition(at.position());
    moped->setLocalEulerAngles({0, 90, 0});
    moped->setName(std::string(names::mopo));
    rideCamera(*this).newtarget();
    tuunaaomamopo();
}

// Follow-up for a fresh moped: the skid marks, if the scene has them, are told at once, while the
// turn goes through a message because kaanna is a sequence with a wait.
void bikespawn::tuunaaomamopo() {
    if (auto skids = find(names::skidmarks)) skids->sendMessage(messages::testtt);
    obj().sendMessage(messages::kaanna);
}

// Sets the final heading from the stored maa value. With 15 the moped ends at yaw 75, with 7 at
// yaw 0, and with an unlisted value such as 5 it keeps the yaw it was spawned with.
engine::Sequence bikespawn::kaanna() {
    co_await engine::waitSeconds(1.6f);
    const int maa = prefs().getInt(keys::maa);
    engine::GameObject& moped = *find(names::mopo);
    switch (maa) {
        case 2:
        case 3:
            moped.setLocalEulerAngles({0, 90, 0});
            break;
        case 7:
        case 13:
        case 14:
        case 18:
            moped.setLocalEulerAngles({0, 0, 0});
            break;
        case 15:
            moped.setLocalEulerAngles({0, 75, 0});
            break;
        case 19:
            moped.setLocalEulerAngles({0, 0, 0});
            // The stored paivanumero is used directly as a child index, so it must lie within the
            // children of that object.
            find(names::scenariopohja)->child(prefs().getInt(keys::paivanumero))->setActive(true);
            break;
        default:
            break;
    }
}

// Position from spawnplace2, heading from spawnplace. moponumero is not read here and must already
// be right.
void bikespawn::teemopoaa() {
    spawnHeld(names::spawnplace2, names::spawnplace);
    obj().sendMessage(messages::lataaromut3);
}

engine::Sequence bikespawn::lataaromut3() {
    co_await engine::waitSeconds(0.5f);
    rideCamera(*this).newtarget();
    // The two menus are moved far away and not deactivated.
    find(names::gamemenu)->setLocalPosition({9990, 9990, 0});
    find(names::playcontinueparent)->setLocalPosition({9990, 9990, 0});
}

// Swaps the player object for a new one made from playerrigid, in the same place and with the same
// local angles.
void bikespawn::createrigid() {
    engine::GameObject& canvas = *find(names::canvas);
    engine::GameObject& old = *find(names::player);
    engine::GameObject* rider = instantiate(playerrigid, canvas.position(), canvas.rotation());
    engine::need(rider, "no rider template");
    // The pose is copied before the old object is moved away below.
    rider->setPosition(old.position());
    rider->setLocalEulerAngles(old.localEulerAngles());
    old.setParent(nullptr);
    old.setPosition({9990, 99990, 99990});
    // The old object gives up the player name before the new one takes it, so a search by that
    // name cannot meet the old one.
    old.setName("Player69");
    rider->setName(std::string(names::player));
}

void bikespawn::openpacketseries() {
    engine::need(find(names::sound1)->getComponent<sound1>(), "no sound1").soitabuttonpush();
    // The choices are stored before the scene load at the end.
    prefs().setInt(keys::maa, maps::packetSeries);
    prefs().setInt(keys::trafficoff, 1);
    loadingtext = "Loading track...\n";
    makeloading();
    engine().loadScene(scenes::packetSeries);
}

// ---------------------------------------------------------------- loading overlays

void bikespawn::makeloading() {
    engine::GameObject& o = engine::need(underCanvas(loadingicon), "no loading overlay");
    o.setName(std::string(names::loading));
}

void bikespawn::makeloading2() {
    engine::GameObject& o = engine::need(underCanvas(loadingicon2), "no loading overlay");
    setLabel(*o.child(0), loadingtext);
}

// ---------------------------------------------------------------- new player and career

void bikespawn::newplayergarage() {
    const std::string name = "Zireze" + std::to_string(random().range(0, 9999999));
    setLabel(*find(names::nametext), name);
    setLabel(*find(names::inputfieldtextt), name);
    setInputFieldText(*find(names::inputFieldname), name);
    prefs().setString(keys::myname, name);
    notice("Hello new player.\nGo to bike shop first.");
    // Starts newplayer33, whose second notice follows 6 s after this one.
    obj().sendMessage(messages::newplayer33);
    prefs().setFloat(keys::reaction, 6.0f);
    prefs().setFloat(keys::besttime8, 666.0f);
    prefs().setFloat(keys::besttime4, 666.0f);
    prefs().setFloat(keys::besttime1, 666.0f);
    prefs().setInt(keys::difficult, 0);
}

// The text goes on the template's first child, so coinprefab2 must have one with a label.
void bikespawn::notice(const char* text) {
    engine::GameObject& o = engine::need(underCanvas(coinprefab2), "no notice template");
    setLabel(*o.child(0), text);
}

engine::Sequence bikespawn::newplayer33() {
    co_await engine::waitSeconds(6);
    notice("Powerful phones\nCan use High\nGraphic setting");
}

engine::Sequence bikespawn::newplayer22() {
    co_await engine::waitSeconds(6);
    notice("If you feel laggy\nTry to lower\nGraphic setting");
}

void bikespawn::givemoney() {
    // Replaces the stored amount; nothing is added to it.
    prefs().setInt(keys::coins, 100000000);
}

// deleteAll wipes every stored value, so the manual setting is carried across in olimanual and
// written back before the garage loads.
void bikespawn::resetcareer() {
    if (prefs().getInt(keys::ismanual) == 1) olimanual = 1;
    prefs().deleteAll();
    if (olimanual == 1) prefs().setInt(keys::ismanual, 1);
    engine().loadScene(scenes::garage);
}

// ---------------------------------------------------------------- registration

REGISTER_COMPONENT(bikespawn) {
    using B = bikespawn;
    REGISTER_FIELD(kehunmaara);
    REGISTER_FIELD(moponumero);
    REGISTER_FIELD(loadingicon);
    REGISTER_FIELD(woblingicon);
    REGISTER_FIELD(stuntalko);
    REGISTER_FIELD(wheelieicon);
    REGISTER_FIELD(newroundicon);
    REGISTER_FIELD(rouletteicon);
    REGISTER_FIELD(loadingicon2);
    REGISTER_FIELD(storedchassis1);
    REGISTER_FIELD(storedchassis2);
    REGISTER_FIELD(storedchassis3);
    REGISTER_FIELD(storedrim11);
    REGISTER_FIELD(storedrim12);
    REGISTER_FIELD(storedrim13);
    REGISTER_FIELD(storedrim21);
    REGISTER_FIELD(storedrim22);
    REGISTER_FIELD(storedrim23);
    REGISTER_FIELD(storedbody1);
    REGISTER_FIELD(storedbody2);
    REGISTER_FIELD(storedbody3);
    REGISTER_FIELD(storedseat1);
    REGISTER_FIELD(storedseat2);
    REGISTER_FIELD(storedseat3);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(coinprefab);
    REGISTER_FIELD(coinprefabflip);
    REGISTER_FIELD(coinprefabviesti);
    REGISTER_FIELD(coinprefab2);
    REGISTER_FIELD(coinprefaballgears);
    REGISTER_FIELD(coinprefabliput);
    REGISTER_FIELD(coinprefabshift);
    REGISTER_FIELD(coinprefabsuttaus);
    REGISTER_FIELD(coinprefabbonus);
    REGISTER_FIELD(coinprefabcheckpoint);
    REGISTER_FIELD(laptime);
    REGISTER_FIELD(parts1);
    REGISTER_FIELD(parts2);
    REGISTER_FIELD(parts3);
    REGISTER_FIELD(expkerroin);
    REGISTER_FIELD(number);
    REGISTER_FIELD(explosion);
    REGISTER_FIELD(playerrigid);
    REGISTER_FIELD(howmanytrick);
    REGISTER_FIELD(olimanual);
    REGISTER_FIELD(loadingtext);
    REGISTER_FIELD(nearestspawnpoint);
    REGISTER_FIELD(multicoins);
    REGISTER_FIELD(stats);
    REGISTER_FIELD(viesti);
    REGISTER_FIELD(roulettepalkka);
    REGISTER_FIELD(stuntbonus);
    REGISTER_FIELD(taskicoinii);

    // These names are what messages use to reach the methods. Renaming one here without its
    // senders breaks the link.
    c.method("Start", &B::start);
    c.method("Start2", &B::Start2);
    c.method("lataamopo", &B::lataamopo);
    c.method("lataamopo2", &B::lataamopo2);
    c.method("onkomopoa", &B::onkomopoa);
    c.method("onkomopoa2", &B::onkomopoa2);
    c.method("makeloading", &B::makeloading);
    c.method("makeloading2", &B::makeloading2);
    c.method("checknearestpoint", &B::checknearestpoint);
    c.method("restarttianow", &B::restarttianow);
    c.method("createplayermoped", &B::createplayermoped);
    c.method("tuunaaomamopo", &B::tuunaaomamopo);
    c.method("kaanna", &B::kaanna);
    c.method("teemopoaa", &B::teemopoaa);
    c.method("lataaromut3", &B::lataaromut3);
    c.method("createrigid", &B::createrigid);
    c.method("openpacketseries", &B::openpacketseries);
    c.method("newplayergarage", &B::newplayergarage);
    c.method("newplayer22", &B::newplayer22);
    c.method("newplayer33", &B::newplayer33);
    c.method("givemoney", &B::givemoney);
    c.method("resetcareer", &B::resetcareer);
    // The popup and part-variant methods are bound in the files that hold them; the five paint
    // materials are registered there too.
    registerPopupMethods(c);
    registerPartVariants(c);
}

}  // namespace game
