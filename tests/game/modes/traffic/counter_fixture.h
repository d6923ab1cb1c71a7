#pragma once
// The traffic scorer on a small stage: a stand-in moped (a disabled BikeControl on "mopo" that
// the test moves and sets), the road's heading marker, the goal window with its text and
// stars, the star sound and the clock text. The scene is not the challenge scene, so every
// level counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/modes/traffic/distanceCounter.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace counter_test {

class CounterTest : public game_test::RideTest {
  protected:
    CounterTest() : RideTest("COUNTER_LOG") {
        e.system<engine::AudioDevice>().setMode(engine::AudioMode::Recording);
    }

    // The stage and the counter with its scene values; the start step runs in the next frame.
    game::distanceCounter& make(int level = 0, int goal = 100, float timer = 60) {
        e.prefs().setInt("challenge", level);
        engine::Scene& s = e.scene();
        standingMoped();
        bike->ready = 1;
        place = s.create("spawnplacetraffic");
        leveltext = s.create("leveltext")->addComponent<engine::Text>();
        goalwindow = s.create("goalwindow");
        goalwindow->setLocalPosition({9990, 9990, 0});
        for (int k = 0; k < 3; ++k)
            star[k] = s.create("star" + std::to_string(k))->addComponent<engine::Image>();
        engine::GameObject* sound = s.create("sound1");
        sound->addComponent<engine::AudioSource>();
        sound->addComponent<game::sound1>()->stomppii = engine::ClipAsset::load("stomppii");
        engine::GameObject* o = s.create("distancecounter");
        clock = o->addComponent<engine::Text>();
        slider = o->addComponent<engine::Slider>();
        wheelieSign = s.create("bonusparent");
        speedSign = s.create("bonusparent2");
        dc = o->addComponent<game::distanceCounter>();
        dc->aikateksti = clock;
        dc->distanceslider = slider;
        dc->bonusparent = wheelieSign;
        dc->bonusparent2 = speedSign;
        dc->tahti = {"star"};
        dc->goal = goal;
        dc->timer = timer;
        return *dc;
    }

    // A new stage for the next case of a table: everything gone, the store empty.
    void reset() {
        for (engine::GameObject* o : e.scene().objects()) e.scene().destroy(o);
        e.frame();
        e.prefs().deleteAll();
        e.system<engine::AudioDevice>().clearRecords();
    }

    // Until the counter counts (its moped is taken 1 s after the start).
    void startCounting() {
        e.runSeconds(1.05);
        ASSERT_EQ(dc->ready, 1);
    }

    // The moped moved by dz along z, in one frame.
    void ride(float dz) {
        mopo->setPosition(mopo->position() + engine::Vec3{0, 0, dz});
        e.frame();
    }

    int stomps() {
        int n = 0;
        for (auto& r : e.system<engine::AudioDevice>().records()) n += r.clip == "stomppii";
        return n;
    }

    engine::GameObject* place = nullptr;
    engine::Text* leveltext = nullptr;
    engine::GameObject* goalwindow = nullptr;
    engine::Image* star[3] = {};
    engine::Text* clock = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* wheelieSign = nullptr;
    engine::GameObject* speedSign = nullptr;
    game::distanceCounter* dc = nullptr;
};

}  // namespace counter_test
