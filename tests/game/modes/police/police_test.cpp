// The police: the chase check's rows, the following car's speed, siren and light, the
// knock-down, the wheels, a lost moped, the wanted-level stars' stages and the road blocks.
#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "tests/game/modes/police/police_fixture.h"

namespace {

using police_test::PoliceTest;
using engine::Vec3;
using Chase = PoliceTest;

// Each row forces a car into one state, sets the distance and the moped's show-off, and calls the
// check once by hand. A waiting car starts below 80, a free one below 300; a running chase still
// holds at 300 and ends at 300.1. To start, the moped must also show off: wheelie 1 at speed 90
// does not count, while wheelie 1.5 or speed 91 does.
TEST_F(Chase, EachRowOfTheCheckAtItsEdges) {
    struct Case {
        const char* what;
        int chasing, waiting;
        float d, wheelie, speed;
        int chasingAfter, waitingAfter;
        bool sirenAfter, starsStarted;
    };
    const Case cases[] = {
        {"waiting, at 80", 0, 1, 80, 0, 100, 0, 1, false, false},
        {"waiting, just in reach", 0, 1, 79.9f, 0, 100, 1, 0, true, true},
        {"waiting, no show-off", 0, 1, 10, 1, 90, 0, 1, false, false},
        {"waiting, a wheelie", 0, 1, 10, 1.5f, 0, 1, 0, true, true},
        {"free, at 300", 0, 0, 300, 0, 100, 0, 0, false, false},
        {"free, in reach", 0, 0, 299.9f, 0, 91, 1, 0, true, false},
        {"free, no show-off", 0, 0, 20, 1, 90, 0, 0, false, false},
        {"chasing, at 300", 1, 0, 300, 0, 0, 1, 0, true, false},
        {"chasing, beyond 300", 1, 0, 300.1f, 0, 0, 0, 0, false, false},
        {"chasing waiting, at 100", 1, 1, 100, 0, 0, 1, 1, true, false},
        {"chasing waiting, near", 1, 1, 99.9f, 0, 0, 1, 0, true, false},
    };
    addStars();
    addMoped({0, 0, 1000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stars outlive a row, so the mark left by an earlier chase is cleared or it would
        // decide this row's result.
        stars->jahtaako = 0;
        game::policecar& p = car({0, 0, 0}, c.waiting);
        e.runSeconds(1.1);  // its target taken
        p.onkokohdetta = c.chasing;
        p.oottaa = c.waiting;
        // A chase set by hand has no siren yet. Started here, it shows that the check keeps it at
        // 300 and silences it at 300.1.
        if (c.chasing) siren(p).play();
        bike->Wheelie = c.wheelie;
        bike->speed = c.speed;
        placeAt(p, c.d);
        p.checkifgo();
        EXPECT_EQ(p.onkokohdetta, c.chasingAfter);
        EXPECT_EQ(p.oottaa, c.waitingAfter);
        EXPECT_EQ(siren(p).isPlaying(), c.sirenAfter);
        EXPECT_EQ(stars->jahtaako, c.starsStarted ? 1 : 0);
        if (c.starsStarted) {
            EXPECT_EQ(p.isgoing, 1);
        }
        e.scene().destroy(p.gameObject());
        mopo->setPosition({0, 0, 1000});
        e.frame();
    }
}

// Both cars are about 63 from the moped (the root of 20 * 20 + 60 * 60), within the 80 and the 300
// of the check. The test sets no wheelie or speed, so being near must not be enough for a chase.
TEST_F(Chase, AWaitingCarStandsAndAFreeCarFollowsFromItsStart) {
    addStars();
    addMoped({0, 0, 60});
    game::policecar& waiting = car({-20, 0, 0}, 1);
    game::policecar& free = car({20, 0, 0}, 0, nullptr, false);
    e.runSeconds(0.9);
    EXPECT_EQ(free.isgoing, 0);
    EXPECT_FALSE(free.agent->enabled());
    e.runSeconds(3);
    EXPECT_EQ(waiting.isgoing, 0);
    EXPECT_NEAR(engine::distance(waiting.obj().position(), {-20, 0, 0}), 0, 0.3f);
    EXPECT_EQ(free.isgoing, 1);
    EXPECT_TRUE(free.agent->enabled());
    EXPECT_GT(free.obj().position().z, 10) << "it drove toward the moped";
    EXPECT_EQ(free.onkokohdetta, 0) << "following, not chasing";
    EXPECT_FLOAT_EQ(siren(free).volume, 0);
}

// The speed is picked from the distance stored before the frame, so the rows write p.distance by
// hand while the car really is 20 away, too far for a knock-down. A stored 15 gives 30, 14.9 and 4
// give 10, and 3.9 gives 0.
TEST_F(Chase, TheChasersSpeedFollowsItsLastDistanceAndItKnocksTheRiderOffOnce) {
    addMoped({0, 0, 1000});
    game::policecar& p = car({0, 0, 0}, 0);
    e.runSeconds(1.1);
    p.onkokohdetta = 1;
    struct Case {
        float before, speed;
    };
    for (const Case& c : {Case{15, 30}, Case{14.9f, 10}, Case{4, 10}, Case{3.9f, 0}}) {
        placeAt(p, 20);
        p.distance = c.before;
        e.frame();
        EXPECT_FLOAT_EQ(p.agent->speed, c.speed) << c.before;
    }
    placeAt(p, 3.5f);
    p.distance = 3.5f;
    e.frame();
    EXPECT_FLOAT_EQ(p.agent->speed, 0);
    EXPECT_EQ(bike->ready, 1) << "3.5 away knocks nobody off";
    EXPECT_EQ(p.onkokohdetta, 1);
    placeAt(p, 2.9f);
    e.frame();
    EXPECT_EQ(bike->ready, 0) << "knocked off";
    EXPECT_EQ(p.onkokohdetta, 0) << "the chase ends";
    // The rider is put back while the car is still as near. The knock-down ended the chase, so
    // another frame must leave him on.
    bike->ready = 1;
    e.frame();
    EXPECT_EQ(bike->ready, 1) << "once";
}

TEST_F(Chase, TheSirenIsLouderNearerAndTheLightFlashesAndStaysWhenTheChaseEnds) {
    addMoped({0, 0, 1000});
    game::policecar& p = car({0, 0, 0}, 0);
    e.runSeconds(1.1);
    placeAt(p, 40);
    p.distance = 40;
    e.frame();
    EXPECT_FLOAT_EQ(siren(p).volume, 0) << "following";
    p.onkokohdetta = 1;
    placeAt(p, 40);
    p.distance = 40;
    e.frame();
    EXPECT_NEAR(siren(p).volume, 0.6f, 1e-4);
    float lo = 100, hi = -100;
    // The light swings between 1 and 11 at 15 a second, so there and back takes 20 / 15 = 1.33 s
    // and the loop covers a full swing. A frame moves it by 0.25, hence the limits 1.3 and 10.7
    // just inside the ends.
    for (int i = 0; i < 90; ++i) {  // 1.5 s
        placeAt(p, 40);
        e.frame();
        const float expected =
            1 + engine::mathf::pingPong(static_cast<float>(e.time().time) * 15, 10);
        EXPECT_NEAR(p.mylight->intensity, expected, 1e-3);
        lo = std::min(lo, p.mylight->intensity);
        hi = std::max(hi, p.mylight->intensity);
    }
    EXPECT_LT(lo, 1.3f);
    EXPECT_GT(hi, 10.7f);
    placeAt(p, 400);
    p.checkifgo();
    ASSERT_EQ(p.onkokohdetta, 0);
    const float kept = p.mylight->intensity;
    e.runFrames(20);
    EXPECT_FLOAT_EQ(p.mylight->intensity, kept);
}

TEST_F(Chase, TheWheelsTurnOnlyBeyondSevenPointTwo) {
    addMoped({0, 0, 1000});
    game::policecar& p = car({0, 0, 0}, 0);
    e.runSeconds(1.1);
    // The agent is halted and the physics step called directly, so no frame comes between to
    // measure the distance anew over the written value.
    p.agent->stop();
    const engine::Quat start = p.rengas1->localRotation();
    p.distance = 7.2f;
    p.fixedUpdate();
    EXPECT_NEAR(engine::angleBetween(p.rengas1->localRotation(), start), 0, 1e-3);
    p.distance = 7.3f;
    p.fixedUpdate();
    EXPECT_NEAR(engine::angleBetween(p.rengas4->localRotation(), start), 5, 1e-2);
}

TEST_F(Chase, ALostMopedStopsTheCarAndItFollowsAgainOnceTheMopedIsBack) {
    addMoped({0, 0, 60});
    game::policecar& p = car({0, 0, 0}, 0);
    e.runSeconds(2.5);
    ASSERT_EQ(p.isgoing, 1);
    e.scene().destroy(mopo);
    e.runSeconds(3);  // the check at 5 s finds no moped
    addMoped({0, 0, 60});
    // The new moped is there from 5.5 s on. At 10.7 s the car still stands and at 15.7 s it
    // drives, so picking up a new moped takes more than five seconds.
    e.runSeconds(5.2);
    EXPECT_EQ(p.isgoing, 0);
    EXPECT_TRUE(p.agent->isStopped);
    e.runSeconds(5);
    EXPECT_EQ(p.isgoing, 1);
    EXPECT_FALSE(p.agent->isStopped);
}

TEST_F(Chase, AWaitingCarChasesAfterTheStarsAreGone) {
    addStars();
    addMoped({0, 0, 1000});
    game::policecar& p = car({0, 0, 0}, 1);
    e.runSeconds(1.1);
    // Starting a waiting car's chase normally marks the stars too. With them gone, the check must
    // get past that step and still set the car going.
    e.scene().destroy(stars);
    e.frame();
    bike->speed = 120;
    placeAt(p, 30);
    p.checkifgo();
    EXPECT_EQ(p.onkokohdetta, 1);
    EXPECT_EQ(p.isgoing, 1);
    EXPECT_EQ(p.oottaa, 0);
}

using Stars = PoliceTest;

TEST_F(Stars, TheStagesLightStarsBringCarsAndSpeedThemUp) {
    addStars();
    addMoped({0, 0, 1000});
    addGroup();
    e.frame();
    stars->laskeenyt();
    auto lit = [&] {
        int n = 0;
        for (auto* i : star) n += i->sprite.name == "star";
        return n;
    };
    auto on = [&] {
        int n = 0;
        for (int k = 0; k < 7; ++k) n += group->child(k)->activeSelf();
        return n;
    };
    e.runSeconds(0.03);
    EXPECT_EQ(lit(), 1);
    struct Stage {
        float threshold;
        int stars, cars, speed;
    };
    for (const Stage& st : {Stage{2000, 2, 2, 30}, Stage{5000, 3, 3, 30}, Stage{10000, 4, 3, 40},
                            Stage{15000, 5, 7, 50}}) {
        SCOPED_TRACE(st.threshold);
        // A physics step adds 1 to the timer. For the stage at 2000 it starts from 1999: the first
        // step makes 2000 and lights nothing new, the second makes 2001 and opens the stage.
        stars->timer = st.threshold - 1;
        stars->fixedUpdate();  // one physics step: exactly the threshold, not above it
        EXPECT_EQ(lit(), st.stars - 1);
        stars->fixedUpdate();
        EXPECT_EQ(lit(), st.stars);
        EXPECT_EQ(on(), st.cars);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(member(k).munvauhti, st.speed) << k;
        if (st.threshold < 15000) {
            EXPECT_TRUE(e.scene().findComponent<game::tahtiparent>());
        }
    }
    e.frame();
    EXPECT_FALSE(e.scene().findComponent<game::tahtiparent>())
        << "the stars go after the last stage";
    // The fourth car keeps its 30 even after the last stage; the rise to 50 reached the first
    // three.
    EXPECT_EQ(member(3).munvauhti, 30);
}

using RoadBlock = PoliceTest;

TEST_F(RoadBlock, ItClosesForGoodOnceTheMopedIsMoreThanFiftyAway) {
    engine::GameObject* block = e.scene().create("tiesulku");
    for (const char* n : {"barrier", "barrier2"}) e.scene().create(n, block)->setActive(false);
    auto* obstacle = block->addComponent<engine::NavObstacle>();
    obstacle->size = {12, 2, 1};
    obstacle->setEnabled(false);
    block->addComponent<game::tiesulkuparent>();
    e.runSeconds(1);
    EXPECT_EQ(block->getComponent<game::tiesulkuparent>()->ettiinyt, 0) << "no moped yet";
    addMoped({0, 0, 50});
    e.runSeconds(0.5);
    EXPECT_FALSE(block->child(0)->activeSelf()) << "exactly 50 stays open";
    mopo->setPosition({0, 0, 50.1f});
    e.runFrames(2);
    EXPECT_TRUE(block->child(0)->activeSelf());
    EXPECT_TRUE(block->child(1)->activeSelf());
    EXPECT_TRUE(obstacle->enabled());
    // The component removes itself on closing. Nothing is left to watch the distance, so the
    // moped's return to 1 cannot open the block.
    EXPECT_FALSE(block->getComponent<game::tiesulkuparent>());
    mopo->setPosition({0, 0, 1});
    e.runFrames(2);
    EXPECT_TRUE(block->child(0)->activeSelf()) << "closed for good";
}

}  // namespace
