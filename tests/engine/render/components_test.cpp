// Particle systems and trail meshes: what the game's effects rely on.
#include "engine/core/random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailMesh.h"
#include "tests/engine/render/render_fixture.h"

namespace rendertest {
namespace {

using engine::Vec3;

using Effects = RenderTest;

TEST_F(Effects, ParticleEmissionPlayStopAndStartColour) {
    auto* o = scene().create("brake");
    auto* ps = o->addComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 60;
    ps->startLifetime = 0.5f;
    ps->startColor = {0.2f, 0.3f, 0.4f, 1};
    e->runFrames(10);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);

    o->sendMessage("play");
    e->runFrames(30);  // half a second at 60 a second
    EXPECT_TRUE(ps->isEmitting());
    EXPECT_NEAR(ps->particleCount(), 30, 2);
    EXPECT_EQ(ps->particles()[0].color, (engine::Color{0.2f, 0.3f, 0.4f, 1}));

    // Emission off: no new particles, the live ones run out.
    ps->emissionEnabled = false;
    e->runFrames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    ps->emissionEnabled = true;
    e->runFrames(6);
    EXPECT_GT(ps->particleCount(), 0);
    o->sendMessage("stop");
    e->runFrames(40);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->maxParticles = 5;
    ps->emit(20);
    EXPECT_EQ(ps->particleCount(), 5);
    o->sendMessage("clear");
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Effects, ParticlesOwnRandomnessLeavesTheGameDrawsAlone) {
    engine::Random same(config().seed);
    auto* ps = scene().create("smoke")->addComponent<engine::ParticleSystem>();
    ps->rateOverTime = 500;
    e->runFrames(5);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(e->random().value(), same.value());  // the game's stream took no draws
}

TEST_F(Effects, TrailJoinsSectionsOfATrailAndForgetsOverwrittenOnes) {
    auto* t = scene().create("Skidmarks")->addComponent<engine::TrailMesh>();
    t->maxSections = 4;
    auto sec = [&](float z, int prev) { return t->add({0, 0, z}, {0.3f, 0, z}, 0.5f, prev); };
    int a = sec(0, -1);
    int b = sec(1, a);
    int c = sec(2, b);
    EXPECT_EQ(t->mesh().triangleCount(), 4u);  // two quads
    EXPECT_FLOAT_EQ(t->mesh().colors[0].a, 0.5f);
    int d = sec(5, -1);  // a new trail: no quad back to c
    EXPECT_EQ(t->mesh().triangleCount(), 4u);
    sec(6, d);                                 // wraps onto slot a: the quad a-b goes
    EXPECT_EQ(t->mesh().triangleCount(), 4u);  // b-c and d-e
    EXPECT_EQ(t->sectionsAdded(), 5u);
    (void)c;
    EXPECT_EQ(t->add({}, {}, 3.0f, -1) >= 0, true);
    EXPECT_FLOAT_EQ(t->section(1)->intensity, 1.0f);  // intensity above 1 counts as 1
}

}  // namespace
}  // namespace rendertest
