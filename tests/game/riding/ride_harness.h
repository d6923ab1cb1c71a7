#pragma once
// The headless ride: scene 1 with its track, the garage's ride statistic keys for a moped, the
// player's input written into the moped frame by frame, N seconds stepped, the moped read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/common/track.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace ride_test {

// What the garage writes for the moped last shown; zero keys are left unwritten.
struct RideStats {
    int speed = 60;
    int acc = 50;
    int wheelie = 30;
    int endo = 30;
    int grip = 20;
};

class RideHarness : public game_test::RideTest {
  protected:
    void setStats(const RideStats& s) {
        auto& p = e.prefs();
        if (s.speed) p.setInt("arvospeed", s.speed);
        if (s.acc) p.setInt("arvoacc", s.acc);
        if (s.wheelie) p.setInt("arvowheelie", s.wheelie);
        if (s.endo) p.setInt("arvoendo", s.endo);
        if (s.grip) p.setInt("arvogrip", s.grip);
        // Both wheels get their travel as the garage's fine tuning first writes it.
        for (int m = 0; m < 32; ++m) {
            p.setFloat("frontsus" + std::to_string(m), 0.3f);
            p.setFloat("backsus" + std::to_string(m), 0.3f);
        }
    }

    // Loads the ride and steps until the moped exists (its start step has run).
    game::BikeControl& spawn(int moped = 0, int gearbox = 1) {
        e.prefs().setInt("mopo", moped);
        e.prefs().setInt("gearss", gearbox);
        e.loadSceneNow(1);
        // The ride's map code builds the track from "maa"; the harness lays the free track.
        game::makeTrack(e.scene(), 0, false, {0, 0, 0}, engine::Quat::identity());
        e.frame();
        for (int i = 0; i < 120 && !findMoped(); ++i) e.frame();
        if (!findMoped()) throw engine::MissingObject("no moped spawned");
        e.frame();  // its start step runs before its first frame
        return bike();
    }

    // Spawns and steps until the moped rides (ready and released).
    game::BikeControl& ride(int moped = 0, int gearbox = 1, const RideStats& s = {}) {
        setStats(s);
        spawn(moped, gearbox);
        for (int i = 0; i < 120 && bike().ready != 1; ++i) e.frame();
        e.runSeconds(1.0);  // settle on the wheels
        return bike();
    }

    engine::GameObject* findMoped() { return e.scene().find("mopo").get(); }
    game::BikeControl& bike() { return *findMoped()->getComponent<game::BikeControl>(); }
    engine::Rigidbody& body() { return *findMoped()->getComponent<engine::Rigidbody>(); }

    // Steps whole frames for `seconds` of game time, writing the input before each frame the
    // way the ride camera does.
    void drive(double seconds, const std::function<void(game::BikeControl&)>& input) {
        const double end = e.time().time + seconds;
        while (e.time().time < end) {
            input(bike());
            e.frame();
        }
    }
    void throttle(double seconds, float amount = 1) {
        drive(seconds, [amount](game::BikeControl& b) {
            b.input.accelFwd = amount;
            b.input.accelBack = 0;
        });
    }
    void brakeFor(double seconds, float amount = -1) {
        drive(seconds, [amount](game::BikeControl& b) {
            b.input.accelFwd = 0;
            b.input.accelBack = amount;
        });
    }
    void coast(double seconds) { throttle(seconds, 0); }
};

}  // namespace ride_test
