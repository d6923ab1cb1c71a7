// A known scene drawn offscreen with real OpenGL, checked at a few pixels.
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::Vec3;

float lum(Color c) {
    return c.r + c.g + c.b;
}

class GlScene : public RenderTest {
  protected:
    // A red box straight ahead, lit by a white sun from behind the camera.
    void build() {
        cam = camera(scene(), {0, 0, -5}, {0, 0, 0});
        cam->backgroundColor = {0, 0, 1, 1};
        box = shape(scene(), "box", "box", colored({1, 0, 0, 1}, "red"), {0, 0, 0});
        auto* sun = scene().create("Directional Light");
        sun->setRotation(engine::Quat::lookRotation({0, 0, 1}));
        auto* l = sun->addComponent<engine::Light>();
        l->type = engine::LightType::Directional;
        l->intensity = 1;
        engine::RenderSettings::of(scene()).ambientLight = {0, 0, 0, 1};
    }
    Color at(float u, float v) {
        auto shot = r->captureScreen();
        EXPECT_TRUE(shot);
        if (!shot) return {};
        return shot->pixel(static_cast<int>(u * shot->width()),
                           static_cast<int>(v * shot->height()));
    }
    engine::Camera* cam = nullptr;
    engine::GameObject* box = nullptr;
};

TEST_F(GlScene, BoxLightAndBackgroundLandWhereExpected) {
    REQUIRE_GL();
    build();
    e->runFrames(2);
    Color centre = at(0.5f, 0.5f), corner = at(0.05f, 0.05f);
    // Red paint under a white light: red, with the light's own white gloss on top (a dielectric
    // reflects a few per cent of every colour), far from grey.
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.g, 0.5f);
    EXPECT_LT(centre.b, 0.5f);
    EXPECT_LT(corner.r + corner.g, 0.05f);
    EXPECT_GT(corner.b, 0.95f);
    EXPECT_GT(r->stats().drawCalls, 0);

    // Without any light the box is black (no ambient): the light really lights it.
    scene().find("Directional Light")->getComponent<engine::Light>()->setEnabled(false);
    e->runFrames(1);
    EXPECT_LT(lum(at(0.5f, 0.5f)), 0.05f);
}

TEST_F(GlScene, FogTintsFarObjectsTowardTheFogColour) {
    REQUIRE_GL();
    build();
    auto& rs = engine::RenderSettings::of(scene());
    rs.fog = true;
    rs.fogMode = engine::FogMode::Linear;
    rs.fogColor = {0, 1, 0, 1};
    rs.fogStartDistance = 0;
    rs.fogEndDistance = 4.5f;  // the box face is 4.5 m away: all fog
    e->runFrames(1);
    Color c = at(0.5f, 0.5f);
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.r, 0.1f);
    rs.fog = false;
    e->runFrames(1);
    EXPECT_GT(at(0.5f, 0.5f).r, 0.9f);
}

TEST_F(GlScene, FarClipAndLayerCullDistanceHideTheBox) {
    REQUIRE_GL();
    build();
    cam->farClipPlane = 3;
    e->runFrames(1);
    EXPECT_GT(at(0.5f, 0.5f).b, 0.95f);
    cam->farClipPlane = 100;
    cam->layerCullSpherical = true;
    box->setLayer(9);
    cam->layerCullDistances[9] = 3;
    e->runFrames(1);
    EXPECT_GT(at(0.5f, 0.5f).b, 0.95f);
    cam->layerCullDistances[9] = 0;
    e->runFrames(1);
    EXPECT_GT(at(0.5f, 0.5f).r, 0.9f);
}

TEST_F(GlScene, OverlayTextAndFillDrawOnTop) {
    REQUIRE_GL(200, 100);
    build();
    auto font = engine::defaultFont();
    r->addOverlaySource([&](engine::Overlay& o) {
        o.fill({0, 0}, {40, 20}, {1, 1, 1, 1});
        o.text(*font, "MOPO", {100, 40}, 40, {0, 1, 0, 1}, engine::TextAlign::Center);
    });
    e->runFrames(1);
    auto shot = r->captureScreen();
    ASSERT_TRUE(shot);
    EXPECT_GT(lum(shot->pixel(10, 10)), 2.9f);  // the white fill, bottom-left
    // Green text pixels appear in the band of the text and nowhere above it.
    int green = 0, greenHigh = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 60; x < 140; ++x) {
            Color c = shot->pixel(x, y);
            bool g = c.g > 0.8f && c.r < 0.3f;
            if (g && y >= 38 && y <= 75) ++green;
            if (g && y > 85) ++greenHigh;
        }
    EXPECT_GT(green, 50);
    EXPECT_EQ(greenHigh, 0);
}

TEST_F(GlScene, RenderTextureTargetAndStretchedCopy) {
    REQUIRE_GL();
    build();
    auto rt = std::make_shared<engine::RenderTexture>(32, 32);
    engine::RenderSettings::of(scene()).ambientLight = {0.5f, 0.5f, 0.5f, 1};
    auto* mapCam = scene().create("mapcamera")->addComponent<engine::Camera>();
    mapCam->obj().setPosition({0, 10, 0});
    mapCam->obj().setEulerAngles({90, 0, 0});  // looking straight down
    mapCam->orthographic = true;
    mapCam->orthographicSize = 2;
    mapCam->backgroundColor = {0, 1, 0, 1};
    mapCam->targetTexture = rt;
    e->runFrames(1);
    engine::Texture read;
    ASSERT_TRUE(r->readPixels(*rt, read));
    EXPECT_GT(read.pixel(16, 16).r,
              0.2f);  // the box seen from above (its top face in ambient light)
    EXPECT_GT(read.pixel(1, 1).g, 0.95f);  // the map camera's own clear colour
    // The screen still shows the main camera.
    EXPECT_GT(at(0.05f, 0.05f).b, 0.95f);

    auto small = std::make_shared<engine::RenderTexture>(8, 8);
    r->blit(*rt, *small);
    engine::Texture s;
    ASSERT_TRUE(r->readPixels(*small, s));
    EXPECT_EQ(s.width(), 8);
    EXPECT_GT(s.pixel(0, 0).g, 0.9f);
}

TEST_F(GlScene, SunShadowDarkensTheGroundAndSwitchesOff) {
    REQUIRE_GL();
    auto* cam = scene().create("Main Camera")->addComponent<engine::Camera>();
    cam->obj().setPosition({0, 10, 0});
    cam->obj().setEulerAngles({90, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 3;  // 8 m across at 160x120
    shape(scene(), "ground", "plane", colored({1, 1, 1, 1}, "white"), {0, 0, 0});
    shape(scene(), "box", "box", colored({1, 0, 0, 1}, "red"), {0, 1, 0});
    auto* sun = scene().create("sun")->addComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->obj().setRotation(engine::Quat::lookRotation(Vec3{1, -1, 0}.normalized(), {0, 0, 1}));
    sun->shadows = engine::LightShadows::Hard;
    engine::RenderSettings::of(scene()).ambientLight = {0, 0, 0, 1};
    e->runFrames(1);
    // The box's shadow falls 0..2 m toward +x; the ground at -2 m is in the sun.
    Color shadowed = at(0.5f + 1.25f / 8, 0.5f), lit = at(0.5f - 2.0f / 8, 0.5f);
    EXPECT_GT(r->stats().shadowDraws, 0);
    EXPECT_GT(lum(lit), 1.8f);
    EXPECT_LT(lum(shadowed), 0.3f);
    sun->shadows = engine::LightShadows::None;
    e->runFrames(1);
    EXPECT_EQ(r->stats().shadowDraws, 0);
    EXPECT_GT(lum(at(0.5f + 1.25f / 8, 0.5f)), 1.8f);
}

TEST_F(GlScene, ParticlesDrawAsBillboards) {
    REQUIRE_GL();
    build();
    auto* p = scene().create("smoke")->addComponent<engine::ParticleSystem>();
    p->obj().setPosition({0, 0, -2});
    p->startColor = {0, 1, 0, 1};
    p->startSpeed = 0;
    p->startSize = 1.5f;
    p->fadeOut = false;
    p->rateOverTime = 100;
    e->runFrames(5);
    EXPECT_GT(p->particleCount(), 0);
    Color c = at(0.5f, 0.5f);  // a green dot in front of the red box
    EXPECT_GT(c.g, 0.8f);
    EXPECT_LT(c.r, 0.2f);
}

}  // namespace
}  // namespace rendertest

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rendertest {
namespace {

TEST_F(GlScene, UiCanvasImageAndTextDrawOverTheScene) {
    REQUIRE_GL(320, 180);
    build();
    auto* canvas = scene().create("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto* panel = scene().create("panel", canvas);
    panel->setLocalPosition({-320, 0, 0});
    panel->addComponent<engine::RectTransform>()->size = {400, 400};
    panel->addComponent<engine::Image>()->color = {1, 1, 0, 1};
    auto* label = scene().create("label", canvas);
    label->setLocalPosition({320, 0, 0});
    label->addComponent<engine::RectTransform>()->size = {500, 300};
    auto* t = label->addComponent<engine::Text>();
    t->text = "MOPO";
    t->fontSize = 150;
    t->color = {0, 1, 0, 1};
    t->alignment = engine::TextAnchor::MiddleCenter;
    e->runFrames(2);
    auto shot = r->captureScreen();
    ASSERT_TRUE(shot);
    engine::Vec2 pc = engine::screenRectOf(*panel).centre();
    Color p = shot->pixel(static_cast<int>(pc.x), static_cast<int>(pc.y));
    EXPECT_GT(p.r + p.g, 1.9f);
    EXPECT_LT(p.b, 0.1f);
    engine::ScreenRect tr = engine::screenRectOf(*label);
    int green = 0;
    for (int y = static_cast<int>(tr.min.y); y < static_cast<int>(tr.max.y); ++y)
        for (int x = static_cast<int>(tr.min.x); x < static_cast<int>(tr.max.x); ++x) {
            Color c = shot->pixel(x, y);
            green += c.g > 0.8f && c.r < 0.3f && c.b < 0.3f;
        }
    EXPECT_GT(green, 30);
    // The middle of the screen between them still shows the red box.
    EXPECT_GT(at(0.5f, 0.5f).r, 0.9f);
}

}  // namespace
}  // namespace rendertest

#include "engine/render/LightShafts.h"

namespace rendertest {
namespace {

TEST_F(GlScene, LightShaftsBrightenTowardTheSunAndSwitchOff) {
    REQUIRE_GL();
    build();
    cam->backgroundColor = {0, 0, 0, 1};
    auto glow = colored({1, 1, 1, 1}, "glow");
    glow->emission = {1, 1, 1, 1};
    box->getComponent<engine::MeshRenderer>()->setSharedMaterial(glow);
    // The sun shines toward the camera: it sits behind the box on the screen.
    auto sun = scene().find("Directional Light");
    sun->setRotation(engine::Quat::lookRotation({0, 0, -1}));
    auto* shafts = cam->obj().addComponent<engine::LightShafts>();
    shafts->intensity = 3;
    e->runFrames(1);
    float with = lum(at(0.5f, 0.85f));
    shafts->setActive(false);
    e->runFrames(1);
    float without = lum(at(0.5f, 0.85f));
    EXPECT_LT(without, 0.01f);
    EXPECT_GT(with, without + 0.05f);
}

}  // namespace
}  // namespace rendertest
