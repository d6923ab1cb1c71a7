// Every scene's texts on three screen shapes: a wide 16:9 screen, a 4:3 tablet and a phone
// held upright (9:16). Each text that draws, as drawn (its glyphs with outline and shadow, not
// only its rectangle), lies inside the screen, over the scene's first seconds (the start-up
// overlays, the first-ride tutorial and the HUD as the ride begins).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/ui_canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/asset_engine.h"

namespace {

struct ScreenShape {
    const char* name;
    int width, height;
};

const ScreenShape kShapes[] = {{"wide", 1280, 720}, {"tablet", 1024, 768}, {"upright", 720, 1280}};

struct ShapeRun {
    int scene;
    ScreenShape shape;
};

// Moments of the run at which the screen is read, in seconds after the scene starts.
const double kLooks[] = {0.1, 1.0, 2.5, 4.0};
// Half a pixel of rounding either side.
constexpr float kSlack = 0.5f;

class ScreenTexts : public ::testing::TestWithParam<ShapeRun> {
  protected:
    ScreenTexts() { engine::logtail::setQuiet(true); }
    ~ScreenTexts() override { engine::logtail::setQuiet(false); }
};

TEST_P(ScreenTexts, EveryTextIsInsideTheScreen) {
    const ShapeRun r = GetParam();
    engine::Engine e(game_test::assetConfig());
    e.system<engine::Screen>().setSize(r.shape.width, r.shape.height);
    e.prefs().setInt("graffat", 1);
    e.loadSceneNow(r.scene);
    const float w = static_cast<float>(r.shape.width), h = static_cast<float>(r.shape.height);
    std::vector<std::string> seen;
    double at = 0;
    for (double look : kLooks) {
        e.runSeconds(look - at);
        at = look;
        auto* ui = e.scene().findSystem<engine::UiSystem>();
        if (!ui) continue;
        for (const engine::DrawItem& it : ui->drawList()) {
            if (it.kind != engine::DrawItem::Kind::Text || it.text.empty()) continue;
            auto b = engine::drawnBounds(it);
            if (!b) continue;
            if (b->min.x >= -kSlack && b->min.y >= -kSlack && b->max.x <= w + kSlack &&
                b->max.y <= h + kSlack)
                continue;
            std::string name = it.object ? it.object->name() : "?";
            std::string where = name + " \"" + it.text.substr(0, 40) + "\"";
            bool told = false;
            for (const std::string& s : seen) told |= s == where;
            if (told) continue;
            seen.push_back(where);
            ADD_FAILURE() << "scene " << r.scene << " on a " << r.shape.width << "x"
                          << r.shape.height << " screen at " << look << " s: " << where
                          << " drawn from (" << b->min.x << ", " << b->min.y << ") to ("
                          << b->max.x << ", " << b->max.y << ")";
        }
    }
}

std::vector<ShapeRun> everyRun() {
    engine::Engine e(game_test::assetConfig());
    std::vector<ShapeRun> out;
    for (int s = 0; s < static_cast<int>(e.buildList().size()); ++s)
        for (const ScreenShape& shape : kShapes) out.push_back({s, shape});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ScreenTexts, ::testing::ValuesIn(everyRun()),
                         [](const ::testing::TestParamInfo<ShapeRun>& i) {
                             return "scene" + std::to_string(i.param.scene) + "_" +
                                    i.param.shape.name;
                         });

}  // namespace
