// The start step: a freshly spawned moped reads the saved parts, tuning, control choices and
// records, binds itself to the ride's HUD and scene objects, and 0.2 s, 0.6 s and 1 s later
// checks the swingarm, finds its rider (and is released to ride) and sizes the energy reserve.
#include <string>

#include "engine/assets/fields.h"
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
    for (int i : path) {
        if (!o || i >= o->childCount()) return nullptr;
        o = o->child(i);
    }
    return o;
}

std::vector<engine::GameObject*> childrenNamed(engine::GameObject* parent,
                                               std::initializer_list<std::string_view> names) {
    std::vector<engine::GameObject*> out;
    if (!parent) return out;
    for (engine::GameObject* c : parent->children())
        for (std::string_view n : names)
            if (c->name() == n) out.push_back(c);
    return out;
}

}  // namespace

void BikeControl::start() {
    const int buildIndex = scene().buildIndex();
    const bool ride = buildIndex >= 1;
    const bool network = scenes::isNetworkRide(buildIndex);
    auto& p = prefs();

    effects.onkojarruvalo = 0;
    if (ride) {
        realistic = p.getInt(keys::realistic);
        drive.maxkaasuarvo3 = realistic == 0 ? 1.5f : 5.0f;
    }
    obj().sendMessage(messages::tarkastarengas);
    takarenkaanalkuarvo = bikeWheels.wheels.wheelBack->localPosition();
    if (ketjuparent) ketjunalkuarvo = ketjuparent->localPosition();

    turbopressure = p.getFloat(keys::numbered(keys::turbopaine, mopo));
    moottorinkoko = p.getInt(keys::numbered(keys::moottorinkoko, mopo));
    if (turbopressure > 2.5f) ++voihajota;
    if (moottorinkoko == 2) ++voihajota;

    if (buildIndex == scenes::garage && myRigidbody)
        myRigidbody->constraints = engine::RigidbodyConstraints::FreezePositionX |
                                   engine::RigidbodyConstraints::FreezePositionZ |
                                   engine::RigidbodyConstraints::FreezeRotationY |
                                   engine::RigidbodyConstraints::FreezeRotationZ;

    suttausvauhtia = p.getInt(keys::arvogrip);
    engine::AudioListener::volume = 1;
    // Another player's moped lost its controller at set-up already; one whose owner became
    // known only since goes now.
    if (network && !netride::ownedLocally(obj())) {
        destroy(this);
        return;
    }

    if (!p.hasKey(keys::pelasi)) p.setInt(keys::pelasi, 1);

    if (ride) {
        rpmmeter = lookUp(*this, "rpmmeter");
        dailyrecord = p.getFloat(keys::dailyrecord);
        fullVolume(lookUp(*this, names::sound1));
        obj().sendMessage(messages::tarkastaalkulevel);
        coinobject = lookUp(*this, keys::coins);
        levelcalculator = find(names::levelcalculator);
        manta = p.getInt(keys::numbered(keys::osa2juu, mopo));
        maxkekevaihe = p.getInt(keys::maxkekevaihe);
        maxkekespeed = p.getInt(keys::maxkekespeed);
        jarrut = p.getInt(keys::numbered(keys::osa3juu, mopo));
        if (auto loading = find(names::loading)) destroy(loading.get());
        if (auto cam = lookUp(*this, names::mainCamera))
            bikecamru = cam->getComponent<BikeCamera>();
        gearbox.automaatti = p.getInt(keys::gearss);
        isbuttonson = p.getInt(keys::isbuttonson);
        mycameraangle = p.getInt(keys::cameraSwitch);
        hyppyennatys = p.getFloat(keys::hyppyennatys);
        ajoi = p.getFloat(keys::ajoi) + 1;
        p.setFloat(keys::ajoi, ajoi);
        academy = p.getInt(keys::academy);
        // Looked up anew for each slot, as the colour window may be swapped between calls.
        const std::string_view slots[4] = {keys::kahvavarijoo, keys::tankovarijoo,
                                           keys::ratasvarijoo, keys::penkkivarijoo};
        for (int slot = 0; slot < 4; ++slot) {
            auto window = find(names::levermenuwindow);
            auto* colours = window ? window->getComponent<levermenuparent>() : nullptr;
            if (!colours) {
                engine::log("ride start: no levermenuparent on \"levermenuwindow\"");
                break;
            }
            const int num = p.getInt(keys::numbered(slots[slot], mopo));
            engine::guard(this, "small-part colour", [&] {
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

    gearbox.NeutralGear = false;
    gearbox.currentGear = 1;
    applyGearRow(1);
    time().timeScale = 1;

    if (network)
        rideBinding(true);
    else if (ride)
        rideBinding(false);

    if (!network && obj().tag() == names::enemy) setEnabled(false);

    if (ride) {
        if (coinobject)
            if (auto* t = coinobject->getComponent<engine::Text>()) t->text = std::to_string(coins);
        if (LeftFoot) alkupaikkaleftFoot = LeftFoot->localPosition();
        if (RightFoot) alkupaikkarightFoot = RightFoot->localPosition();
        if (leftarm) alkupaikkaleftarm = leftarm->localPosition();
        if (rightarm) alkupaikkarightarm = rightarm->localPosition();
    }
    sprocketVariant();
}

void BikeControl::rideBinding(bool network) {
    auto& p = prefs();
    auto bindEnergy = [&] {
        energyparent = lookUp(*this, "energyparent");
        if (!energyparent || energyparent->childCount() < 1) return;
        engine::GameObject* bar = energyparent->child(0);
        energyslider = bar;
        if (bar->childCount() > 1) enerkiamerkki = bar->child(1);
    };
    auto bindWheelieText = [&] {
        if (auto o = lookUp(*this, "current wheelie"))
            currentwheelie = o->getComponent<engine::Text>();
    };
    auto records = [&] {
        coins = p.getInt(keys::coins);
        myrecord = p.getFloat(keys::myrecord);
        myrecord2 = p.getFloat(keys::myrecord2);
        myrecord3 = p.getFloat(keys::myrecord3);
    };
    auto common = [&] {
        spawnplace = lookUp(*this, names::spawnplace);
        maa = p.getInt(keys::maa);
        // The same safe read as the set-up: a damaged number rides moped 0 with its keys.
        mopo = savedMopedNumber(p);
        shadow = p.getInt(keys::shadow2);
        laptime = lookUp(*this, "timeattacktext");
    };

    if (network) {
        ismultiplayer = 1;
        common();
        sound1 = lookUp(*this, names::sound1);
        cameraa = lookUp(*this, names::mainCamera);
        records();
        landing = p.getFloat(keys::landing);
        badlanding = p.getFloat(keys::badlanding);
        totalwheelies = 0;
        bindWheelieText();
        bindEnergy();
    } else {
        bindEnergy();
        bindWheelieText();
        sound1 = lookUp(*this, names::sound1);
        common();
        fastestspeed = p.getInt(keys::fastest);
        nosmaaralaskuri = lookUp(*this, "Fill Image");
        tachometer = lookUp(*this, "Tachometer");
        cameraa = lookUp(*this, names::mainCamera);
        tyretext = lookUp(*this, "tyretext");
        tyreslider = lookUp(*this, "tyreslider");
        records();
        mydailyrecord = p.getFloat(keys::dailyrecord);
        totalwheelies = 0;
    }
    bikespawn = lookUp(*this, names::bikespawn);
    sound5 = lookUp(*this, names::sound5);
    stunts.mytime = 0;
    obj().sendMessage(messages::findparts2);
    p.setInt(keys::playedthegame, 1);
    if (network) {
        wheelbackkii = bikeWheels.wheels.AxleBack;
    } else {
        wheelbackkii = find("WheelBack");
    }
    mymain1 = bikeSetting.MainBody;
    mymain2 = bikeSetting.MainBody2;
    if (network) {
        // The last direct child of that name, as a find would take it.
        wheelbackkipaikka = nullptr;
        for (engine::GameObject* c : obj().children())
            if (c->name() == names::wheelBackWheelCollider) wheelbackkipaikka = c;
    } else {
        wheelbackkipaikka = find(names::wheelBackWheelCollider);
    }
    laskearvoo();
    riderSearch(network);
    if (network) {
        trickmenu = lookUp(*this, "trickmenu");
        if (bikecamru) {
            bikecamru->target = &obj();
            bikecamru->BikerMan = bikeSetting.bikerMan;
            bikecamru->cameratarget = cameratarget;
            bikecamru->obj().sendMessage(messages::newtargetONLINE);
        }
        lataamunosatonline();
    } else {
        if (cameraa) cameraa->sendMessage(messages::findparts);
        odometer = p.getFloat(keys::odometer);
        odometer2 = p.getFloat(keys::numbered(keys::odometer, mopo));
        trickmenu = lookUp(*this, "trickmenu");
        lataamunosat();
    }
    if (bikecamru) {
        bikecamru->maxkekespeed = maxkekespeed;
        bikecamru->maxkekevaihe = maxkekevaihe;
    }
}

void BikeControl::riderSearch(bool network) {
    for (engine::GameObject* player : childrenNamed(bikeSetting.MainBody2.get(), {names::player})) {
        if (bikecamru && player->childCount() > 1) bikecamru->skinmesh = player->child(1);
        alkupaikka = player->localPosition();
        alkusuunta = player->localEulerAngles();
        std::vector<engine::GameObject*> level = childrenNamed(player, {"Root"});
        const std::initializer_list<std::string_view> chain[] = {
            {"Pelvis", " Pelvis"}, {"Spine", " Spine"}, {"Spine1", " Spine1"},
            {"Neck", " Neck"},     {"Head", " Head"},   {"helmet"}};
        for (const auto& names : chain) {
            std::vector<engine::GameObject*> next;
            for (engine::GameObject* o : level)
                for (engine::GameObject* c : childrenNamed(o, names)) next.push_back(c);
            level = std::move(next);
        }
        for (engine::GameObject* helmet : level) {
            if (bikecamru) {
                bikecamru->myhelmet = helmet;
                // Dressing and the helmet view are the camera's; by message, so a camera
                // without them leaves the rider as the model has it.
                bikecamru->obj().sendMessage(messages::teeonlinee);
            }
            if (network && cameraa && fpspaikka) {
                cameraa->setParent(fpspaikka.get(), false);
                cameraa->setLocalPosition({0, 0, 0});
                cameraa->setLocalEulerAngles({0, 0, 0});
            }
            if (helmet->childCount() > 1) {
                helmet->child(0)->setActive(false);
                helmet->child(1)->setActive(true);
            }
        }
    }
}

void BikeControl::sprocketVariant() {
    gearing = prefs().getInt(keys::numbered(keys::gearingarvo, mopo));
    const int shown = gearing == -1 ? 2 : gearing == 1 ? 1 : 0;
    for (const ObjRef& holder : {ratasparent, ketjuparent}) {
        // A holder or variant the model lacks ends the switching; the start step is done anyway.
        if (!holder || holder->childCount() < 3) return;
        for (int i = 0; i < 3; ++i) holder->child(i)->setActive(i == shown);
    }
}

engine::Sequence BikeControl::tarkastarengas() {
    co_await engine::waitSeconds(0.2f);
    takarenkaanalkuarvo = bikeWheels.wheels.wheelBack->localPosition();
    const int s = prefs().getInt(keys::numbered(keys::swingarm, mopo));
    if (s <= 0) co_return;
    const int level = s >= 2 ? 2 : 1;
    const float offset = s >= 2 ? 0.05f : 0.02f;
    engine::GameObject& back = need(find("WheelBack").get(), "no WheelBack");
    back.setLocalPosition(
        {takarenkaanalkuarvo.x, takarenkaanalkuarvo.y, takarenkaanalkuarvo.z - offset});
    if (auto chassis = find(names::chassisparent))
        if (auto* arm = chassis->getComponent<siirtopalat>()) arm->siirra(level);
}

engine::Sequence BikeControl::findparts2() {
    co_await engine::waitSeconds(0.6f);
    fullVolume(find("LowCrashSound"));
    ready = 1;
    // Whatever the rider rig holds, the moped is released at the end: a ready moped that is
    // still held in place could never move.
    engine::guard(this, "rider discovery", [&] {
        for (engine::GameObject* player :
             childrenNamed(bikeSetting.MainBody2.get(), {names::player})) {
            alkupaikka = player->localPosition();
            alkusuunta = player->localEulerAngles();
            playerr = player;
            stuntosa8 = childPath(player, {0, 0});
            stuntosa1 = childPath(player, {0, 0, 1});
            stuntosa3 = childPath(player, {0, 0, 0});
            stuntosa2 = childPath(player, {0, 0, 1, 0});
            stuntosa4 = childPath(player, {0, 0, 0, 0});
            stuntosa5 = childPath(player, {0, 0, 2, 0, 0, 1, 0});
            stuntosa6 = childPath(player, {0, 0, 2, 0, 0, 1, 0, 0});
            stuntosa7 = childPath(player, {0, 0, 2, 0, 0, 1, 0, 0, 0});
            stuntosa10kasi2 = childPath(player, {0, 0, 2, 0, 0, 2, 0, 0, 0});
            stuntosa11 = childPath(player, {0, 0, 2, 0, 0, 2, 0});
            stuntosa12 = childPath(player, {0, 0, 2, 0, 0, 2, 0, 0});
            const int n = prefs().hasKey(keys::outfit) ? prefs().getInt(keys::outfit) : 0;
            if (n >= 1 && n <= static_cast<int>(outfitit.size()) && player->childCount() > 1) {
                auto* r = player->child(1)->getComponent<engine::MeshRenderer>();
                if (r && r->materialCount() > 1) {
                    auto mats = r->materials();
                    mats[1]->texture = outfitit[static_cast<size_t>(n - 1)].ptr;
                }
            }
        }
        for (engine::GameObject* steerObj : childrenNamed(bikeSetting.MainBody2.get(), {"Steer"})) {
            for (engine::GameObject* h : childrenNamed(steerObj, {"lefthand"})) lefthandle = h;
            for (engine::GameObject* h : childrenNamed(steerObj, {"righthand"})) righthandle = h;
        }
    });
    alko = 1;
    if (myRigidbody) myRigidbody->constraints = engine::RigidbodyConstraints::None;
}

engine::Sequence BikeControl::tarkastaalkulevel() {
    co_await engine::waitSeconds(1.0f);
    if (levelcalculator) {
        levelcalculator->setActive(true);
    } else {
        engine::GameObject& parent =
            need(find(names::calculatorparent).get(), "no calculatorparent");
        levelcalculator = parent.child(0);
        levelcalculator->setActive(true);
    }
    auto& calc = need(levelcalculator->getComponent<game::levelcalculator>(),
                      "no levelcalculator component");
    maxenergyarvo = static_cast<float>(100 + 500 * calc.mylevel);
    mylevel = calc.mylevel;
    levelcalculator->setActive(false);
    if (energyslider)
        if (auto* s = energyslider->getComponent<engine::Slider>()) s->maxValue = maxenergyarvo;
}

void BikeControl::lataaeventit() {
    obj().sendMessage(messages::lataaromut);
}

engine::Sequence BikeControl::lataaromut() {
    co_await engine::waitSeconds(1.0f);
    engine::GameObject& canvas = need(find(names::canvas).get(), "no Canvas");
    engine::GameObject& moped = need(find(names::mopo).get(), "no mopo");
    engine::GameObject& trailer =
        need(instantiate("trailer2", canvas.position(), canvas.rotation()), "no trailer2");
    trailer.setPosition(moped.position() - moped.forward() * 3.0f);
    trailer.setLocalEulerAngles(moped.localEulerAngles());
    trailer.setName("trailer");
    auto& cam = need(find(names::mainCamera)->getComponent<BikeCamera>(), "no BikeCamera");
    cam.Switch = 0;
    cam.distance = 5;
    cam.height = 2;
}

void BikeControl::joinas() {
    engine::log("lahetti joinas");
}

}  // namespace game
