// The pickups a coin spawner places: the chest or coin draw, where and how big they are put,
// their lifetime with its fading end and vanishing puff, network coins that stay, and the
// sparkle of the high graphics levels.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/material.h"
#include "game/modes/pickups/coinspawner.h"
#include "game/modes/pickups/lisacoinia.h"
#include "tests/game/modes/world_fixture.h"

namespace {

class Pickups : public WorldTest {
  protected:
    // A function that returns a value cannot use ASSERT, so a missing template is reported here
    // and the caller still gets the null pointer.
    engine::GameObject* pickup(const char* templ) {
        engine::GameObject* o = scene().instantiate(templ);
        EXPECT_TRUE(o) << templ;
        return o;
    }
    // Reads the material as it is drawn, which is where the fade shows.
    static float alpha(engine::GameObject& o) {
        return o.getComponent<engine::MeshRenderer>()->drawnMaterial(0)->color.a;
    }
    // Objects already marked destroyed can still be found by name, so they are left out of the
    // count.
    int live(const char* name) {
        int n = 0;
        for (auto* o : scene().findAll(name)) n += !o->destroyed();
        return n;
    }
};

// The first draw picks the kind and the second the place. The rows sit on either side of the
// limit: 0 and 9 give a chest, 10 and 99 a coin.
TEST_F(Pickups, TheDrawPicksChestOrCoinAndThePlace) {
    engine::GameObject* spawner = scene().create("coinspawner");
    spawner->setPosition({100, 0, 0});
    auto* c = spawner->addComponent<game::coinspawner>();
    for (int k = 0; k < 8; ++k) {
        engine::GameObject* place = scene().create("place" + std::to_string(k), spawner);
        place->setLocalPosition({0, 0, 10.0f * k});
        c->spawnpaikat.emplace_back(place);
    }
    struct Row {
        int r, place;
        const char* made;
    };
    const Row rows[] = {{0, 3, "arkku"}, {9, 7, "arkku"}, {10, 0, "lisacoin"}, {99, 5, "lisacoin"}};
    bool first = true;
    for (const Row& row : rows) {
        // Queued before time moves on, so the next placement uses exactly these two numbers in
        // this order.
        e.random().queue({static_cast<double>(row.r), static_cast<double>(row.place)});
        if (first)
            e.frame();  // the start step places the first one
        else
            e.runSeconds(20.01);
        first = false;
        engine::GameObject* at = c->spawnpaikat[row.place].get();
        // The rows use different places and each pickup is removed at the end of its row, so a
        // single child must be the one just made.
        ASSERT_EQ(at->childCount(), 1) << row.r;
        engine::GameObject* p = at->children().back();
        EXPECT_EQ(p->name(), row.made);
        EXPECT_EQ(p->tag(), row.made);
        // Relative to the place it hangs on: 0.4 above it, with no sideways offset.
        EXPECT_EQ(p->localPosition(), (engine::Vec3{0, 0.4f, 0}));
        EXPECT_EQ(p->localScale(), (engine::Vec3{44, 44, 44}));
        EXPECT_EQ(c->paikkanumero, row.place);
        scene().destroy(p);
    }
}

// With maxaika at 1000 the fade starts after step 800. Step 801 halves the alpha and starts the
// sound, step 1000 still has the coin, and step 1001 removes it and leaves one puff.
TEST_F(Pickups, ACoinFadesItsLastTwoHundredStepsThenVanishes) {
    engine::Ref<engine::GameObject> coin = pickup("lisacoin");  // reads as missing once freed
    auto* life = coin->getComponent<game::lisacoinia>();
    ASSERT_FLOAT_EQ(life->maxaika, 1000);
    auto* sound = coin->getComponent<engine::AudioSource>();
    steps(800);
    EXPECT_FLOAT_EQ(alpha(*coin), 1);
    EXPECT_FALSE(sound->isPlaying());
    steps(1);
    EXPECT_FLOAT_EQ(alpha(*coin), 0.5f);
    EXPECT_TRUE(sound->isPlaying());
    // Marks that the sound has been started.
    EXPECT_EQ(life->jokosoi, 1);
    steps(199);
    EXPECT_FALSE(coin->destroyed());
    EXPECT_EQ(live("vanish2"), 0);
    steps(1);
    EXPECT_TRUE(!coin || coin->destroyed());
    EXPECT_EQ(live("vanish2"), 1);
}

TEST_F(Pickups, AChestFadesItsBodyOnly) {
    engine::GameObject* chest = pickup("arkku");
    auto* life = chest->getComponent<game::lisacoinia>();
    // Shortens the wait: 210 - 200 = 10, so the eleventh step is the first faded one.
    life->maxaika = 210;
    steps(11);
    EXPECT_FLOAT_EQ(alpha(*chest->child(3)), 0.5f);
    EXPECT_FLOAT_EQ(alpha(*chest->child(0)), 1);
}

// An ordinary coin with maxaika at 200 would fade from its first step and be gone after 201. The
// 400 steps pass both points, and aika staying at 0 shows that the lifetime is not even counted.
TEST_F(Pickups, ANetworkCoinNeverFadesOrGoes) {
    engine::GameObject* coin = pickup("lisacoin");
    auto* life = coin->getComponent<game::lisacoinia>();
    life->onkomulticoin = 1;
    life->maxaika = 200;
    steps(400);
    EXPECT_FALSE(coin->destroyed());
    EXPECT_FLOAT_EQ(alpha(*coin), 1);
    EXPECT_FLOAT_EQ(life->aika, 0);
}

TEST_F(Pickups, TheSparkleShowsFromGraphicsLevelTwo) {
    for (int level = 0; level < 4; ++level) {
        // Stored before the pickups are made, so that their first frame already reads this level.
        e.prefs().setInt("shadow2", level);
        for (const char* t : {"lisacoin", "arkku"}) {
            engine::GameObject* p = pickup(t);
            e.frame();
            EXPECT_EQ(p->child(2)->activeSelf(), level > 1) << t << " on level " << level;
        }
    }
}

// The main ride's first map carries a spawner with its eight places in both track versions.
TEST_F(Pickups, TheFirstMapsTracksSpawnPickups) {
    for (const char* track : {"rata1", "ratahd1"}) {
        engine::GameObject* t = scene().instantiate(track);
        ASSERT_TRUE(t) << track;
        auto* c = t->getComponentInChildren<game::coinspawner>();
        ASSERT_TRUE(c) << track;
        ASSERT_EQ(c->spawnpaikat.size(), 8u);
        // The places must belong to this copy of the track; references to objects outside it would
        // put pickups somewhere else.
        for (auto& place : c->spawnpaikat) EXPECT_TRUE(place && place->isChildOf(t));
        // One frame runs the spawner's start step. The draw is left random here, so the test adds
        // up the children of all eight places instead of expecting one in particular.
        e.frame();
        int placed = 0;
        for (auto& place : c->spawnpaikat) placed += place->childCount();
        EXPECT_EQ(placed, 1) << track;
        scene().destroy(t);
        // Lets the removal finish before the other track version is made.
        e.frame();
    }
}

}  // namespace
