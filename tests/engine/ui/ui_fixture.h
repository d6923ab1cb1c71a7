#pragma once
// An engine with a 1280 x 720 screen (one canvas unit a pixel), a canvas and scripted input.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

struct UiFixture {
    engine::Engine e{[] {
        engine::EngineConfig c;
        c.assetDir = GAME_ASSET_DIR;
        return c;
    }()};
    engine::ScriptedInput& input = e.system<engine::Input>().scripted();
    engine::GameObject* canvas = makeCanvas();

    engine::GameObject* makeCanvas() {
        auto* c = e.scene().create("Canvas");
        c->addComponent<engine::Canvas>();
        return c;
    }
    // A widget object with a rectangle, at a local position under its parent.
    engine::GameObject* widget(const std::string& name, engine::Vec3 pos, engine::Vec2 size,
                               engine::GameObject* parent = nullptr) {
        auto* o = e.scene().create(name, parent ? parent : canvas);
        o->setLocalPosition(pos);
        o->addComponent<engine::RectTransform>()->size = size;
        return o;
    }
    // Screen pixel of a canvas-local point (the screen matches the reference resolution).
    static engine::Vec2 px(float x, float y) { return {640 + x, 360 + y}; }
    void clickAt(engine::Vec2 p) {
        input.click(p);
        e.runFrames(2);
    }
};
