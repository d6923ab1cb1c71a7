// The world props: pedestrians' drawn outfits on the generated model, the knocked-down
// pedestrian's cry and count, mopeds riding past, delayed and random props, the details the
// graphics levels drop, the turning wheel and the navigation surface added at the start.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/modes/props/enemymopoa.h"
#include "game/modes/props/jalankulkija.h"
#include "game/modes/props/katumies.h"
#include "game/modes/props/kustomointi.h"
#include "game/modes/props/mopospawnii.h"
#include "game/modes/props/randomparent.h"
#include "game/modes/props/rengaspyorii.h"
#include "game/modes/tasks/taskmanager.h"
#include "tests/game/modes/world_fixture.h"

namespace {

// Puts each prop in a live scene, fixes its random draws by queueing them on the engine's
// generator, runs frames or physics steps, then reads which children are active, what plays and
// what the preferences hold. Objects from prop start with their variants switched off, so whatever
// shown lists later was switched on by the component. Draws are taken in the order queued, so they
// must be queued before the frame or step that uses them. Scene and preferences last through the
// loop turns of a test, so the knock-down count runs on from one turn to the next.
class Props : public WorldTest {
  protected:
    // An object with `n` children switched off and the prop component T.
    template <class T>
    T* prop(int n = 2) {
        engine::GameObject* o = scene().create("prop");
        for (int k = 0; k < n; ++k) scene().create("variant" + std::to_string(k), o)->setActive(false);
        return o->addComponent<T>();
    }
    static std::vector<int> shown(const engine::GameObject& o) {
        std::vector<int> out;
        for (int k = 0; k < o.childCount(); ++k)
            if (o.child(k)->activeSelf()) out.push_back(k);
        return out;
    }
    // Looks at children first to first + count - 1 but reports their index in the parent, so
    // trousers 2 in the slots from 35 comes back as 37. The range must lie within the children, as
    // nothing here checks it.
    static std::vector<int> shownFrom(const engine::GameObject& o, int first, int count) {
        std::vector<int> out;
        for (int k = first; k < first + count; ++k)
            if (o.child(k)->activeSelf()) out.push_back(k);
        return out;
    }
};

// The draw order is hat flag, hat, jacket, trousers, shoes, extra, hair, beard.
TEST_F(Props, APedestrianWearsWhatIsDrawn) {
    struct Row {
        int hatFlag, hat, jacket, trousers, shoes, extra, hair, beard;
    };
    const Row rows[] = {{1, 7, 0, 2, 3, 5, 4, 12}, {0, 19, 3, 0, 0, 14, 9, 10}};
    for (const Row& r : rows) {
        e.random().queue({double(r.hatFlag), double(r.hat), double(r.jacket), double(r.trousers),
                          double(r.shoes), double(r.extra), double(r.hair), double(r.beard)});
        engine::GameObject* p = scene().instantiate("pedestrian");
        ASSERT_TRUE(p);
        // The child indices below hold for this model only, so another child count stops the test
        // before they are read.
        ASSERT_EQ(p->childCount(), 44);
        e.frame();
        // All eight values were taken, the hat's too when its flag is 0; a leftover would shift
        // every draw of the next row.
        EXPECT_EQ(e.random().queued(), 0u);
        EXPECT_EQ(shown(*p->child(3)), r.hatFlag ? std::vector<int>{r.hat} : std::vector<int>{});
        EXPECT_EQ(shownFrom(*p, 29, 4), std::vector<int>{29 + r.jacket});
        EXPECT_EQ(shownFrom(*p, 35, 4), std::vector<int>{35 + r.trousers});
        EXPECT_EQ(shownFrom(*p, 40, 4), std::vector<int>{40 + r.shoes});
        EXPECT_EQ(shown(*p->child(0)), std::vector<int>{r.extra});
        EXPECT_EQ(shownFrom(*p->child(2), 0, 15), std::vector<int>{r.beard});
        // Child 2 holds the beards from 0 and the hair from 46, so hair 4 shows child 50.
        EXPECT_EQ(shownFrom(*p->child(2), 46, 15), std::vector<int>{46 + r.hair});
        scene().destroy(p);
    }
}

TEST_F(Props, ARagdollKeepsItsModelsLookUntilAskedToApplyOne) {
    engine::GameObject* p = scene().instantiate("pedestrian");
    auto* outfit = p->getComponent<game::kustomointi>();
    // Must be set before the first frame, which then leaves the model's look alone: jacket slot 29
    // and hair 55, which is 46 + 9.
    outfit->onkoragdol = 1;
    e.frame();
    EXPECT_EQ(shownFrom(*p, 29, 4), std::vector<int>{29});
    EXPECT_EQ(shown(*p->child(0)), (std::vector<int>{14, 22}));
    EXPECT_EQ(shownFrom(*p->child(2), 46, 15), std::vector<int>{55});
    outfit->takki = 2;
    outfit->tukka = 1;
    outfit->vaiha();
    EXPECT_EQ(shownFrom(*p, 29, 4), std::vector<int>{31});
    EXPECT_EQ(shownFrom(*p->child(2), 46, 15), std::vector<int>{47});
}

TEST_F(Props, AKnockedDownPedestrianCriesAndCounts) {
    e.prefs().setInt("kaato", 3);
    // The queued draw picks the clip, and the stored count of 3 goes to 4 in the first turn and 5
    // in the second.
    for (int cry : {1, 0}) {
        e.random().queue(cry);
        engine::GameObject* k = scene().instantiate("katumies");
        ASSERT_TRUE(k);
        e.frame();
        auto* a = k->getComponent<engine::AudioSource>();
        EXPECT_TRUE(a->isPlaying());
        EXPECT_EQ(a->clip->name(), cry ? "huuto1" : "huuto0");
        EXPECT_EQ(k->getComponent<game::katumies>()->kaatunum, cry ? 4 : 5);
        EXPECT_EQ(k->getComponentInChildren<game::kustomointi>()->onkoragdol, 1);
    }
    EXPECT_EQ(e.prefs().getInt("kaato"), 5);
}

// Only the player's moped knocks a pedestrian down; the lying one wears the same outfit, and the
// task button and the knock-down count hear of it once.
TEST_F(Props, TheMopedKnocksAPedestrianDownInItsOutfit) {
    auto* tasks = scene().create("taskmanager")->addComponent<game::taskmanager>();
    // Read in draw order this is no hat, jacket 2, trousers 1, shoes 3, extra 5, hair 4 and beard
    // 12, so the lying figure must show 29 + 2 = 31, 35 + 1 = 36 and 46 + 4 = 50.
    e.random().queue({0, 0, 2, 1, 3, 5, 4, 12});
    engine::Ref<engine::GameObject> p = scene().instantiate("pedestrian");
    p->setPosition({0, 0, 10});
    e.frame();
    tasks->tasknumber = 3;
    // Both bodies are built alike and differ in name alone, so the name decides the outcome.
    // Gravity is off to keep them from falling away from the pedestrian.
    auto body = [&](const char* name) {
        engine::GameObject* o = scene().create(name);
        o->addComponent<engine::Rigidbody>()->useGravity = false;
        o->addComponent<engine::BoxCollider>()->setSize({0.6f, 1.2f, 1.8f});
        o->setPosition({0, 0.8f, 10});
        return o;
    };
    engine::GameObject* car = body("car");
    steps(3);
    EXPECT_FALSE(p->destroyed()) << "a body other than the moped passes";
    scene().destroy(car);
    body("mopo");
    e.random().queue(0);  // the cry
    steps(3);
    // The Ref may be empty or still lead to an object marked destroyed; either way the pedestrian
    // is gone.
    EXPECT_TRUE(!p || p->destroyed());
    engine::GameObject* down = scene().find("katumies").get();
    ASSERT_TRUE(down);
    engine::GameObject& lying = *down->child(0);
    EXPECT_EQ(shownFrom(lying, 29, 4), std::vector<int>{31});
    EXPECT_EQ(shownFrom(lying, 35, 4), std::vector<int>{36});
    EXPECT_EQ(shownFrom(*lying.child(2), 46, 15), std::vector<int>{50});
    EXPECT_EQ(e.prefs().getInt("kaato"), 1);
    EXPECT_FLOAT_EQ(tasks->taskmeter, 1);
    // The moped is not removed, so a second hit would show here as a count of 2 or a second
    // katumies.
    steps(10);
    EXPECT_EQ(e.prefs().getInt("kaato"), 1);
    EXPECT_EQ(scene().findAll("katumies").size(), 1u);
}

TEST_F(Props, PassingMopedsRideByAndOnlyTheFastOnePlaysItsFlyBy) {
    for (int fast : {1, 0}) {
        engine::Ref<engine::GameObject> m = scene().create("passer");
        auto* src = m->addComponent<engine::AudioSource>();
        src->clip = engine::ClipAsset::load("engine_low");
        auto* p = m->addComponent<game::enemymopoa>();
        p->mopoiso = fast;
        p->fastpass = engine::ClipAsset::load("fastpass");
        m->setPosition({0, 0, -10});
        m->setEulerAngles({0, 0, 0});
        const float speed = fast ? 0.4f : 0.2f;
        // The way from z -10 to 25 is 35: at 0.4 a step 87.5 is cut to 87, at 0.2 it comes to 175.
        const int flyBy = static_cast<int>(35 / speed);  // the step that passes z 25
        steps(flyBy - 1);
        EXPECT_NEAR(m->position().z, -10 + speed * (flyBy - 1), 1e-2);
        EXPECT_EQ(p->soitti, 0);
        // These two steps cross z 25 at both speeds: from 24.4 to 25.2 for the fast one, from 24.8
        // to 25.2 for the slow one.
        steps(2);
        EXPECT_EQ(p->soitti, fast);
        EXPECT_EQ(src->clip->name(), fast ? "fastpass" : "engine_low");
        // Stops just short of z 80: the fast one has made 221 steps and is at 78.4, the slow one
        // 447 and is at 79.4.
        steps(static_cast<int>(55 / speed) - 4);
        EXPECT_FALSE(m->destroyed());
        steps(4);
        EXPECT_TRUE(!m || m->destroyed()) << "gone past z 80";
    }
}

TEST_F(Props, ADelayedPropShowsByItsDrawOnHighLevelsOnly) {
    struct Row {
        int level, r;
        std::vector<int> shows;
    };
    // The rows sit on the edges of the draw: 49 shows child 0, 50 and 80 show nothing, 81 shows
    // child 1.
    const Row rows[] = {{2, 49, {0}}, {3, 50, {}}, {2, 80, {}}, {3, 81, {1}}};
    for (const Row& row : rows) {
        e.prefs().setInt("shadow2", row.level);
        // The first draw is the delay in steps, the second decides which child shows.
        e.random().queue({50, double(row.r)});
        auto* p = prop<game::mopospawnii>();
        e.frame();
        EXPECT_EQ(p->laskeeko, 1);
        EXPECT_FLOAT_EQ(p->aikajollonalkaa, 50);
        // The frame above may have counted some steps already, so only the rest up to 50 are run.
        // At 50 the prop still waits; step 51 ends the wait.
        steps(50 - static_cast<int>(p->aika));
        EXPECT_EQ(p->laskeeko, 1) << "shows once the count exceeds the delay";
        EXPECT_TRUE(shown(p->obj()).empty());
        steps(1);
        EXPECT_EQ(p->laskeeko, 0);
        EXPECT_EQ(shown(p->obj()), row.shows) << "r " << row.r;
    }
    for (int level : {0, 1}) {
        e.prefs().setInt("shadow2", level);
        auto* p = prop<game::mopospawnii>();
        steps(1600);
        EXPECT_EQ(p->laskeeko, 0);
        EXPECT_FLOAT_EQ(p->aika, 0);
        EXPECT_TRUE(shown(p->obj()).empty());
    }
}

TEST_F(Props, ARandomPropShowsOneOfThreeOrTen) {
    auto* three = prop<game::randomparent>(3);
    e.random().queue(2);
    e.frame();
    EXPECT_EQ(shown(three->obj()), std::vector<int>{2});
    auto* ten = prop<game::randomparent>(10);
    // Has to be set before the frame that draws, as it widens the choice from three children to
    // ten.
    ten->randoms = 1;
    e.random().queue(9);
    e.frame();
    EXPECT_EQ(shown(ten->obj()), std::vector<int>{9});
}

TEST_F(Props, DetailsGoOnTheLowGraphicsLevels) {
    for (int level = 0; level < 4; ++level) {
        e.prefs().setInt("shadow2", level);
        engine::GameObject* one = scene().create("lamp");
        scene().create("glow", one);
        one->addComponent("poistaja");
        engine::GameObject* two = scene().create("bollards");
        scene().create("chain", two);
        two->addComponent("poistaja2");
        e.frame();
        // At level 1 the two part ways: poistaja keeps its child and poistaja2 hides its own.
        EXPECT_EQ(one->child(0)->activeSelf(), level > 0) << level;
        EXPECT_EQ(two->child(0)->activeSelf(), level > 1) << level;
    }
}

TEST_F(Props, TheWheelTurnsADegreeAFrameUntilStopped) {
    auto* w = prop<game::rengaspyorii>(0);
    e.frame();
    const engine::Quat before = w->obj().localRotation();
    e.runFrames(30);
    EXPECT_NEAR(engine::angleBetween(before, w->obj().localRotation()), 30, 0.1);
    // A turn about X leaves the X axis in place; 30 degrees about Y or Z would bring this value
    // down to about 0.87.
    EXPECT_NEAR((w->obj().localRotation() * engine::Vec3::right()).x, 1, 1e-4) << "about X";
    w->stoppaamut();
    const engine::Quat stopped = w->obj().localRotation();
    e.runFrames(10);
    EXPECT_EQ(w->obj().localRotation(), stopped);
}

TEST_F(Props, TheNavigationSurfaceIsAddedAtTheStart) {
    engine::GameObject* ground = scene().create("streets");
    ground->addComponent<engine::BoxCollider>()->setSize({20, 1, 20});
    ground->addComponent("lisaaja");
    EXPECT_FALSE(ground->getComponent<engine::NavSurface>());
    e.frame();
    EXPECT_TRUE(ground->getComponent<engine::NavSurface>());
}

}  // namespace
