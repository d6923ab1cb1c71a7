// The moped meeting the world's trigger volumes: every row of the trigger table by its name or
// tag, volumes that match several rows, pickups that pay and go, the cone areas, the nitro
// flame and the obstacle crash.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Text.h"
#include "game/riding/BikeControl.h"
#include "ride_harness.h"
#include "tests/game/asset_engine.h"

namespace {

// Records every call the modes' components would get, as "object.method".
std::vector<std::string> calls;

struct ModeProbe : engine::Component {
    void note(const char* m) { calls.push_back(obj().name() + "." + m); }
    void alotahaaste() { note("alotahaaste"); }
    void koskee() { note("koskee"); }
    void checkpointnow() { note("checkpointnow"); }
    void RemoveCheckpoint() { note("RemoveCheckpoint"); }
    void startrace() { note("startrace"); }
    void otticoinin() { note("otticoinin"); }
    void avaa() { note("avaa"); }
    void sulkee() { note("sulkee"); }
    void tuhoamut() { note("tuhoamut"); }
    void kaatuunytt() { note("kaatuunytt"); }
    void lahetaviesti(std::string line) { calls.push_back(obj().name() + ".lahetaviesti " + line); }
};
REGISTER_COMPONENT(ModeProbe) {
    using P = ModeProbe;
    c.method("alotahaaste", &P::alotahaaste);
    c.method("koskee", &P::koskee);
    c.method("checkpointnow", &P::checkpointnow);
    c.method("RemoveCheckpoint", &P::RemoveCheckpoint);
    c.method("startrace", &P::startrace);
    c.method("otticoinin", &P::otticoinin);
    c.method("avaa", &P::avaa);
    c.method("sulkee", &P::sulkee);
    c.method("tuhoamut", &P::tuhoamut);
    c.method("kaatuunytt", &P::kaatuunytt);
    c.method("lahetaviesti", &P::lahetaviesti);
}

struct Triggers : public game_test::RideTest {
    engine::Text* counter = nullptr;

    Triggers() {
        calls.clear();
        // Its contact callbacks only: the moped here has no wheels to ride on.
        standingMoped();
        bike->ready = 1;
        bike->coins = 100;
        e.prefs().setInt("coins", 100);
        engine::GameObject* coins = s.create("coins");
        counter = coins->addComponent<engine::Text>();
        bike->coinobject = coins;
        bike->nitronpaikka = s.create("nitronpaikka", mopo);
        engine::GameObject* rider = s.create("Player", mopo);
        rider->addComponent<ModeProbe>();
        bike->bikeSetting.bikerMan = rider;
    }

    engine::GameObject* probe(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = s.create(name, parent);
        o->addComponent<ModeProbe>();
        return o;
    }
    engine::GameObject* volume(const std::string& name, const std::string& tag,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* o = probe(name, parent);
        o->setTag(tag);
        o->addComponent<engine::BoxCollider>()->setTrigger(true);
        return o;
    }
    void enter(engine::GameObject* o) {
        bike->onTriggerEnter(*o->getComponent<engine::BoxCollider>());
    }
    void exit(engine::GameObject* o) {
        bike->onTriggerExit(*o->getComponent<engine::BoxCollider>());
    }
};

struct Row {
    const char* name;
    const char* tag;
    int paid;                           // coins the pickup grants
    bool removed;                       // the moped removes the touched object
    std::vector<std::string> expected;  // calls the modes' objects get
};

TEST_F(Triggers, EveryRowOfTheTableActsOnItsNameOrTag) {
    const Row rows[] = {
        {"haaste0", "Untagged", 0, false, {"haaste0.alotahaaste"}},
        {"haaste1", "Untagged", 0, false, {"haaste1.alotahaaste"}},
        {"finish", "wheeliehaastemaali", 1500, false, {"finish.koskee"}},
        {"checkpoint", "Untagged", 0, false, {"maali.checkpointnow"}},
        {"checkpointnakyy", "Untagged", 0, false, {"checkpointnakyy.RemoveCheckpoint"}},
        {"maali", "Untagged", 0, false, {"maali.startrace"}},
        {"coin", "lisacoin", 1500, true, {"taskmanager.otticoinin"}},
        {"chest", "arkku", 10000, true, {}},
        {"item", "hiddenitem", 20000, false, {"item.koskee"}},
        {"netcoin", "multicoin", 1500, false, {"netcoin.tuhoamut"}},
        {"tree", "Untagged", 0, false, {}},  // matches no row
    };
    probe("taskmanager");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        calls.clear();
        // The time attack's finish line object is there for the checkpoint row.
        engine::GameObject* maali = std::string(r.name) == "maali" ? nullptr : probe("maali");
        engine::GameObject* o = volume(r.name, r.tag);
        const int coins = bike->coins;
        const float round = bike->roundcoins;
        enter(o);
        EXPECT_EQ(bike->coins, coins + r.paid);
        if (r.paid) {
            EXPECT_EQ(e.prefs().getInt("coins"), bike->coins);
            EXPECT_EQ(counter->text, std::to_string(bike->coins));
        }
        EXPECT_FLOAT_EQ(bike->roundcoins, round + static_cast<float>(r.paid));
        EXPECT_EQ(o->destroyed(), r.removed);
        EXPECT_EQ(calls, r.expected);
        EXPECT_EQ(bike->ready, 1);
        if (maali) s.destroy(maali);
        e.frame();
    }
    EXPECT_EQ(bike->triggers.roundlisacoin, 1);
}

TEST_F(Triggers, LeavingAnyConeAreaEndsTheBonus) {
    engine::GameObject* a = volume("estecone", "Untagged");
    engine::GameObject* b = volume("estecone", "Untagged");
    enter(a);
    EXPECT_EQ(bike->haastebonus, 1);
    enter(b);
    exit(a);
    EXPECT_EQ(bike->haastebonus, 0) << "leaving one of two overlapping areas ends it";
    exit(b);
    EXPECT_EQ(bike->haastebonus, 0);
    exit(b);  // an exit without its enter (entered while paused) changes nothing
    enter(a);
    EXPECT_EQ(bike->haastebonus, 1);
}

TEST_F(Triggers, AConeAreaGoneOrSwitchedOffWithTheMopedInsideEndsTheBonus) {
    struct Case {
        const char* what;
        void (*remove)(engine::Scene&, engine::GameObject*);
    };
    const Case cases[] = {
        {"destroyed", [](engine::Scene& sc, engine::GameObject* o) { sc.destroy(o); }},
        {"deactivated", [](engine::Scene&, engine::GameObject* o) { o->setActive(false); }},
        {"collider off",
         [](engine::Scene&, engine::GameObject* o) {
             o->getComponent<engine::Collider>()->setEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        engine::GameObject* a = volume("estecone", "Untagged");
        engine::GameObject* b = volume("estecone", "Untagged");
        enter(a);
        enter(b);
        c.remove(s, a);
        e.frame();
        bike->triggers.coneAreaCheck(*bike);
        EXPECT_EQ(bike->haastebonus, 1) << c.what << ": still inside the other area";
        c.remove(s, b);
        e.frame();
        bike->triggers.coneAreaCheck(*bike);
        EXPECT_EQ(bike->haastebonus, 0) << c.what;
    }
}

TEST_F(Triggers, APickupAddsToTheWalletAsStoredLikeAStuntPayout) {
    // A reward paid elsewhere during the ride (a video, the daily task) stays in the wallet.
    e.prefs().setInt("coins", 5000);
    engine::GameObject* coin = volume("coin", "lisacoin");
    auto* pulse = s.find("coins")->addComponent<engine::Animation>();
    pulse->playAutomatically = false;
    engine::PanelClip clip;
    clip.name = "pulse";
    clip.keys.resize(2);
    clip.keys[1].time = 0.3f;
    pulse->clips.push_back(clip);
    enter(coin);
    EXPECT_EQ(e.prefs().getInt("coins"), 6500);
    EXPECT_EQ(bike->coins, 6500);
    EXPECT_EQ(counter->text, "6500");
    EXPECT_TRUE(pulse->isPlaying()) << "the counter's animation plays";
}

// A wallet near the int limit stops at the limit, in memory and as stored: it never wraps
// negative, and a sum that wrapped would be saved for good.
TEST_F(Triggers, AWalletAtTheLimitStaysThereAfterAPayout) {
    for (const int start :
         {std::numeric_limits<int>::max() - 10, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(start);
        e.prefs().setInt("coins", start);
        enter(volume("coin", "lisacoin"));
        EXPECT_EQ(e.prefs().getInt("coins"), std::numeric_limits<int>::max());
        EXPECT_EQ(bike->coins, std::numeric_limits<int>::max());
        EXPECT_EQ(counter->text, std::to_string(std::numeric_limits<int>::max()));
    }
}

TEST_F(Triggers, HiddenItemHintStartsOnEnterAndStopsOnExit) {
    engine::GameObject* item = probe("hiddenitem1");
    engine::GameObject* hint = volume("hiddenitemcollider", "Untagged", item);
    enter(hint);
    exit(hint);
    EXPECT_EQ(calls, (std::vector<std::string>{"hiddenitem1.avaa", "hiddenitem1.sulkee"}));
}

TEST_F(Triggers, NothingIsTakenUntilTheMopedRidesButExitsStillRun) {
    engine::GameObject* coin = volume("coin", "arkku");
    engine::GameObject* cone = volume("estecone", "Untagged");
    enter(cone);
    bike->ready = 0;
    enter(coin);
    EXPECT_EQ(bike->coins, 100);
    EXPECT_FALSE(coin->destroyed());
    exit(cone);
    EXPECT_EQ(bike->haastebonus, 0);
}

TEST_F(Triggers, AVolumeMatchingSeveralRowsGetsThemAllInTableOrder) {
    // A chest that is also an obstacle and the lap's finish line: the crash comes first and
    // the chest is still paid in the same call.
    engine::GameObject* o = volume("maali", "este");
    enter(o);
    EXPECT_EQ(bike->ready, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"Player.kaatuunytt", "maali.startrace"}));
    o->setTag("arkku");
    bike->ready = 1;
    calls.clear();
    enter(volume("haaste0", "wheeliehaastemaali"));
    EXPECT_EQ(calls, (std::vector<std::string>{"haaste0.alotahaaste", "haaste0.koskee"}));
    enter(o);
    EXPECT_EQ(bike->coins, 100 + 1500 + 10000);
    EXPECT_TRUE(o->destroyed());
}

TEST_F(Triggers, AMissingObjectSkipsItsRowOnly) {
    // No "maali" in this scene: the checkpoint row gives up, the chest row still pays.
    engine::GameObject* o = volume("checkpoint", "arkku");
    enter(o);
    EXPECT_EQ(bike->coins, 10100);
    EXPECT_TRUE(o->destroyed());
    // No task on the HUD: the extra coin is paid and counted all the same.
    enter(volume("coin", "lisacoin"));
    EXPECT_EQ(bike->coins, 11600);
    EXPECT_EQ(bike->triggers.roundlisacoin, 1);
}

TEST_F(Triggers, ObstacleCrashEndsTheRideOrTellsTheRoomInANetworkRide) {
    bike->stunts.mytime = 40;
    enter(volume("rock", "este"));
    EXPECT_EQ(bike->ready, 0);
    EXPECT_EQ(bike->stunts.mytime, 0);
    EXPECT_EQ(bike->coins, 100);  // the wheelie in progress is not paid

    calls.clear();
    probe("chatScripts");
    bike->ready = 1;
    bike->ismultiplayer = 1;
    bike->huoneenkka = 300;
    enter(volume("rock", "este"));
    EXPECT_EQ(bike->ready, 1);
    EXPECT_EQ(bike->huoneenkka, 0);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Player.kaatuunytt", "chatScripts.lahetaviesti Crashed"}));
}

TEST_F(Triggers, NitroFlameKeepsThePushUntilTheLastOneBurnsOut) {
    engine::GameObject* first = volume("can", "boostnitro");
    enter(first);
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(bike->boostnitro, 1);
    engine::GameObject& anchor = *bike->nitronpaikka;
    ASSERT_EQ(anchor.childCount(), 1);
    EXPECT_EQ(anchor.child(0)->localPosition(), engine::Vec3(0, 0, 0));
    e.runSeconds(4);
    enter(volume("can", "boostnitro"));
    e.runSeconds(6.5);  // the first flame has lived its 500 steps
    EXPECT_EQ(bike->boostnitro, 1);
    e.runSeconds(4);
    EXPECT_EQ(bike->boostnitro, 0);
    EXPECT_EQ(anchor.childCount(), 0);
}

TEST_F(Triggers, CoinSequencesOfTheScenes) {
    engine::GameObject* levelup = s.create("levelupparent");
    levelup->setLocalPosition({9990, 9990, 0});
    s.create("panel", levelup, false);
    engine::GameObject* calc = s.create("calculatorparent");
    s.create("levelcalculator", calc, false);
    engine::GameObject* label = s.create("landingtext");
    label->addComponent<engine::Text>()->text = "Perfect landing!";
    bike->landingtext = label;
    bike->obj().sendMessage("nollaaviiveella");
    bike->obj().sendMessage("cleartext");
    e.runSeconds(1.1);
    EXPECT_EQ(label->getComponent<engine::Text>()->text, "");
    EXPECT_FALSE(levelup->child(0)->activeSelf());
    e.runSeconds(4);
    EXPECT_EQ(levelup->localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(levelup->child(0)->activeSelf());
    EXPECT_TRUE(calc->child(0)->activeSelf());
}

// The whole path: the ridden moped's body runs into a nitro can on the track.
using NitroRide = ride_test::RideHarness;

TEST_F(NitroRide, APickupOnTheTrackPushesTheMoped) {
    // The same ride twice from standstill, with and without a can at the moped's feet.
    auto speedAfter = [&](bool can) {
        game::BikeControl& b = ride();
        if (can) {
            engine::GameObject* o = e.scene().create("can");
            o->setTag("boostnitro");
            o->setPosition(findMoped()->position() + engine::Vec3(0, 0.6f, 0));
            auto* box = o->addComponent<engine::BoxCollider>();
            box->setTrigger(true);
            box->setSize({3, 3, 3});
        }
        throttle(1.5);
        EXPECT_EQ(b.boostnitro, can ? 1 : 0);
        EXPECT_EQ(e.scene().find("can").get(), nullptr);
        return b.speed;
    };
    const float plain = speedAfter(false);
    // The push lifts the moped off its wheels now and then, and it pushes only on the ground.
    EXPECT_GT(speedAfter(true), plain + 2);
}

}  // namespace
