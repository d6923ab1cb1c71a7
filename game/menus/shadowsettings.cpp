/*
 * Applies the stored graphics level to the running scene. start, a drop-down pick and change all
 * end by sending findparts to the object, which waits, reads the level back from the prefs and
 * runs applyScene, then waits again and runs applyDetails. The prefs are the hand-over point, so a
 * level must be stored before the message goes out. applyDetails is skipped in the garage.
 */
#include "game/menus/shadowsettings.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/device_info.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Dropdown.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/common/track.h"
#include "game/menus/graphics_names.h"
#include "game/menus/menu_click.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// Steps a scene may lack (a second sun, the small lights, a moped to follow): a missing
// object ends just that step and the level goes on being applied.
template <class F>
void quietly(F&& step) {
    // Swallows MissingObject alone; other exceptions pass through. What the step did before the
    // throw stays done.
    try {
        step();
    } catch (const engine::MissingObject&) {
    }
}

engine::Light& lightOn(const engine::Component& from, std::string_view name) {
    return engine::need(from.find(name)->getComponent<engine::Light>(), "no light");
}

}  // namespace

void shadowsettings::start() {
    // Here the graffat key only marks that a first level was chosen, so later starts keep the
    // stored one. With 2200 MB the first level is 1, with 2201 MB it is 3.
    if (!prefs().hasKey(graphics::graffat)) {
        const int memory = engine().system<engine::DeviceInfo>().systemMemorySize();
        prefs().setInt(graphics::graffat, 1);
        prefs().setInt(keys::shadow2, memory <= kSmallDeviceMemory ? 1 : 3);
    }
    shadowison = prefs().getInt(keys::shadow2);
    if (auto* dropdown = getComponent<engine::Dropdown>()) dropdown->setValue(shadowison);
    obj().sendMessage(messages::findparts);
}

void shadowsettings::vaihdagraffat(int valuees) {
    shadowison = valuees;
    storeAndApply();
    menuClick(*this);
}

void shadowsettings::change() {
    // Runs 0, 1, 2, 3, 0; a value outside that range also goes to 0.
    shadowison = shadowison >= 0 && shadowison <= 2 ? shadowison + 1 : 0;
    storeAndApply();
}

void shadowsettings::storeAndApply() {
    prefs().setInt(keys::shadow2, shadowison);
    obj().sendMessage(messages::findparts);
}

engine::Sequence shadowsettings::findparts() {
    co_await engine::waitSeconds(0.3f);
    // Read after the wait, so of several quick picks the last one stored is applied.
    shadowison = prefs().getInt(keys::shadow2);
    applyScene(graphics::appliedLevel(shadowison));
    co_await engine::waitSeconds(3.0f);
    if (scene().buildIndex() == scenes::garage) co_return;
    // The level may have changed meanwhile: the details follow the newest one.
    applyDetails(graphics::appliedLevel(shadowison));
}

void shadowsettings::applyScene(int level) {
    auto farClip = [&] {
        engine::need(find(names::mainCamera)->getComponent<engine::Camera>(), "no camera")
            .farClipPlane = graphics::farClip[level];
    };
    auto sunShadowsOff = [&] {
        lightOn(*this, graphics::sun).shadows = engine::LightShadows::None;
    };
    auto secondSunOffSunWhite = [&] {
        // The second sun comes first: where it is missing, the step ends here and the main sun
        // keeps its colour.
        lightOn(*this, graphics::sun2).setEnabled(false);
        lightOn(*this, graphics::sun).color = engine::Color::white();
    };
    // Edges are smoothed from level 1 up.
    engine::RenderSettings::of(scene()).antiAliasing = level >= 1;
    // Levels 2 and 3 return early and leave fog, sun shadows and sun colour as they stand.
    if (level >= 2) {
        quietly([&] { lightOn(*this, graphics::sun2).setEnabled(true); });
        farClip();
        applyTrack(level);
        return;
    }
    engine::RenderSettings::of(scene()).fog = false;
    applyTrack(level);
    quietly(sunShadowsOff);
    quietly(secondSunOffSunWhite);
    farClip();
    if (level == 0) {
        // One step for all three lights: a missing one ends it, and the names after it are left as
        // they are.
        quietly([&] {
            for (auto name : {graphics::takavaloa, graphics::pointLight, graphics::spotLight})
                lightOn(*this, name).setEnabled(false);
        });
    }
}

// The main ride holds no track of its own: it rides the low-detail one at level 0 and the
// detailed one above, swapped in place when the level crosses; network rides show or hide
// their extra scenery instead.
void shadowsettings::applyTrack(int level) {
    const bool detailed = level >= 1;
    // In the main ride, going from level 0 to 1 destroys rata and builds ratahd; going on from 1
    // to 2 finds ratahd in place and builds nothing.
    if (auto other = find(detailed ? graphics::rata : graphics::ratahd)) destroy(other.get());
    const int index = scene().buildIndex();
    if (index == scenes::mainRide) {
        const std::string_view name = detailed ? graphics::ratahd : graphics::rata;
        if (find(name)) return;
        const engine::Quat rotation = find(names::canvas)->rotation();
        engine::GameObject* track = makeTrack(scene(), prefs().getInt(keys::maa), detailed,
                                              engine::Vec3{0, 0, 0}, rotation);
        // The next call finds the track by this name, whether to keep it or to destroy it.
        track->setName(std::string(name));
    } else if (scenes::isNetworkRide(index)) {
        find(graphics::lisajutut)->child(0)->setActive(level >= 2);
    }
}

void shadowsettings::applyDetails(int level) {
    // Tunnel lights are on at level 3 alone, the brake light from 2 up and the tagged pieces from
    // 1 up.
    for (engine::GameObject* o : scene().findAllWithTag(graphics::tunnelmavalo))
        for (engine::Light* light : o->getComponents<engine::Light>())
            light->setEnabled(level == 3);
    quietly([&] {
        auto& camera =
            engine::need(find(names::mainCamera)->getComponent<BikeCamera>(), "no ride camera");
        auto& moped = engine::need(camera.target->getComponent<BikeControl>(), "no moped");
        moped.effects.jarruvalo->obj().setActive(level >= 2);
    });
    switchTagged(graphics::putkiparent, level != 0);
    switchTagged(graphics::jarrulevy, level != 0);
    switchTagged(graphics::jarrucaliber, level != 0);
}

// Switches child 0 of each tagged object, not the object itself, so every one needs that child.
void shadowsettings::switchTagged(std::string_view tag, bool on) {
    respawns.clear();
    for (engine::GameObject* o : scene().findAllWithTag(tag)) respawns.emplace_back(o);
    for (auto& holder : respawns) holder->child(0)->setActive(on);
}

REGISTER_COMPONENT(shadowsettings) {
    REGISTER_FIELD(shadowison);
    c.method("vaihdagraffat", &shadowsettings::vaihdagraffat);
    c.method("change", &shadowsettings::change);
    c.method("findparts", &shadowsettings::findparts);
}

}  // namespace game
