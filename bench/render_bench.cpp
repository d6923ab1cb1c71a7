// What drawing a busy ride costs with the null renderer: a generated track 600 m long (road
// tiles with kerbs, ramps, terrain strips on both sides), trees, lamp posts with point lights,
// parked cars, coins, the moped and rider, skid marks, brake smoke and a HUD overlay, seen by
// the ride camera (field of view 80, near plane 0.1, spherical per-layer culling).
// BM_Frame/0 applies graphics level 0 (far clip 150, no fog, no sun shadows, second sun off),
// BM_Frame/3 level 3 (far clip 600, fog, sun shadows). Counters per frame: draw calls, mesh
// batches, shadow draws, instances and triangles. Goal: at most 150 draw calls at level 0.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailMesh.h"
#include "engine/render/font.h"
#include "engine/render/mesh_shapes.h"

namespace {

using engine::Color;
using engine::Vec3;

// Each call makes a separate material, so pieces meant to share one must be given the same
// returned pointer. RideScene calls this once per paint, outside its loops; a call inside a loop
// would give every piece its own material and change what is measured.
std::shared_ptr<engine::Material> mat(Color c, const char* name) {
    auto m = std::make_shared<engine::Material>();
    m->color = c;
    m->name = name;
    return m;
}

// Takes the mesh by value so the name can be set on it before it is moved into shared ownership.
std::shared_ptr<engine::Mesh> meshOf(engine::Mesh m, const char* name) {
    m.name = name;
    return std::make_shared<engine::Mesh>(std::move(m));
}

// The benchmark measures building the draw list, which the null renderer skips unless asked.
engine::Renderer& counting(engine::Renderer& r) {
    r.keepCounting(true);
    return r;
}

// The whole scene is built in the constructor, and the HUD callback keeps a pointer to this
// object, so it must stay at one address and outlive the last frame drawn.
struct RideScene {
    engine::Engine e;
    // Members are initialised in the order they are declared, so the engine has to stay above this
    // reference, which is taken from it.
    engine::Renderer& r = counting(e.system<engine::Renderer>());
    engine::Camera* cam = nullptr;
    engine::Light *sun = nullptr, *sun2 = nullptr;
    std::shared_ptr<engine::Font> font = engine::defaultFont();

    // The position and scale are local: metres for a piece without a parent, but multiplied by the
    // parent's scale for a child, as the car wheels show. The material list has one entry for most
    // meshes and two for the road, asphalt and kerb.
    engine::GameObject* put(const std::shared_ptr<engine::Mesh>& mesh,
                            std::vector<std::shared_ptr<engine::Material>> ms, Vec3 pos,
                            Vec3 scale = {1, 1, 1}, int layer = 0,
                            engine::GameObject* parent = nullptr) {
        auto* o = e.scene().create("piece", parent);
        o->setLocalPosition(pos);
        o->setLocalScale(scale);
        o->setLayer(layer);
        o->addComponent<engine::MeshFilter>()->setMesh(mesh);
        o->addComponent<engine::MeshRenderer>()->setSharedMaterials(ms);
        return o;
    }

    RideScene() {
        engine::logtail::setQuiet(true);
        auto road = meshOf(engine::shapes::roadTile(10, 7), "road");
        auto ramp = meshOf(engine::shapes::ramp(3, 5, 1.2f), "ramp");
        // Six rows of eight heights from a fixed formula, so each run draws the same ground. Row
        // 1, column 2 gives (7 + 6) % 5 = 3, so 1.2; the heights run from 0 to 1.6.
        std::vector<std::vector<float>> hs(6, std::vector<float>(8));
        for (size_t i = 0; i < hs.size(); ++i)
            for (size_t j = 0; j < hs[i].size(); ++j)
                hs[i][j] = static_cast<float>((i * 7 + j * 3) % 5) * 0.4f;
        auto terrain = meshOf(engine::shapes::terrainStrip(hs, 2), "terrain");
        auto box = engine::loadMesh("box"), sphere = engine::loadMesh("sphere");
        auto cyl = engine::loadMesh("cylinder"), wheel = engine::loadMesh("wheel");
        auto asphalt = mat({0.2f, 0.2f, 0.22f, 1}, "asphalt"),
             kerb = mat({0.9f, 0.1f, 0.1f, 1}, "kerb");
        auto grass = mat({0.2f, 0.6f, 0.2f, 1}, "grass"),
             bark = mat({0.4f, 0.25f, 0.1f, 1}, "bark");
        auto leaves = mat({0.1f, 0.45f, 0.1f, 1}, "leaves"),
             metal = mat({0.6f, 0.6f, 0.65f, 1}, "metal");
        auto wood = mat({0.6f, 0.45f, 0.25f, 1}, "wood"), gold = mat({1, 0.8f, 0.1f, 1}, "coin");
        auto tyre = mat({0.05f, 0.05f, 0.05f, 1}, "tyre");
        std::vector<std::shared_ptr<engine::Material>> carPaints{
            mat({0.8f, 0.1f, 0.1f, 1}, "car-red"), mat({0.1f, 0.2f, 0.8f, 1}, "car-blue"),
            mat({0.9f, 0.9f, 0.9f, 1}, "car-white")};

        // Sixty tiles at 10 m spacing, from z = 0 to 590. The remainder tests below spread the
        // other pieces unevenly: 40 lamps, 12 ramps and 15 cars.
        for (int i = 0; i < 60; ++i) {
            float z = i * 10.0f;
            put(road, {asphalt, kerb}, {0, 0, z});
            put(terrain, {grass}, {-12, -0.2f, z}, {1, 1, 10.0f / 10}, 0);
            put(terrain, {grass}, {12, -0.2f, z}, {1, 1, 10.0f / 10}, 0);
            // Stepping by two gives only -1 and 1, the left and right of the road.
            for (int side = -1; side <= 1; side += 2) {
                // Trees and lamp posts on layer 8, which the ride camera culls sooner.
                put(cyl, {bark}, {side * 7.0f, 1, z + 2}, {0.3f, 1, 0.3f}, 8);
                put(sphere, {leaves}, {side * 7.0f, 3, z + 2}, {2.5f, 2.5f, 2.5f}, 8);
                if (i % 3 == 0) {
                    put(cyl, {metal}, {side * 4.5f, 2, z + 6}, {0.1f, 2, 0.1f}, 8);
                    auto* l = e.scene().create("lamp");
                    l->setPosition({side * 4.5f, 4, z + 6});
                    auto* pl = l->addComponent<engine::Light>();
                    pl->type = engine::LightType::Point;
                    pl->range = 8;
                }
            }
            if (i % 5 == 2) put(ramp, {wood}, {1.5f, 0, z + 3});
            if (i % 4 == 1) {
                auto* car = put(box, {carPaints[i % 3]}, {-2, 0.8f, z + 5}, {1.8f, 1.2f, 4});
                // The low bit of w picks the side and the high bit the axle, so w = 2 is left and
                // front. Offsets are in the car's scaled space: 0.5 across is 0.9 m and 0.35 along
                // is 1.4 m. Dividing the wheel's scale by the car's cancels the stretch, leaving
                // 0.4 on each axis.
                for (int w = 0; w < 4; ++w)
                    put(wheel, {tyre}, {(w % 2 ? 0.5f : -0.5f), -0.5f, (w / 2 ? 0.35f : -0.35f)},
                        {0.4f / 1.8f, 0.4f / 1.2f, 0.4f / 4}, 0, car);
            }
            for (int c = 0; c < 3; ++c)
                put(wheel, {gold}, {1, 1, z + c * 3.0f}, {0.6f, 0.6f, 0.6f});
        }
        // The moped and rider: a few dozen small parts with their own paint.
        auto* mopo = e.scene().create("mopo");
        // This parent is left unscaled, so the offsets of the parts below are plain metres.
        mopo->setPosition({0, 0.5f, 20});
        auto body = mat({0.1f, 0.6f, 0.9f, 1}, "body"), seat = mat({0.1f, 0.1f, 0.1f, 1}, "seat");
        auto skin = mat({0.9f, 0.7f, 0.6f, 1}, "skin"),
             jacket = mat({0.2f, 0.2f, 0.6f, 1}, "jacket");
        for (int k = 0; k < 12; ++k)
            put(box, {body}, {0, 0.3f + k * 0.05f, k * 0.1f - 0.6f}, {0.3f, 0.1f, 0.3f}, 0, mopo);
        put(box, {seat}, {0, 0.8f, -0.2f}, {0.3f, 0.1f, 0.6f}, 0, mopo);
        put(wheel, {tyre}, {0, 0, 0.7f}, {1, 1, 1}, 0, mopo);
        put(wheel, {tyre}, {0, 0, -0.7f}, {1, 1, 1}, 0, mopo);
        for (int k = 0; k < 10; ++k)
            put(engine::loadMesh("capsule"), {k < 4 ? skin : jacket}, {0, 1 + k * 0.08f, 0},
                {0.2f, 0.2f, 0.2f}, 0, mopo);

        auto* skid = e.scene().create("Skidmarks")->addComponent<engine::TrailMesh>();
        int prev = -1;
        // Each call passes on the index returned by the one before. At k = 0, 50, 100 and 150 it
        // passes -1 instead, which makes four chains of 50 points rather than one long one.
        for (int k = 0; k < 200; ++k)
            prev = skid->add({-0.1f, 0.02f, k * 0.2f}, {0.15f, 0.02f, k * 0.2f}, 0.8f,
                             k % 50 ? prev : -1);
        auto* smoke = e.scene().create("WheelParticle")->addComponent<engine::ParticleSystem>();
        smoke->obj().setPosition({0, 0.2f, 19});
        smoke->rateOverTime = 80;

        auto* camObj = e.scene().create("Main Camera");
        camObj->setTag("MainCamera");
        camObj->setPosition({0, 2.5f, 14});
        camObj->lookAt({0, 1, 24});
        cam = camObj->addComponent<engine::Camera>();
        cam->fieldOfView = 80;
        cam->nearClipPlane = 0.1f;
        cam->layerCullSpherical = true;
        // Shorter than even level 0's far clip of 150, so it matters at both measured levels. By
        // position, the trunks at z = 132 are about 118 m from the camera and stay in range, while
        // the next ones, at z = 142, are about 128 m away.
        cam->layerCullDistances[8] = 120;
        auto* s1 = e.scene().create("Directional Light");
        s1->setRotation(engine::Quat::lookRotation(Vec3{0.4f, -1, 0.6f}.normalized()));
        sun = s1->addComponent<engine::Light>();
        sun->type = engine::LightType::Directional;
        auto* s2 = e.scene().create("Directional Light(1)");
        s2->setRotation(engine::Quat::lookRotation(Vec3{-0.4f, -0.5f, -0.6f}.normalized()));
        sun2 = s2->addComponent<engine::Light>();
        sun2->type = engine::LightType::Directional;
        sun2->intensity = 0.3f;

        // The HUD: speed, coins, a few buttons.
        r.addOverlaySource([this](engine::Overlay& o) {
            o.fill({20, 20}, {220, 80}, {0, 0, 0, 0.5f});
            o.text(*font, "87 km/h", {30, 35}, 36, Color::white());
            o.fill({1060, 640}, {1260, 700}, {0, 0, 0, 0.5f});
            o.text(*font, "12 450", {1070, 655}, 36, {1, 0.85f, 0.1f, 1});
            // Buttons 80 wide at steps of 90, which leaves gaps of 10: the first spans 20 to 100,
            // the last 290 to 370.
            for (int b = 0; b < 4; ++b)
                o.fill({20.0f + b * 90, 600}, {100.0f + b * 90, 680}, {1, 1, 1, 0.3f});
        });
    }

    // What the graphics component does for a level (the parts the renderer sees).
    void applyLevel(int level) {
        // Needs the camera and both suns, so it can run only after the constructor has made them.
        // It sets every switch whichever level is given, so nothing lingers from an earlier level.
        auto& rs = engine::RenderSettings::of(e.scene());
        rs.fog = level >= 2;
        rs.fogMode = engine::FogMode::Linear;
        // Linear fog is complete at this distance, which is nearer than the far clip of 500 or 600
        // at the levels that use fog, so distant pieces fade out before they are cut off.
        rs.fogEndDistance = 400;
        sun2->setEnabled(level >= 2);
        sun->shadows = level >= 2 ? engine::LightShadows::Soft : engine::LightShadows::None;
        // Indexed directly by level, which must therefore be 0 to 3.
        static const float far[] = {150, 300, 500, 600};
        cam->farClipPlane = far[level];
    }
};

void BM_Frame(benchmark::State& state) {
    RideScene ride;
    ride.applyLevel(static_cast<int>(state.range(0)));
    // Building the scene and these first frames happen before the timed loop, so their cost stays
    // out of the result.
    ride.e.runFrames(3);
    for (auto _ : state) ride.e.frame();
    const auto& st = ride.r.stats();
    // Plain counter values are reported as they stand, not divided by iterations or time, so these
    // remain figures for one frame.
    state.counters["drawCalls"] = st.drawCalls;
    state.counters["batches"] = st.batches;
    state.counters["shadowDraws"] = st.shadowDraws;
    state.counters["instances"] = st.instances;
    state.counters["triangles"] = st.triangles;
    state.counters["objects"] = static_cast<double>(ride.e.scene().objectCount());
    // The library may call this function several times while it settles on an iteration count, so
    // the flag keeps the line to one print per process. The assignment in the condition is
    // deliberate: it is reached only at level 0, so a level 3 run leaves the flag unset.
    static bool told = false;
    if (state.range(0) == 0 && !told && (told = true))
        std::printf("level 0: %d draw calls a frame (goal: at most 150)\n", st.drawCalls);
}
// Each Arg registers its own run and arrives as state.range(0), the level.
BENCHMARK(BM_Frame)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
