// The town ride with police, as generated: its streets on a navigation mesh, the police group
// with child 0 on and the others off, waiting cars with their agents on, kinematic bodies, the
// looping siren, the star row (its lit and unlit pictures) and the road blocks shut off; the streets' surface added at the
// start by its lisaaja, sized for a car; the world props along its pavements; a free car finds
// its way through the streets to a moped standing still.
#include <filesystem>

#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/Image.h"
#include "game/modes/props/enemymopoa.h"
#include "game/modes/props/jalankulkija.h"
#include "game/modes/props/kustomointi.h"
#include "game/modes/props/lisaaja.h"
#include "game/modes/props/mopospawnii.h"
#include "game/modes/props/poistaja.h"
#include "game/modes/props/poistaja2.h"
#include "game/modes/props/randomparent.h"
#include "game/modes/props/rengaspyorii.h"
#include "tests/game/modes/police/police_fixture.h"
#include "tests/game/riding/ride_harness.h"

namespace {

constexpr int kPoliceRide = 17;

class PoliceRide : public ride_test::RideHarness {
  protected:
    void load() {
        setStats({});
        e.prefs().setInt("mopo", 0);
        e.prefs().setInt("gearss", 1);
        e.loadSceneNow(kPoliceRide);
        for (int i = 0; i < 240 && !findMoped(); ++i) e.frame();
        if (!findMoped())
            for (const std::string& l : engine::logtail::lines()) ADD_FAILURE() << l;
        ASSERT_TRUE(findMoped());
    }
    engine::GameObject& group() { return *e.scene().find("policeparent"); }
};

TEST_F(PoliceRide, TheTownHoldsThePoliceTheStarsAndTheBlocks) {
    load();
    EXPECT_TRUE(engine::NavWorld::of(e.scene()).hasMesh());
    ASSERT_EQ(group().childCount(), 7);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        engine::GameObject* c = group().child(k);
        EXPECT_EQ(c->activeSelf(), k == 0);
        auto* p = c->getComponent<game::policecar>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->oottaa, k == 0 ? 1 : 0);
        EXPECT_TRUE(c->getComponent<engine::Rigidbody>()->isKinematic);
        auto* siren = c->getComponent<engine::AudioSource>();
        ASSERT_NE(siren, nullptr);
        EXPECT_TRUE(siren->loop);
        EXPECT_EQ(siren->clip.get()->name(), "siren");
        EXPECT_TRUE(p->mylight);
        EXPECT_TRUE(p->rengas1 && p->rengas2 && p->rengas3 && p->rengas4);
        EXPECT_TRUE(p->tahtiparent);
    }
    EXPECT_TRUE(group().child(0)->getComponent<engine::NavAgent>()->enabled())
        << "a waiting car's agent is on in the scene";
    int waiting = 0;
    for (auto* p : e.scene().findComponents<game::policecar>()) waiting += p->oottaa == 1;
    EXPECT_GE(waiting, 3);
    auto* stars = e.scene().findComponent<game::tahtiparent>();
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->tahti0 && stars->tahti4);
    EXPECT_EQ(stars->tahti.name, "star");
    // Both looks of a star are pictures the game holds (a sprite it lacks draws a blank white
    // square): the lit one and each unlit star as the ride starts.
    const std::filesystem::path textures = std::filesystem::path(GAME_ASSET_DIR) / "textures";
    EXPECT_TRUE(std::filesystem::exists(textures / (stars->tahti.name + ".png")));
    for (int k = 0; k < 5; ++k) {
        auto star = e.scene().find("tahti" + std::to_string(k));
        ASSERT_TRUE(star);
        const std::string& unlit = star->getComponent<engine::Image>()->sprite.name;
        EXPECT_NE(unlit, stars->tahti.name);
        EXPECT_TRUE(std::filesystem::exists(textures / (unlit + ".png"))) << unlit;
    }
    EXPECT_EQ(stars->policeparent.get(), &group());
    auto blocks = e.scene().findComponents<game::tiesulkuparent>();
    ASSERT_GE(blocks.size(), 2u);
    for (auto* b : blocks) {
        EXPECT_EQ(b->obj().childCount(), 2);
        EXPECT_FALSE(b->obj().child(0)->activeSelf());
        EXPECT_FALSE(b->obj().child(1)->activeSelf());
        EXPECT_FALSE(b->getComponent<engine::NavObstacle>()->enabled());
    }
}

TEST_F(PoliceRide, TheStreetsBecomeOneCarSizedSurfaceAtTheStart) {
    load();
    engine::GameObject* streets = e.scene().find("streets").get();
    ASSERT_NE(streets, nullptr);
    EXPECT_TRUE(streets->getComponent<game::lisaaja>());
    const auto surfaces = e.scene().findComponents<engine::NavSurface>();
    ASSERT_EQ(surfaces.size(), 1u) << "only the one the streets' lisaaja adds";
    EXPECT_EQ(&surfaces[0]->obj(), streets);
    EXPECT_FLOAT_EQ(surfaces[0]->agentRadius, game::lisaaja::kAgentRadius);
    // The street x = 40 runs between two blocks' faces at x = 30 and 50: a car's path keeps
    // its body clear of them, so a metre from the face is off the mesh, three metres on it.
    auto& nav = engine::NavWorld::of(e.scene());
    engine::Vec3 p;
    ASSERT_TRUE(nav.nearestPoint({33, 0, 0}, 1, p));
    EXPECT_NEAR(p.x, 33, 0.05);
    ASSERT_TRUE(nav.nearestPoint({31, 0, 0}, 1, p));
    EXPECT_GT(p.x, 31.1f) << "the mesh reaches closer to the wall than a car's half width";
}

// Counts the objects carrying T, switched on or not.
template <class T>
int carrying(const engine::Scene& s) {
    int n = 0;
    for (engine::GameObject* o : s.objects()) n += o->getComponent<T>() != nullptr;
    return n;
}

TEST_F(PoliceRide, TheTownCarriesTheWorldProps) {
    load();
    const engine::Scene& s = e.scene();
    EXPECT_GE(carrying<game::kustomointi>(s), 4) << "pedestrians";
    EXPECT_GE(carrying<game::jalankulkija>(s), 4);
    EXPECT_GE(carrying<game::mopospawnii>(s), 1);
    EXPECT_GE(carrying<game::enemymopoa>(s), 2);
    EXPECT_GE(carrying<game::rengaspyorii>(s), 4);
    EXPECT_GE(carrying<game::poistaja>(s), 1);
    EXPECT_GE(carrying<game::poistaja2>(s), 1);
    EXPECT_GE(carrying<game::randomparent>(s), 1);
    // None of them narrows the streets: the surface holds only the streets' own colliders.
    for (engine::GameObject* o : s.objects())
        if (o->getComponent<game::kustomointi>() || o->getComponent<game::poistaja>()) {
            EXPECT_FALSE(o->getComponent<engine::BoxCollider>()) << o->name();
        }
}

TEST_F(PoliceRide, AFreeCarDrivesThroughTheStreetsToTheMoped) {
    load();
    engine::GameObject* car = group().child(1);
    car->setActive(true);
    const engine::Vec3 start = car->position();
    float nearest = 1e9f;
    for (int i = 0; i < 60 * 40 && nearest > 6; ++i) {
        e.frame();
        if (!findMoped()) continue;
        nearest = std::min(nearest, engine::distance(car->position(), findMoped()->position()));
    }
    EXPECT_LT(nearest, 6) << "from " << start.x << ", " << start.z;
    EXPECT_EQ(car->getComponent<game::policecar>()->isgoing, 1);
}

}  // namespace
