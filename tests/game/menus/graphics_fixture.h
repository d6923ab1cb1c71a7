#pragma once
// A scene with what the graphics level works on: the camera, the two suns and the three small
// lights, fog, "Canvas" (turned, so a made track shows whose rotation it took), a mood light,
// the moped's detail holders and brake light, the network rides' extra scenery, and the level
// drop-down carrying the graphics component. Build indices: 0 garage, 1 main ride, 2 another
// ride, 3 a network ride. Track templates are defined per test; each holds a child named after
// its template, so a made track tells which template it came from.
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/device_info.h"
#include "engine/math/quat.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Dropdown.h"
#include "game/menus/dropdownii.h"
#include "game/menus/shadowsettings.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace graphics_test {

inline const engine::Quat kCanvasRotation = engine::Quat::euler(0, 90, 0);
inline const engine::Color kSunColour{1, 0.8f, 0.6f, 1};

class GraphicsScene {
  public:
    GraphicsScene() : engine(game_test::assetConfig({}, GAME_TEST_DATA "/game/menus")) {
        engine::logtail::setQuiet(true);
        engine::logtail::clear();
    }
    ~GraphicsScene() { engine::logtail::setQuiet(false); }

    void defineTrack(const std::string& name) {
        engine::GameObject& root = engine.templates().define(name);
        engine.templates().store().create(name, &root);
    }
    // Every map id the tests ride has both tracks unless a test drops one.
    void defineTracks(int mapId) {
        defineTrack("rata" + std::to_string(mapId));
        defineTrack("ratahd" + std::to_string(mapId));
    }

    // Loads the scene with the stored level (none: the device's first start), builds it, and
    // runs the frame in which the graphics component starts.
    void open(int buildIndex, std::optional<int> level, int maa = 1, int memory = 4096) {
        engine.system<engine::DeviceInfo>().setSystemMemorySize(memory);
        if (level) {
            prefs().setInt("graffat", 1);
            prefs().setInt("shadow2", *level);
        }
        prefs().setInt("maa", maa);
        engine.loadSceneNow(buildIndex);
        build();
        engine.runFrames(1);
    }

    void seconds(float s) { engine.runSeconds(s); }
    engine::Prefs& prefs() { return engine.prefs(); }
    engine::Scene& scene() { return engine.scene(); }
    engine::GameObject* find(const std::string& name) { return scene().find(name).get(); }
    engine::Light& light(const std::string& name) {
        return *find(name)->getComponent<engine::Light>();
    }
    engine::Camera& camera() { return *find("Main Camera")->getComponent<engine::Camera>(); }
    bool fog() { return engine::RenderSettings::of(scene()).fog; }
    engine::Dropdown& dropdown() {
        return *find("graphicsdropdown")->getComponent<engine::Dropdown>();
    }
    game::shadowsettings& settings() {
        return *find("graphicsdropdown")->getComponent<game::shadowsettings>();
    }
    // The live objects of that name (destroyed ones leave at the end of their frame).
    int count(const std::string& name) {
        int n = 0;
        for (engine::GameObject* o : scene().objects())
            if (o->name() == name && !o->destroyed()) ++n;
        return n;
    }

    engine::Engine engine;
    engine::GameObject* brakeLight = nullptr;
    engine::GameObject* moodLight = nullptr;
    engine::GameObject* exhaust = nullptr;  // child 0 of the "putkiparent" holder
    engine::GameObject* disc = nullptr;     // child 0 of the "jarrulevy" holder
    engine::GameObject* extraScenery = nullptr;

  private:
    engine::Light& addLight(const std::string& name, engine::LightType type, bool on = true) {
        auto& l = *scene().create(name)->addComponent<engine::Light>();
        l.type = type;
        l.setEnabled(on);
        return l;
    }
    engine::GameObject* holder(const std::string& tag) {
        auto* h = scene().create(tag);
        h->setTag(tag);
        return scene().create("piece", h);
    }

    void build() {
        engine::Scene& s = scene();
        engine::RenderSettings::of(s).fog = true;
        auto* cam = s.create("Main Camera");
        cam->addComponent<engine::Camera>()->farClipPlane = 1000;

        auto& sun = addLight("Directional Light", engine::LightType::Directional);
        sun.shadows = engine::LightShadows::Soft;
        sun.color = kSunColour;
        addLight("Directional Light(1)", engine::LightType::Directional, false);
        addLight("takavaloa", engine::LightType::Point);
        addLight("Point Light", engine::LightType::Point);
        addLight("Spot Light", engine::LightType::Spot);
        s.create("Canvas")->setRotation(kCanvasRotation);

        moodLight = s.create("moodlight");
        moodLight->setTag("tunnelmavalo");
        moodLight->addComponent<engine::Light>()->setEnabled(false);
        exhaust = holder("putkiparent");
        disc = holder("jarrulevy");
        holder("jarrucaliber");

        // The followed moped, never activated: only its links are read.
        auto* mopo = s.create("mopo", nullptr, false);
        auto* control = mopo->addComponent<game::BikeControl>();
        brakeLight = s.create("jarruvalo", mopo);
        control->effects.jarruvalo = brakeLight->addComponent<engine::Light>();
        auto* follow = cam->addComponent<game::BikeCamera>();
        follow->setEnabled(false);
        follow->target = mopo;

        auto* extras = s.create("lisajutut");
        extraScenery = s.create("scenery", extras);

        auto* ui = s.create("graphicsdropdown");
        ui->addComponent<engine::Dropdown>()->options = {"Low", "Medium", "High", "Ultra"};
        ui->addComponent<game::shadowsettings>();
        ui->addComponent<game::dropdownii>();
    }
};

}  // namespace graphics_test
