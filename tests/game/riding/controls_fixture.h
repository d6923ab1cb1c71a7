#pragma once
// A moped "mopo" (the fixture's `mopo` and `bike`) held still (its own steps off, so it only
// takes the values written into it), the ride camera on "Main Camera" bound to it and riding,
// the two on-screen sticks on a canvas and the scripted input backend.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

struct ControlsFixture : game_test::RideTest {
    engine::ScriptedInput& input = e.system<engine::Input>().scripted();
    engine::GameObject* canvas = nullptr;
    game::BikeCamera* cam = nullptr;
    engine::Joystick* throttle = nullptr;
    engine::Joystick* steering = nullptr;

    // Builds the ride pieces; prefs set before this are what the camera reads at its start.
    void build() {
        canvas = e.scene().create("Canvas");
        canvas->addComponent<engine::Canvas>();
        throttle = stick("throttlestick", -400);
        steering = stick("steeringstick", 400);

        engine::GameObject* o =
            e.scene().instantiate("mopo0", {0, 0.6f, 0}, engine::Quat::identity());
        o->setName("mopo");
        o->getComponent<engine::Rigidbody>()->isKinematic = true;
        holdMoped(o);

        auto* camObj = e.scene().create("Main Camera");
        camObj->addComponent<engine::AudioSource>();
        cam = camObj->addComponent<game::BikeCamera>();
        cam->variableJoystick = throttle;
        cam->variableJoystick2 = steering;
        cam->target = mopo;
        cam->bikeScript = bike;
        cam->myRigidbody = mopo->getComponent<engine::Rigidbody>();
        cam->ready = 1;
        e.frame();  // start steps
    }
    engine::Joystick* stick(const char* name, float x) {
        auto* o = e.scene().create(name, canvas);
        o->setLocalPosition({x, 0, 0});
        o->addComponent<engine::RectTransform>()->size = {200, 200};
        auto* j = o->addComponent<engine::Joystick>();
        j->radius = 100;
        j->deadZone = 0.2f;
        return j;
    }
    // Screen pixel of a stick deflection (x, y in stick radii).
    static engine::Vec2 at(float stickX, float x, float y) {
        return {640 + stickX + 100 * x, 360 + 100 * y};
    }
};
