#pragma once
// The ride harness with the effect sounds recorded and the HUD popups readable: what a stunt,
// a jump or a crash left on the screen, in the store and in the speakers.
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/ui/Text.h"
#include "game/ridestart/bikespawn.h"
#include "ride_harness.h"

namespace ride_test {

class StuntRide : public RideHarness {
  protected:
    StuntRide() { e.system<engine::AudioDevice>().setMode(engine::AudioMode::Recording); }

    int plays(const std::string& clip) {
        int n = 0;
        for (auto& r : e.system<engine::AudioDevice>().records()) n += r.clip == clip;
        return n;
    }
    game::bikespawn& spawner() {
        return *e.scene().find("bikespawn")->getComponent<game::bikespawn>();
    }
    // Texts of the popups under "Canvas" named `name` (template names keep their clone name).
    std::vector<std::string> popupTexts(const std::string& name) {
        std::vector<std::string> out;
        for (engine::GameObject* o : e.scene().findAll(name))
            if (auto* t = o->getComponent<engine::Text>()) out.push_back(t->text);
        return out;
    }
    int prefInt(const char* k) { return e.prefs().getInt(k); }
    float prefFloat(const char* k) { return e.prefs().getFloat(k); }
    // Holds the moped where it stands and steps one physics step's worth of frames.
    void step() { e.frame(); }
};

}  // namespace ride_test
