/*
 * Brings a moped from a loaded scene to a rideable state: saved choices, HUD bindings, camera,
 * rider rig and energy reserve. start() comes first and calls most of the helpers; swingarm,
 * riderRig and energyReserve are separate later steps that use what it found. Results are written
 * into the moped controller, and the helpers read them back from there, so their order matters.
 * Missing HUD objects are logged or skipped, while a few objects are demanded and stop their step
 * when absent.
 */
#include "game/riding/BikeStartup.h"

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/moped.h"
#include "game/common/names.h"
#include "game/common/ride_keys.h"
#include "game/garage/levermenuparent.h"
#include "game/modes/levelcalculator.h"
#include "game/online/network/netride.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "game/riding/siirtopalat.h"

namespace game {

namespace {

// A ride scene without one of its HUD or scene objects still rides: the binding stays empty
// and says so once.
ObjRef lookUp(const engine::Component& c, std::string_view name) {
    // The reference is returned even when empty, so callers test it before use.
    ObjRef o = c.find(name);
    if (!o) engine::log("ride start: no \"", name, "\" in the scene");
    return o;
}

void fullVolume(const ObjRef& o) {
    if (!o) return;
    if (auto* s = o->getComponent<engine::AudioSource>()) s->volume = 1;
}

// Child by index path, level by level; null when the rig lacks a level.
engine::GameObject* childPath(engine::GameObject* o, std::initializer_list<int> path) {
    // The path {0, 0, 1} takes the first child, its first child, then the second child of that
    // one. Indices must not be negative, as just the upper end is checked.
    for (int i : path) {
        if (!o || i >= o->childCount()) return nullptr;
        o = o->child(i);
    }
    return o;
}

std::vector<engine::GameObject*> childrenNamed(engine::GameObject* parent,
                                               std::initializer_list<std::string_view> names) {
    // Looks at direct children, not deeper, and keeps their order. A null parent gives an empty
    // list, so callers can loop without a test.
    std::vector<engine::GameObject*> out;
    if (!parent) return out;
    for (engine::GameObject* c : parent->children())
        for (std::string_view n : names)
            if (c->name() == n) out.push_back(c);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- the start step

void BikeStartup::start(BikeControl& b) {
    const int buildIndex = b.scene().buildIndex();
    const bool ride = buildIndex >= 1;
    const bool network = scenes::isNetworkRide(buildIndex);
    auto& p = b.prefs();

    // Comes before the parts are loaded in cameraAndParts; clearing the flag after that would put
    // out the light of a fitted rear.
    b.effects.noBrakeLight();
    if (ride) {
        b.realistic = p.getInt(keys::realistic);
        b.drive.rampCapFor(b.realistic);
    }
    b.obj().sendMessage(messages::tarkastarengas);
    // The rest position of the rear wheel, which swingarm() reads again before it shifts the
    // wheel.
    b.takarenkaanalkuarvo = b.bikeWheels.wheels.wheelBack->localPosition();
    if (b.ketjuparent) b.ketjunalkuarvo = b.ketjuparent->localPosition();
    // Builds its keys from b.mopo, so the moped number must be set before start() runs;
    // placeAndMap reads it again only later.
    engineStress(b);

    // In the garage the moped can still move up and down and pitch about its x axis, but cannot
    // slide away, turn or roll.
    if (buildIndex == scenes::garage && b.myRigidbody)
        b.myRigidbody->constraints = engine::RigidbodyConstraints::FreezePositionX |
                                     engine::RigidbodyConstraints::FreezePositionZ |
                                     engine::RigidbodyConstraints::FreezeRotationY |
                                     engine::RigidbodyConstraints::FreezeRotationZ;

    b.suttausvauhtia = p.getInt(keys::arvogrip);
    engine::AudioListener::volume = 1;
    // Another player's moped lost its controller at set-up already; one whose owner became
    // known only since goes now.
    if (network && !netride::ownedLocally(b.obj())) {
        // Removes the controller and not its object. The return matters as much: the rest of the
        // step would bind this player's HUD, camera and saved records to another rider's moped.
        b.destroy(&b);
        return;
    }

    if (!p.hasKey(keys::pelasi)) p.setInt(keys::pelasi, 1);

    if (ride) {
        // Comes first in the ride block because the later binding uses the camera component and
        // the coin display found here.
        hudObjects(b);
        rideChoices(b);
        b.obj().sendMessage(messages::tarkastaalkulevel);
        leverColours(b);
    }

    // The mode stored by rideChoices survives this, since inFirst sets the gear, the neutral flag
    // and the values of row 1 and nothing else.
    b.gearbox.inFirst(b);
    // A time scale left from a pause or slow motion would otherwise carry on into the ride.
    b.time().timeScale = 1;

    if (ride || network) rideBinding(b, network);

    // The controller is switched off but the step goes on, so an enemy moped still gets its limb
    // positions and sprocket.
    if (!network && b.obj().tag() == names::enemy) b.setEnabled(false);

    // After rideBinding, because the coin text needs the count that records() reads there.
    if (ride) limbStarts(b);
    sprocketVariant(b);
}

void BikeStartup::engineStress(BikeControl& b) {
    auto& p = b.prefs();
    b.turbopressure = p.getFloat(keys::numbered(keys::turbopaine, b.mopo));
    b.moottorinkoko = p.getInt(keys::numbered(keys::moottorinkoko, b.mopo));
    // Adds to the count already there: a pressure of 2.6 with engine size 2 raises it by 2, while
    // exactly 2.5 does not count.
    if (b.turbopressure > 2.5f) ++b.voihajota;
    if (b.moottorinkoko == 2) ++b.voihajota;
}

void BikeStartup::hudObjects(BikeControl& b) {
    b.rpmmeter = lookUp(b, "rpmmeter");
    fullVolume(lookUp(b, names::sound1));
    b.coinobject = lookUp(b, keys::coins);
    // Found without a log line, because energyReserve has another way to reach it when it is
    // empty.
    b.levelcalculator = b.find(names::levelcalculator);
    if (auto loading = b.find(names::loading)) b.destroy(loading.get());
    // An empty result leaves bikecamru as it was, and later steps test it before use.
    if (auto cam = lookUp(b, names::mainCamera)) b.bikecamru = cam->getComponent<BikeCamera>();
}

void BikeStartup::rideChoices(BikeControl& b) {
    auto& p = b.prefs();
    b.dailyrecord = p.getFloat(keys::dailyrecord);
    b.manta = p.getInt(keys::numbered(keys::osa2juu, b.mopo));
    b.maxkekevaihe = p.getInt(keys::maxkekevaihe);
    b.maxkekespeed = p.getInt(keys::maxkekespeed);
    b.jarrut = p.getInt(keys::numbered(keys::osa3juu, b.mopo));
    // Only the number is stored; power, limits and automaticGear do not change until one of the
    // gearbox's mode calls runs.
    b.gearbox.chooseMode(p.getInt(keys::gearss));
    b.isbuttonson = p.getInt(keys::isbuttonson);
    b.mycameraangle = p.getInt(keys::cameraSwitch);
    b.hyppyennatys = p.getFloat(keys::hyppyennatys);
    // Counts ride starts: a saved 4 becomes 5 and is written back at once, so a ride that is
    // broken off still counts.
    b.ajoi = p.getFloat(keys::ajoi) + 1;
    p.setFloat(keys::ajoi, b.ajoi);
    b.academy = p.getInt(keys::academy);
}

void BikeStartup::leverColours(BikeControl& b) {
    // Looked up anew for each slot, as the colour window may be swapped between calls.
    const std::string_view slots[4] = {keys::kahvavarijoo, keys::tankovarijoo, keys::ratasvarijoo,
                                       keys::penkkivarijoo};
    // The slot number picks both the key and the installer, so the order of `slots` must match the
    // cases below.
    for (int slot = 0; slot < 4; ++slot) {
        auto window = b.find(names::levermenuwindow);
        auto* colours = window ? window->getComponent<levermenuparent>() : nullptr;
        if (!colours) {
            engine::log("ride start: no levermenuparent on \"levermenuwindow\"");
            // Without the window the remaining slots are skipped too, which also keeps the log to
            // one line.
            break;
        }
        const int num = b.prefs().getInt(keys::numbered(slots[slot], b.mopo));
        // Guarded slot by slot, so a failure in one colour does not keep the others from being
        // fitted.
        engine::guard(&b, "small-part colour", [&] {
            switch (slot) {
                case 0:
                    colours->asennaosatyyppi0(num);
                    break;
                case 1:
                    colours->asennaosatyyppi1(num);
                    break;
                case 2:
                    colours->asennaosatyyppi2(num);
                    break;
                default:
                    colours->asennaosatyyppi3(num);
            }
        });
    }
}

void BikeStartup::limbStarts(BikeControl& b) {
    if (b.coinobject)
        if (auto* t = b.coinobject->getComponent<engine::Text>()) t->text = std::to_string(b.coins);
    // The limbs' rest positions, taken before the ride moves them; a limb the model lacks is
    // passed over.
    if (b.LeftFoot) b.alkupaikkaleftFoot = b.LeftFoot->localPosition();
    if (b.RightFoot) b.alkupaikkarightFoot = b.RightFoot->localPosition();
    if (b.leftarm) b.alkupaikkaleftarm = b.leftarm->localPosition();
    if (b.rightarm) b.alkupaikkarightarm = b.rightarm->localPosition();
}

void BikeStartup::sprocketVariant(BikeControl& b) {
    b.gearing = b.prefs().getInt(keys::numbered(keys::gearingarvo, b.mopo));
    // Child 2 is shown for -1, child 1 for 1, and child 0 for 0 or another number.
    const int shown = b.gearing == -1 ? 2 : b.gearing == 1 ? 1 : 0;
    // The sprocket holder comes first, so a model without it keeps its chain as it is too.
    for (const ObjRef& holder : {b.ratasparent, b.ketjuparent}) {
        // A holder or variant the model lacks ends the switching; the start step is done anyway.
        if (!holder || holder->childCount() < 3) return;
        // One of the first three children ends up active; further children are left alone.
        for (int i = 0; i < 3; ++i) holder->child(i)->setActive(i == shown);
    }
}

// ---------------------------------------------------------------- the ride binding

void BikeStartup::rideBinding(BikeControl& b, bool network) {
    // Both branches bind the energy bar, wheelie text, map and records. A network ride adds the
    // landing records, other rides the top speed, tachometer, nitro and tyre displays. What
    // follows the branches is shared and relies on the camera and moped number they set.
    auto& p = b.prefs();
    if (network) {
        b.ismultiplayer = 1;
        placeAndMap(b);
        b.sound1 = lookUp(b, names::sound1);
        b.cameraa = lookUp(b, names::mainCamera);
        records(b);
        b.landing = p.getFloat(keys::landing);
        b.badlanding = p.getFloat(keys::badlanding);
        b.totalwheelies = 0;
        wheelieText(b);
        energyBar(b);
    } else {
        energyBar(b);
        wheelieText(b);
        b.sound1 = lookUp(b, names::sound1);
        placeAndMap(b);
        b.fastestspeed = p.getInt(keys::fastest);
        b.nosmaaralaskuri = lookUp(b, "Fill Image");
        b.tachometer = lookUp(b, "Tachometer");
        b.cameraa = lookUp(b, names::mainCamera);
        b.tyretext = lookUp(b, "tyretext");
        b.tyreslider = lookUp(b, "tyreslider");
        records(b);
        b.mydailyrecord = p.getFloat(keys::dailyrecord);
        b.totalwheelies = 0;
    }
    b.bikespawn = lookUp(b, names::bikespawn);
    b.sound5 = lookUp(b, names::sound5);
    b.stunts.forfeitWheelie();
    b.obj().sendMessage(messages::findparts2);
    p.setInt(keys::playedthegame, 1);
    wheelAndBody(b, network);
    b.laskearvoo();
    // Gives the camera the rider's mesh and helmet before cameraAndParts hands it the target and
    // tells it so.
    riderSearch(b, network);
    cameraAndParts(b, network);
}

void BikeStartup::energyBar(BikeControl& b) {
    b.energyparent = lookUp(b, "energyparent");
    // The bar is the first child of energyparent, and the mark is the second child of the bar. If
    // the bar is missing, energyslider stays as it was and energyReserve skips it.
    if (!b.energyparent || b.energyparent->childCount() < 1) return;
    engine::GameObject* bar = b.energyparent->child(0);
    b.energyslider = bar;
    if (bar->childCount() > 1) b.enerkiamerkki = bar->child(1);
}

void BikeStartup::wheelieText(BikeControl& b) {
    if (auto o = lookUp(b, "current wheelie")) b.currentwheelie = o->getComponent<engine::Text>();
}

void BikeStartup::records(BikeControl& b) {
    auto& p = b.prefs();
    b.coins = p.getInt(keys::coins);
    b.myrecord = p.getFloat(keys::myrecord);
    b.myrecord2 = p.getFloat(keys::myrecord2);
    b.myrecord3 = p.getFloat(keys::myrecord3);
}

void BikeStartup::placeAndMap(BikeControl& b) {
    auto& p = b.prefs();
    b.spawnplace = lookUp(b, names::spawnplace);
    b.maa = p.getInt(keys::maa);
    // The same safe read as the set-up: a damaged number rides moped 0 with its keys.
    b.mopo = savedMopedNumber(p);
    b.shadow = p.getInt(keys::shadow2);
    b.laptime = lookUp(b, "timeattacktext");
}

void BikeStartup::wheelAndBody(BikeControl& b, bool network) {
    // A network ride can hold several mopeds with the same part names, so the wheel comes from
    // this moped's own model; a search by name could return another rider's.
    b.wheelbackkii = network ? b.bikeWheels.wheels.AxleBack : b.find("WheelBack");
    b.mymain1 = b.bikeSetting.MainBody;
    b.mymain2 = b.bikeSetting.MainBody2;
    if (network) {
        // The last direct child of that name, as a find would take it.
        b.wheelbackkipaikka = nullptr;
        for (engine::GameObject* c : b.obj().children())
            if (c->name() == names::wheelBackWheelCollider) b.wheelbackkipaikka = c;
    } else {
        b.wheelbackkipaikka = b.find(names::wheelBackWheelCollider);
    }
}

void BikeStartup::cameraAndParts(BikeControl& b, bool network) {
    if (network) {
        b.trickmenu = lookUp(b, "trickmenu");
        if (b.bikecamru) {
            b.bikecamru->target = &b.obj();
            b.bikecamru->BikerMan = b.bikeSetting.bikerMan;
            b.bikecamru->cameratarget = b.cameratarget;
            // Sent after the three fields above, so whoever receives it finds the new target in
            // place.
            b.bikecamru->obj().sendMessage(messages::newtargetONLINE);
        }
        b.lataamunosatonline();
    } else {
        auto& p = b.prefs();
        if (b.cameraa) b.cameraa->sendMessage(messages::findparts);
        b.odometer = p.getFloat(keys::odometer);
        // The second reading belongs to this moped, by its number; the first is shared by all of
        // them.
        b.odometer2 = p.getFloat(keys::numbered(keys::odometer, b.mopo));
        b.trickmenu = lookUp(b, "trickmenu");
        b.lataamunosat();
    }
    // Both kinds of ride pass on the limits that rideChoices read, so that step must have run
    // before.
    if (b.bikecamru) {
        b.bikecamru->maxkekespeed = b.maxkekespeed;
        b.bikecamru->maxkekevaihe = b.maxkekevaihe;
    }
}

void BikeStartup::riderSearch(BikeControl& b, bool network) {
    for (engine::GameObject* player :
         childrenNamed(b.bikeSetting.MainBody2.get(), {names::player})) {
        if (b.bikecamru && player->childCount() > 1) b.bikecamru->skinmesh = player->child(1);
        b.chassis.seatRider(*player);
        std::vector<engine::GameObject*> level = childrenNamed(player, {"Root"});
        // One row for each level below Root. Where two names stand in a row, a bone may be spelled
        // with or without a leading space.
        const std::initializer_list<std::string_view> chain[] = {
            {"Pelvis", " Pelvis"}, {"Spine", " Spine"}, {"Spine1", " Spine1"},
            {"Neck", " Neck"},     {"Head", " Head"},   {"helmet"}};
        for (const auto& names : chain) {
            // Each round replaces `level` with the matching children of all its objects, so two
            // bones of the same name are both followed. A missing link empties the list, and the
            // helmet loop then does nothing.
            std::vector<engine::GameObject*> next;
            for (engine::GameObject* o : level)
                for (engine::GameObject* c : childrenNamed(o, names)) next.push_back(c);
            level = std::move(next);
        }
        for (engine::GameObject* helmet : level) {
            if (b.bikecamru) {
                b.bikecamru->myhelmet = helmet;
                // Dressing and the helmet view are the camera's; by message, so a camera
                // without them leaves the rider as the model has it.
                b.bikecamru->obj().sendMessage(messages::teeonlinee);
            }
            if (network && b.cameraa && b.fpspaikka) {
                // Parented without keeping its world position, then zeroed, so the camera sits
                // exactly at fpspaikka and moves with it.
                b.cameraa->setParent(b.fpspaikka.get(), false);
                b.cameraa->setLocalPosition({0, 0, 0});
                b.cameraa->setLocalEulerAngles({0, 0, 0});
            }
            // The helmet has two alternative models; both must exist before the first is hidden,
            // or the rider could be left without one.
            if (helmet->childCount() > 1) {
                helmet->child(0)->setActive(false);
                helmet->child(1)->setActive(true);
            }
        }
    }
}

// ---------------------------------------------------------------- later in the start-up

void BikeStartup::swingarm(BikeControl& b) {
    // Keeps the position from before the shift, so the offset below is measured from the
    // unmodified wheel.
    b.takarenkaanalkuarvo = b.bikeWheels.wheels.wheelBack->localPosition();
    const int s = b.prefs().getInt(keys::numbered(keys::swingarm, b.mopo));
    if (s <= 0) return;
    // A saved 1 moves the wheel back by 0.02 with arm level 1; 2 or more moves it by 0.05 with
    // level 2. Zero or less leaves the stock arm.
    const int level = s >= 2 ? 2 : 1;
    const float offset = s >= 2 ? 0.05f : 0.02f;
    // A missing WheelBack ends the step here, before the wheel or the arm has moved.
    engine::GameObject& back = engine::need(b.find("WheelBack").get(), "no WheelBack");
    const engine::Vec3 start = b.takarenkaanalkuarvo;
    back.setLocalPosition({start.x, start.y, start.z - offset});
    if (auto chassis = b.find(names::chassisparent))
        if (auto* arm = chassis->getComponent<siirtopalat>()) arm->siirra(level);
}

void BikeStartup::riderRig(BikeControl& b) {
    fullVolume(b.find("LowCrashSound"));
    b.ready = 1;
    // Whatever the rider rig holds, the moped is released at the end: a ready moped that is
    // still held in place could never move.
    engine::guard(&b, "rider discovery", [&] {
        for (engine::GameObject* player :
             childrenNamed(b.bikeSetting.MainBody2.get(), {names::player})) {
            b.chassis.seatRider(*player);
            b.playerr = player;
            // The paths depend on the child order of the rider model, so reordering its bones
            // changes which ones these references hold. A missing level gives null for the paths
            // that pass through it.
            b.stuntosa8 = childPath(player, {0, 0});
            b.stuntosa1 = childPath(player, {0, 0, 1});
            b.stuntosa3 = childPath(player, {0, 0, 0});
            b.stuntosa2 = childPath(player, {0, 0, 1, 0});
            b.stuntosa4 = childPath(player, {0, 0, 0, 0});
            // These three go down one branch, ending in 1, 0, and the three after them take the
            // same depths in the neighbouring branch, 2, 0.
            b.stuntosa5 = childPath(player, {0, 0, 2, 0, 0, 1, 0});
            b.stuntosa6 = childPath(player, {0, 0, 2, 0, 0, 1, 0, 0});
            b.stuntosa7 = childPath(player, {0, 0, 2, 0, 0, 1, 0, 0, 0});
            b.stuntosa10kasi2 = childPath(player, {0, 0, 2, 0, 0, 2, 0, 0, 0});
            b.stuntosa11 = childPath(player, {0, 0, 2, 0, 0, 2, 0});
            b.stuntosa12 = childPath(player, {0, 0, 2, 0, 0, 2, 0, 0});
            auto& p = b.prefs();
            const int n = p.hasKey(keys::outfit) ? p.getInt(keys::outfit) : 0;
            // Outfits are numbered from 1: outfit 1 takes outfitit[0]. Zero, or a number beyond
            // the list, keeps the model's own texture.
            if (n >= 1 && n <= static_cast<int>(b.outfitit.size()) && player->childCount() > 1) {
                auto* r = player->child(1)->getComponent<engine::MeshRenderer>();
                if (r && r->materialCount() > 1) {
                    auto mats = r->materials();
                    // The outfit goes on the second material, which is why more than one is
                    // required above.
                    mats[1]->texture = b.outfitit[static_cast<size_t>(n - 1)].ptr;
                }
            }
        }
        // A later match replaces an earlier one, and without a Steer child the handles stay as
        // they were.
        for (engine::GameObject* steerObj :
             childrenNamed(b.bikeSetting.MainBody2.get(), {"Steer"})) {
            for (engine::GameObject* h : childrenNamed(steerObj, {"lefthand"})) b.lefthandle = h;
            for (engine::GameObject* h : childrenNamed(steerObj, {"righthand"})) b.righthandle = h;
        }
    });
    b.alko = 1;
    // Lifts all constraints at once, including the garage set from start() if that is in force.
    if (b.myRigidbody) b.myRigidbody->constraints = engine::RigidbodyConstraints::None;
}

void BikeStartup::energyReserve(BikeControl& b) {
    // Run this after start(), which looks up the calculator and the energy bar. The calculator is
    // switched on to be read and off again at the end.
    if (b.levelcalculator) {
        b.levelcalculator->setActive(true);
    } else {
        engine::GameObject& parent =
            engine::need(b.find(names::calculatorparent).get(), "no calculatorparent");
        // The fallback takes the first child of calculatorparent, so the calculator has to stay
        // first there.
        b.levelcalculator = parent.child(0);
        b.levelcalculator->setActive(true);
    }
    auto& calc = engine::need(b.levelcalculator->getComponent<game::levelcalculator>(),
                              "no levelcalculator component");
    // The reserve is 100 plus 500 for each level: level 0 gives 100, level 3 gives 1600.
    b.balance.sizeReserve(static_cast<float>(100 + 500 * calc.mylevel));
    b.mylevel = calc.mylevel;
    b.levelcalculator->setActive(false);
    // Follows sizeReserve so that the slider's range is taken from the reserve just sized.
    if (b.energyslider)
        if (auto* s = b.energyslider->getComponent<engine::Slider>())
            s->maxValue = b.balance.maxenergyarvo;
}

}  // namespace game
