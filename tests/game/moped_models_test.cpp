// The generated looks of the mopeds, the rider and the main ride's track: every piece draws a
// model that loads, the families really differ, and the rider's limbs wear the body's clothes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/moped.h"
#include "tests/game/asset_engine.h"

namespace {

void eachObject(const engine::GameObject& o, const std::function<void(const engine::GameObject&)>& f) {
    f(o);
    for (auto* c : o.children()) eachObject(*c, f);
}

const engine::GameObject* byName(const engine::GameObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (auto* c : o.children())
        if (auto* f = byName(*c, name)) return f;
    return nullptr;
}

struct MopedModels : ::testing::Test {
    engine::Engine e{game_test::assetConfig()};

    // Every mesh filter under `root` names a mesh that loads with triangles and unit normals.
    void expectDrawable(const engine::GameObject& root) {
        eachObject(root, [&](const engine::GameObject& o) {
            auto* f = o.getComponent<engine::MeshFilter>();
            if (!f) return;
            const engine::Mesh* m = f->get();
            ASSERT_NE(m, nullptr) << o.name() << " names " << f->mesh.name;
            EXPECT_GT(m->triangleCount(), 0u) << o.name();
            for (uint32_t i : m->indices) ASSERT_LT(i, m->vertexCount()) << o.name();
            for (const engine::Vec3& n : m->normals) ASSERT_NEAR(n.length(), 1, 1e-3f) << o.name();
        });
    }
};

TEST_F(MopedModels, EveryMopedPieceAndTrackPieceDrawsAModelThatLoads) {
    for (int n = 0; n < game::kMopedCount; ++n) {
        SCOPED_TRACE(game::mopedTemplateName(n));
        expectDrawable(e.templates().get(game::mopedTemplateName(n)));
    }
    for (const char* track : {"rata0", "ratahd0", "ratahd12"}) {
        SCOPED_TRACE(track);
        expectDrawable(e.templates().get(track));
    }
}

TEST_F(MopedModels, TheMopedFamiliesHaveTheirOwnBodiesTanksAndSeats) {
    std::set<std::string> bodies, tanks, seats;
    for (int n = 0; n < game::kMopedCount; ++n) {
        const engine::GameObject& root = e.templates().get(game::mopedTemplateName(n));
        for (auto [name, set] : {std::pair{"Body", &bodies}, std::pair{"tankki", &tanks},
                                 std::pair{"penkki", &seats}}) {
            const engine::GameObject* o = byName(root, name);
            ASSERT_NE(o, nullptr) << name;
            set->insert(o->getComponent<engine::MeshFilter>()->mesh.name);
        }
    }
    // Bodies differ by family and size; no two families share a tank or seat line.
    EXPECT_GE(bodies.size(), 16u);
    EXPECT_GE(tanks.size(), 7u);
    EXPECT_GE(seats.size(), 7u);
}

TEST_F(MopedModels, TheRidersLimbsWearTheBodysClothesSlots) {
    // The instantiated rider: its limbs draw whatever the body renderer's slots hold, so a
    // jacket or outfit chosen for the body reaches the arms, and a ragdoll's bones carry them.
    engine::GameObject* moped = e.scene().instantiate(game::mopedTemplateName(3));
    ASSERT_NE(moped, nullptr);
    const engine::GameObject* skin = byName(*moped, "Skin_Mesh");
    ASSERT_NE(skin, nullptr);
    auto* body = skin->getComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_GE(body->materialCount(), 5);
    auto jacket = std::make_shared<engine::Material>();
    jacket->name = "test jacket";
    auto slots = body->sharedMaterials();
    slots[1] = jacket;
    body->setSharedMaterials(slots);
    int limbs = 0;
    for (const char* bone : {"LeftUpperArm", "RightForearm", " Spine1"}) {
        const engine::GameObject* o = byName(*moped, bone);
        ASSERT_NE(o, nullptr) << bone;
        auto* r = o->getComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr) << bone;
        EXPECT_EQ(r->drawnMaterial(0), jacket.get()) << bone;
        ++limbs;
    }
    EXPECT_EQ(limbs, 3);
    const engine::GameObject* foot = byName(*moped, "LeftFoot");
    EXPECT_EQ(foot->getComponent<engine::MeshRenderer>()->drawnMaterial(0), slots[4].get());
}

}  // namespace
