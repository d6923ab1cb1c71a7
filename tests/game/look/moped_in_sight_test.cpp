// The garage's windows that show a moped leave it in sight: with the coin shop open its preview
// moped, raised over the stand, and with the parts page open the moped on the stand show on the
// screen with at most a sliver of them under the window's panels and buttons, on a wide screen
// and on a 4:3 one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/asset_engine.h"

namespace {

struct Window {
    const char* opener;  // the garage button that opens it
    const char* root;    // the window's object: its images are the ones that may cover
    // What shows the moped: nullptr for the garage's one moped (tagged "rendermopo"), else the
    // object its shown pieces hang under.
    const char* moped = nullptr;
    double wait = 1.5;  // seconds from the press to the look
    float least = 8;    // the moped is at least 1/least of the screen's width and height
};

struct Screen {
    int width, height;
};

// The moped's outline on the screen in pixels from the lower-left corner, as the main camera
// draws its meshes.
engine::ScreenRect onScreen(engine::Scene& scene, engine::GameObject& moped, Screen s) {
    engine::Camera* cam = engine::Camera::main(scene);
    const engine::Mat4 vp = cam->projectionMatrix(cam->aspect(s.width, s.height)) * cam->viewMatrix();
    engine::ScreenRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    std::vector<engine::GameObject*> todo{&moped};
    while (!todo.empty()) {
        engine::GameObject* o = todo.back();
        todo.pop_back();
        if (!o->activeInHierarchy()) continue;
        for (engine::GameObject* c : o->children()) todo.push_back(c);
        auto* f = o->getComponent<engine::MeshFilter>();
        if (!f || !f->get()) continue;
        for (const engine::Vec3& v : f->get()->positions) {
            const engine::Vec3 w = o->transformPoint(v);
            const engine::Vec4 c = vp * engine::Vec4{w.x, w.y, w.z, 1};
            if (c.w <= 0) continue;
            const engine::Vec2 p{(c.x / c.w + 1) / 2 * s.width, (c.y / c.w + 1) / 2 * s.height};
            r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
            r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
        }
    }
    return r;
}

bool under(const engine::GameObject* o, const engine::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The share of `area` that the window's drawn images (panels and buttons, not their words)
// cover, sampled on a grid. The window's own backdrop is left out: it is a picture made light
// over the stand.
double covered(engine::UiSystem& ui, const engine::GameObject* window, engine::ScreenRect area) {
    std::vector<engine::ScreenRect> boxes;
    for (const engine::DrawItem& it : ui.drawList()) {
        if (it.kind != engine::DrawItem::Kind::Image || it.color.a < 0.3f) continue;
        if (it.object.get() == window || !under(it.object.get(), window)) continue;
        engine::ScreenRect b = it.rect;
        if (it.clipped) {
            b.min = {std::max(b.min.x, it.clip.min.x), std::max(b.min.y, it.clip.min.y)};
            b.max = {std::min(b.max.x, it.clip.max.x), std::min(b.max.y, it.clip.max.y)};
        }
        boxes.push_back(b);
    }
    constexpr int kGrid = 40;
    int hit = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            const engine::Vec2 p{area.min.x + (i + 0.5f) / kGrid * area.size().x,
                                 area.min.y + (j + 0.5f) / kGrid * area.size().y};
            hit += std::any_of(boxes.begin(), boxes.end(),
                               [&](const engine::ScreenRect& b) { return b.contains(p); });
        }
    return static_cast<double>(hit) / (kGrid * kGrid);
}

TEST(MopedInSight, TheCoinShopAndThePartsPageLeaveTheirMopedInSight) {
    // The paint shop lays the moped's pieces out under the paint place and shows them from its
    // first frames (its camera once looked away from them for good).
    const Window windows[] = {{"alamenu1", "partsmenu"},
                              {"openupgradesmenu", "partspage"},
                              {"paintbutton", "paintmenu", "maalauspaikka", 0.1, 30}};
    const Screen screens[] = {{1280, 720}, {1024, 768}};
    for (const Screen s : screens)
        for (const Window& w : windows) {
            const std::string where = std::string(w.root) + " at " + std::to_string(s.width) +
                                      "x" + std::to_string(s.height);
            game_test::QuietLog quiet;
            engine::Engine e(game_test::assetConfig());
            e.system<engine::Screen>().setSize(s.width, s.height);
            e.prefs().setInt("graffat", 1);
            e.loadSceneNow(0);
            e.runSeconds(2);
            auto opener = e.scene().find(w.opener);
            ASSERT_TRUE(opener) << where;
            opener->getComponent<engine::Button>()->click();
            e.runSeconds(w.wait);
            // The garage's one moped now: the shop's preview, or the moped in use on the stand;
            // or the pieces the paint shop shows.
            engine::GameObject* shown = nullptr;
            if (w.moped) {
                auto place = e.scene().find(w.moped);
                ASSERT_TRUE(place) << where;
                shown = place.get();
            } else {
                std::vector<engine::GameObject*> mopeds = e.scene().findAllWithTag("rendermopo");
                ASSERT_EQ(mopeds.size(), 1u) << where;
                shown = mopeds[0];
            }
            const engine::ScreenRect moped = onScreen(e.scene(), *shown, s);
            ASSERT_GT(moped.size().x, s.width / w.least) << where;
            ASSERT_GT(moped.size().y, s.height / w.least) << where;
            ASSERT_GT(moped.min.x, 0) << where;
            ASSERT_GT(moped.min.y, 0) << where;
            ASSERT_LT(moped.max.x, s.width) << where;
            ASSERT_LT(moped.max.y, s.height) << where;
            auto window = e.scene().find(w.root);
            ASSERT_TRUE(window) << where;
            auto* ui = e.scene().findSystem<engine::UiSystem>();
            ASSERT_TRUE(ui);
            EXPECT_LT(covered(*ui, window.get(), moped), 0.1) << where;
        }
}

}  // namespace
