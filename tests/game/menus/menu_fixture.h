#pragma once
// The garage with a menu dispatcher of any code, and the ride scenes' way back.
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/Button.h"
#include "game/menus/showoptions2.h"
#include "game/ridestart/bikespawn.h"
#include "tests/game/garage/garage_fixture.h"

namespace menu_test {

class Menus : public garage_test::Garage {
  public:
    // The garage of a returning player, its first frame run.
    void openGarage() {
        prefs().setInt("newplayergarages", 1);
        engine.system<engine::AudioDevice>().setMode(engine::AudioMode::Recording);
        open();
        engine::logtail::clear();
    }
    // Presses a dispatcher of that code, made for the test in the open scene.
    void press(int code) { dispatcher(code).showopti(); }
    // Presses a close button of that code.
    void close(int code) { dispatcher(code).hideoptions(); }
    game::showoptions2& dispatcher(int code) {
        auto* b = scene().create("testbutton");
        auto* d = b->addComponent<game::showoptions2>();
        d->shownumber = code;
        return *d;
    }
    // Button clicks played so far.
    int clicks() {
        int n = 0;
        for (auto& r : engine.system<engine::AudioDevice>().records()) n += r.clip == "buttonpush";
        return n;
    }
    // Presses a button of the scene through its click bindings.
    void click(const std::string& button) {
        engine::need(object(button).getComponent<engine::Button>(), "no button").click();
    }
    int loadingOverlays() {
        int n = 0;
        for (auto* o : all("loading"))
            if (o->activeInHierarchy()) ++n;
        return n;
    }
    game::bikespawn& rideStart() {
        return engine::need(object("bikespawn").getComponent<game::bikespawn>(), "no bikespawn");
    }
    engine::Vec3 local(const std::string& name) { return object(name).localPosition(); }
};

}  // namespace menu_test
