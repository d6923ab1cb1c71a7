// The null renderer walks the same draw list a screen would get: its counts are the real ones.
#include "engine/render/LightShafts.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailMesh.h"
#include "engine/render/mesh_shapes.h"
#include "engine/ui/TextMesh.h"
#include "tests/engine/render/render_fixture.h"

namespace rendertest {
namespace {

using engine::Vec3;

// No test here opens a GL context, so the renderer stays the null one; the counts can be read
// because the base set-up turns counting on.
class NullRenderer : public RenderTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first: it makes the engine that scene() reaches through.
        RenderTest::SetUp();
        cam = camera(scene(), {0, 2, -10}, {0, 0, 0});
    }
    engine::Camera* cam = nullptr;
};

// A batch is one pair of mesh and material, so 20 + 5 + 5 objects come down to three batches. With
// no lights, particles or overlays in the scene, draw calls equal batches.
TEST_F(NullRenderer, RepeatedMaterialAndMeshBatchIntoOneDraw) {
    auto red = colored({1, 0, 0, 1}, "red"), blue = colored({0, 0, 1, 1}, "blue");
    for (int i = 0; i < 20; ++i) shape(scene(), "r", "box", red, {i * 0.5f - 5, 0, 0});
    for (int i = 0; i < 5; ++i) shape(scene(), "b", "box", blue, {i * 0.5f - 1, 1, 0});
    for (int i = 0; i < 5; ++i) shape(scene(), "s", "sphere", red, {i * 0.5f - 1, 2, 0});
    e->runFrames(1);
    EXPECT_TRUE(r->isNull());
    const auto& st = r->stats();
    EXPECT_EQ(st.batches, 3);  // red boxes, blue boxes, red spheres
    EXPECT_EQ(st.instances, 30);
    EXPECT_EQ(st.drawCalls, 3);

    // A renderer's own copy of the material no longer batches with the shared one.
    auto* mr = scene().findAll("r")[0]->getComponent<engine::MeshRenderer>();
    // The first call to material() gives this renderer a private copy, so the new colour reaches
    // one box and the shared red stays as it was.
    mr->material()->color = {0, 1, 0, 1};
    EXPECT_EQ(red->color, (engine::Color{1, 0, 0, 1}));
    e->runFrames(1);
    // 19 red boxes, the green one, the blue boxes and the red spheres.
    EXPECT_EQ(r->stats().batches, 4);
    EXPECT_TRUE(mr->sharedMaterial()->instance);
    // Asking again gives the same copy.
    EXPECT_EQ(mr->material().get(), mr->sharedMaterial().get());
}

// Each object has a mesh of its own, so none can batch with another and the batch count is the
// number of objects that survived culling.
TEST_F(NullRenderer, CullingByFarClipLayerDistanceAndMask) {
    auto m = colored({1, 1, 1, 1}, "white");
    shape(scene(), "near", "box", m, {0, 0, 0});
    // About 70 m from the camera: beyond the far clip of 40 and the layer distance of 50 used
    // below, but well within 1000.
    auto* far = shape(scene(), "far", "sphere", m, {0, 0, 60});
    auto* behind = shape(scene(), "behind", "cylinder", m, {0, 0, -30});
    (void)behind;
    e->runFrames(1);
    EXPECT_EQ(r->stats().batches, 2);  // behind the camera: outside the view
    cam->farClipPlane = 40;
    e->runFrames(1);
    EXPECT_EQ(r->stats().batches, 1);
    cam->farClipPlane = 1000;
    far->setLayer(4);
    cam->layerCullDistances[4] = 50;
    cam->layerCullSpherical = true;
    e->runFrames(1);
    EXPECT_EQ(r->stats().batches, 1);
    // The layer distance is cleared first, so that the mask alone can hide the sphere.
    cam->layerCullDistances[4] = 0;
    cam->cullingMask = ~(1 << 4);
    e->runFrames(1);
    EXPECT_EQ(r->stats().batches, 1);
    // -1 sets every bit, which brings layer 4 back. The sphere showing again also proves that a
    // layer distance of 0 means no limit, not a limit of zero metres.
    cam->cullingMask = -1;
    e->runFrames(1);
    EXPECT_EQ(r->stats().batches, 2);
}

TEST_F(NullRenderer, EveryKindOfDrawIsCounted) {
    shape(scene(), "box", "box", colored({1, 1, 1, 1}, "w"), {0, 0, 0});
    auto* sun = scene().create("sun")->addComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->obj().setRotation(engine::Quat::lookRotation({0.2f, -1, 0.3f}));
    sun->shadows = engine::LightShadows::Soft;
    auto* ps = scene().create("smoke")->addComponent<engine::ParticleSystem>();
    ps->rateOverTime = 100;
    auto* trail = scene().create("Skidmarks")->addComponent<engine::TrailMesh>();
    // add() returns a handle to the new section, and the next call passes it on to be joined to
    // it; -1 starts a trail with nothing before it.
    int prev = trail->add({0, 0, 0}, {0.3f, 0, 0}, 1, -1);
    trail->add({0, 0, 1}, {0.3f, 0, 1}, 1, prev);
    auto* shafts = cam->obj().addComponent<engine::LightShafts>();
    sun->obj().setRotation(engine::Quat::lookRotation({0, -0.3f, -1}));  // the sun ahead
    e->runFrames(3);
    const auto& st = r->stats();
    // The box is the one shadow caster. Its shadow draw is also part of the drawCalls total below.
    EXPECT_EQ(st.shadowDraws, 1);
    // box + trail + particles + shadow casters + light shafts
    EXPECT_EQ(st.drawCalls, 5);
    shafts->setActive(false);
    sun->shadows = engine::LightShadows::None;
    e->runFrames(1);
    // The five draws less the shadow pass and the light shafts: box, trail and particles remain.
    EXPECT_EQ(r->stats().drawCalls, 3);
    // Switching the shafts off leaves them registered on the camera, merely inactive.
    ASSERT_EQ(cam->rendererFeatures().size(), 1u);
    EXPECT_FALSE(cam->rendererFeatures()[0]->isActive());
}

TEST_F(NullRenderer, SparksAreDrawnAsAddedStreaksAlongTheirPath) {
    auto* ps = scene().create("sparks")->addComponent<engine::ParticleSystem>();
    // Without this the system could emit by itself, and the single quad expected below would not
    // be certain.
    ps->playOnAwake = false;
    ps->startSize = 0.05f;
    ps->additive = true;
    ps->stretch = 0.1f;
    // No spread, so the spark flies exactly along x and the streak's length can be measured as its
    // extent in x.
    ps->coneAngle = 0;
    ps->emitAt({0, 0, 0}, {1, 0, 0}, 1);  // 2 m/s along x
    e->runFrames(1);
    const auto& batches = r->lastDrawList().passes.at(0).particles;
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_TRUE(batches[0].additive);
    ASSERT_EQ(batches[0].vertices.size(), 4u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Taking the extremes of all four corners makes the measurement independent of their order.
    for (const auto& v : batches[0].vertices) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    // 0.1 s of travel at 2 m/s plus its own size, and as wide as the particle.
    EXPECT_NEAR(maxX - minX, 0.25f, 0.02f);
    EXPECT_LT(maxY - minY, 0.06f);

    ps->stretch = 0;  // a round dot facing the camera
    e->runFrames(1);
    // The list is fetched again because a new frame has been drawn. A dot of size 0.05 stays under
    // the limit, while the 0.25 m streak would not.
    const auto& dot = r->lastDrawList().passes.at(0).particles.at(0).vertices;
    float w = 0;
    for (const auto& v : dot) w = std::max(w, std::fabs(v.position.x - dot[0].position.x));
    EXPECT_LT(w, 0.06f);
}

TEST_F(NullRenderer, SpritesOfOneTextureAndLabelsOfOneFontBatch) {
    auto sprite = engine::loadSprite("twotone");
    for (int i = 0; i < 3; ++i) {
        auto* s = scene().create("gauge")->addComponent<engine::SpriteRenderer>();
        s->obj().setPosition({i * 1.0f, 0, 0});
        s->setSprite(sprite);
    }
    auto* label = scene().create("nametag")->addComponent<engine::TextMesh>();
    label->text = "Pekka";
    label->characterSize = 0.05f;
    e->runFrames(1);
    EXPECT_EQ(r->stats().drawCalls, 2);  // the three gauges, then the label
    const auto& quads = r->lastDrawList().passes.at(0).sprites;
    ASSERT_EQ(quads.size(), 2u);
    // Four vertices a quad: 3 sprites give 12, and the five letters of the label give 20.
    EXPECT_EQ(quads[0].vertices.size(), 12u);
    EXPECT_EQ(quads[1].vertices.size(), 20u);  // five glyphs
    // A sprite 4 px wide at 100 px a metre is 4 cm wide in the world.
    EXPECT_NEAR(quads[0].vertices[1].position.x - quads[0].vertices[0].position.x, 0.04f, 1e-4f);
}

TEST_F(NullRenderer, CaptureGivesTheScreenSizeAndBackground) {
    cam->backgroundColor = {0, 1, 0, 1};
    e->system<engine::Screen>().setSize(64, 32);
    EXPECT_EQ(r->captureScreen(), nullptr);  // nothing drawn yet
    e->runFrames(1);
    auto shot = r->captureScreen();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 64);
    EXPECT_EQ(shot->height(), 32);
    // The test puts no shapes in front of the camera, so any pixel should hold the background
    // colour.
    EXPECT_EQ(shot->pixel(3, 3), (engine::Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace rendertest
