// Particle systems and trail meshes: what the game's effects rely on.
#include "engine/core/random.h"
#include "engine/physics/physics_types.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScrapeSparks.h"
#include "engine/render/TrailMesh.h"
#include "tests/engine/render/render_fixture.h"

namespace rendertest {
namespace {

using engine::Vec3;

using Effects = RenderTest;

TEST_F(Effects, ParticleEmissionPlayStopAndStartColour) {
    auto* o = scene().create("brake");
    auto* ps = o->addComponent<engine::ParticleSystem>();
    // Without this the system could start by itself, and the ten idle frames below would not show
    // that it waits for "play".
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
    // The lifetime is also half a second, so hardly any particle has run out by now. The tolerance
    // of 2 allows for the frames at either end.
    EXPECT_NEAR(ps->particleCount(), 30, 2);
    EXPECT_EQ(ps->particles()[0].color, (engine::Color{0.2f, 0.3f, 0.4f, 1}));

    // Emission off: no new particles, the live ones run out.
    ps->emissionEnabled = false;
    // Forty frames are about 0.67 s, longer than the 0.5 s lifetime, so even the last particle
    // emitted has run out.
    e->runFrames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    // Switching emission off is not the same as stopping: the system keeps playing, so setting the
    // flag back is enough to emit again, with no second "play".
    EXPECT_TRUE(ps->isPlaying());
    ps->emissionEnabled = true;
    e->runFrames(6);
    EXPECT_GT(ps->particleCount(), 0);
    o->sendMessage("stop");
    e->runFrames(40);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->maxParticles = 5;
    ps->emit(20);
    // A burst is cut at maxParticles: of the 20 asked for, 5 are made.
    EXPECT_EQ(ps->particleCount(), 5);
    o->sendMessage("clear");
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Effects, ParticlesOwnRandomnessLeavesTheGameDrawsAlone) {
    // A twin of the game's generator with the same seed. Its first draw equals the game's next one
    // only if nothing has drawn from the game's stream in between.
    engine::Random same(config().seed);
    auto* ps = scene().create("smoke")->addComponent<engine::ParticleSystem>();
    // At 500 a second, five frames make around 40 particles, enough for any draw from the wrong
    // stream to show.
    ps->rateOverTime = 500;
    e->runFrames(5);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(e->random().value(), same.value());  // the game's stream took no draws
}

TEST_F(Effects, ParticlesGrowTurnColourAndVaryOverTheirLife) {
    auto* ps = scene().create("smoke")->addComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSize = 0.4f;
    ps->startLifetime = 1;
    ps->startColor = {1, 0.8f, 0.2f, 1};
    ps->sizeOverLifetime = 3;
    ps->colorOverLifetime = true;
    ps->endColor = {1, 0, 0, 0.5f};
    // Fading would lower alpha as well, so it stays off until the colour blend alone has been
    // checked.
    ps->fadeOut = false;
    // The last three numbers are size 0.4, age 0.5 and lifetime 1, so this particle is exactly
    // half way through its life.
    engine::ParticleSystem::Particle p{{}, {}, ps->startColor, 0.4f, 0.5f, 1};
    EXPECT_FLOAT_EQ(ps->sizeOf(p), 0.8f);  // half way from 0.4 to 1.2
    // Green goes from 0.8 to 0, so half way is 0.4; alpha goes from 1 to 0.5, so half way is 0.75.
    EXPECT_FLOAT_EQ(ps->colorOf(p).g, 0.4f);
    EXPECT_FLOAT_EQ(ps->colorOf(p).a, 0.75f);
    p.age = 2;  // past its life (until the next step drops it): the end look, no further
    EXPECT_FLOAT_EQ(ps->sizeOf(p), 1.2f);
    ps->fadeOut = true;
    EXPECT_FLOAT_EQ(ps->colorOf(p).a, 0);

    // With a spread, particles differ but stay within it.
    ps->spread = 0.5f;
    // A spread of 0.5 means up to half the base value either way: size 0.4 gives 0.2 to 0.6, and
    // lifetime 1 gives 0.5 to 1.5.
    ps->emit(200);
    float lo = 1e9f, hi = 0;
    for (const auto& q : ps->particles()) {
        lo = std::min(lo, q.lifetime);
        hi = std::max(hi, q.lifetime);
        EXPECT_GE(q.size, 0.2f - 1e-5f);
        EXPECT_LE(q.size, 0.6f + 1e-5f);
    }
    EXPECT_GE(lo, 0.5f - 1e-5f);
    EXPECT_LE(hi, 1.5f + 1e-5f);
    // The lifetimes must cover more than half of the allowed range of 1.0, so a spread that hardly
    // varies anything fails too.
    EXPECT_GT(hi - lo, 0.5f);
}

TEST_F(Effects, EmitAtThrowsFromTheGivenPlaceInTheGivenCone) {
    auto* o = scene().create("sparks");
    // The owner stands away from the origin so that world and local positions differ. In local
    // space a particle asked for at {1, 2, 3} is kept at {-4, 2, 3}, and adding the owner's {5, 0,
    // 0} gives the place back.
    o->setPosition({5, 0, 0});
    auto* ps = o->addComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->coneAngle = 10;
    ps->startSpeed = 4;
    for (bool world : {true, false}) {
        ps->clear();
        ps->worldSpace = world;
        // The direction has length 2 on purpose: it gives only the axis, and the speed must still
        // come out as startSpeed, 4.
        ps->emitAt({1, 2, 3}, {0, 0, -2}, 20);
        ASSERT_EQ(ps->particleCount(), 20);
        for (const auto& p : ps->particles()) {
            // Drawn where asked, whichever space the system keeps its particles in.
            Vec3 drawn = world ? p.position : p.position + o->position();
            EXPECT_NEAR(distance(drawn, Vec3{1, 2, 3}), 0, 1e-4f) << world;
            EXPECT_NEAR(p.velocity.length(), 4, 1e-3f);
            // At the edge of the cone the speed along the axis is 4 * cos(10 degrees), about 3.94,
            // so each particle must be beyond 3.9 towards negative z.
            EXPECT_LT(p.velocity.z, -3.9f);  // within 10 degrees of the axis
        }
    }
}

TEST_F(Effects, SparksOnlyWhereABodySlidesOnAHardSurface) {
    auto* sys = scene().create("sparks")->addComponent<engine::ParticleSystem>();
    sys->playOnAwake = false;
    // High enough that the cap does not cut a burst, or particleCount() would fall below the sum
    // that scrape() returns.
    sys->maxParticles = 100000;
    auto* body = scene().create("moped");
    auto* sparks = body->addComponent<engine::ScrapeSparks>();
    sparks->sparks = sys;
    auto* road = scene().create("road");
    road->setTag("Street");
    auto* grass = scene().create("field");
    grass->setTag("Grass");
    // Builds a contact with two points on flat ground, normal straight up. Their x values are 0
    // and 0.4, so sparks thrown from the middle start at x = 0.2.
    auto contact = [&](engine::GameObject* other, Vec3 velocity) {
        engine::Collision c;
        c.gameObject = other;
        c.relativeVelocity = velocity;
        c.contacts.push_back({{0, 0, 0}, {0, 1, 0}, nullptr, nullptr, 0});
        c.contacts.push_back({{0.4f, 0, 0.2f}, {0, 1, 0}, nullptr, nullptr, 0});
        return c;
    };
    // What counts is the speed along the surface: {12, -6, 0} slides at 12 and sparks, while {0,
    // -20, 0} is faster but has no sliding part. The NaN row must throw nothing instead of passing
    // the bad number on to particles.
    struct Case {
        const char* what;
        engine::GameObject* surface;
        Vec3 velocity;
        bool sparks;
    } cases[] = {
        {"sliding on the road", road, {0, 0, 15}, true},
        {"sliding sideways and dropping", road, {12, -6, 0}, true},
        {"sliding on grass", grass, {0, 0, 15}, false},
        {"landing straight down", road, {0, -20, 0}, false},
        {"creeping", road, {0, 0, 1}, false},
        {"a wild velocity", road, {NAN, 0, 0}, false},
    };
    for (const Case& c : cases) {
        sys->clear();
        int thrown = 0;
        // The counts are summed over 50 calls, so the result does not hang on what a single step
        // throws.
        for (int step = 0; step < 50; ++step) thrown += sparks->scrape(contact(c.surface, c.velocity));
        EXPECT_EQ(thrown > 0, c.sparks) << c.what;
        // No frames run between the calls, so no particle ages out and the system must hold
        // exactly what scrape() reported.
        EXPECT_EQ(sys->particleCount(), thrown) << c.what;
        for (const auto& p : sys->particles()) {
            EXPECT_NEAR(p.position.x, 0.2f, 1e-4f) << c.what;  // between the contact points
            EXPECT_GT(p.velocity.y, 0) << c.what;              // off the surface
        }
    }
    // Faster slides throw more.
    sys->clear();
    int slow = 0, fast = 0;
    for (int step = 0; step < 50; ++step) slow += sparks->scrape(contact(road, {0, 0, 5}));
    for (int step = 0; step < 50; ++step) fast += sparks->scrape(contact(road, {0, 0, 20}));
    // Four times the speed must give more than three times the sparks, so the amount has to grow
    // roughly with speed. This also fails if the fast slide throws none.
    EXPECT_GT(fast, 3 * slow);
}

TEST_F(Effects, TrailJoinsSectionsOfATrailAndForgetsOverwrittenOnes) {
    auto* t = scene().create("Skidmarks")->addComponent<engine::TrailMesh>();
    // Four slots make the fifth section reuse the first one, which is the case this test is after.
    t->maxSections = 4;
    // Adds a strip section 0.3 wide at the given z. prev is the index add() returned for the
    // section to join to, and -1 starts a new trail.
    auto sec = [&](float z, int prev) { return t->add({0, 0, z}, {0.3f, 0, z}, 0.5f, prev); };
    int a = sec(0, -1);
    int b = sec(1, a);
    int c = sec(2, b);
    EXPECT_EQ(t->mesh().triangleCount(), 4u);  // two quads
    EXPECT_FLOAT_EQ(t->mesh().colors[0].a, 0.5f);
    int d = sec(5, -1);  // a new trail: no quad back to c
    EXPECT_EQ(t->mesh().triangleCount(), 4u);
    // The new section adds the two triangles of d-e and takes away the two of a-b, so the count
    // stays at 4.
    sec(6, d);                                 // wraps onto slot a: the quad a-b goes
    EXPECT_EQ(t->mesh().triangleCount(), 4u);  // b-c and d-e
    // This counts all sections ever added, so it goes on past maxSections.
    EXPECT_EQ(t->sectionsAdded(), 5u);
    (void)c;
    EXPECT_EQ(t->add({}, {}, 3.0f, -1) >= 0, true);
    // The add above was the sixth, so with four slots it landed in slot 1, where b used to be.
    EXPECT_FLOAT_EQ(t->section(1)->intensity, 1.0f);  // intensity above 1 counts as 1
}

}  // namespace
}  // namespace rendertest
