// Crashes in the ride scene: hard contacts and what breaks off, over-rotated wheelies and
// stoppies, the engine blow-up, the reset, and the crash paths of network rides and of rides
// without the rider's crash sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "game/riding/BikeAnimation.h"
#include "stunt_fixture.h"

namespace test_chat {

// Stands in for the in-ride chat on "chatScripts": keeps the lines it was asked to post.
class chatlines : public engine::Component {
  public:
    // Kept in the order of arrival, so a test can check the whole history as well as the latest
    // line.
    std::vector<std::string> lines;
    void lahetaviesti(std::string s) { lines.push_back(s); }
};

// Registering the method under its string name lets it be called by name, without the caller
// knowing this test's type.
REGISTER_COMPONENT(chatlines) {
    c.method("lahetaviesti", &chatlines::lahetaviesti);
}

}  // namespace test_chat

namespace {

using ride_test::StuntRide;

// Fills in just the object that was hit. The tests choose the outcome through that object's tag
// and the speed and wheelie angle written into the moped, so the contact has no points or impulse
// of its own.
engine::Collision hitBy(engine::GameObject& other) {
    engine::Collision c;
    c.gameObject = &other;
    return c;
}

class Crash : public StuntRide {
  protected:
    // Parts of the moped that a crash may knock off, by tag or by name.
    engine::GameObject* part(const char* name, const char* tag = "") {
        // The part starts as a bare child of the moped. With the default empty tag it keeps the
        // tag it was created with, so the breakage has to find it by name.
        engine::GameObject* p = e.scene().create(name, findMoped());
        if (*tag) p->setTag(tag);
        return p;
    }
    // Each call makes a new object, so two contacts in one test come from two different objects
    // and not from the same one twice.
    engine::GameObject& car(const char* tag = "car") {
        engine::GameObject* o = e.scene().create("traffic");
        o->setTag(tag);
        return *o;
    }
    // A broken part is retagged, cut loose from the moped, and given a rigidbody and a box. The
    // parts made above start without these components, so finding them shows that the breakage
    // added them.
    static bool broken(engine::GameObject* p) {
        return p->tag() == "tankki" && p->parent() == nullptr &&
               p->getComponent<engine::Rigidbody>() && p->getComponent<engine::BoxCollider>();
    }
};

TEST_F(Crash, SlowHitBreaksTheFrontOnceWithoutCrashing) {
    game::BikeControl& b = ride();
    engine::GameObject* fender = part("fender", "lokari");
    engine::GameObject* cover = part("etukate");
    engine::GameObject* seat = part("penkki");
    // At 35 with no wheelie the hit is hard enough for the front pieces but not for a crash, so
    // the seat stays on and the ride goes on.
    b.speed = 35;
    b.Wheelie = 0;
    b.Endo = 0;
    b.crashes.contact(b, hitBy(car()));
    EXPECT_TRUE(broken(fender));
    EXPECT_TRUE(broken(cover));
    EXPECT_FALSE(broken(seat));
    EXPECT_EQ(b.ready, 1);
    EXPECT_EQ(b.crashes.tormas, 1);
    // Added after the first contact, under a tag the crash rules break. It stays attached because
    // the first contact has set the flag that stops this breakage from running again.
    engine::GameObject* later = part("guard", "etualasuoja");
    b.crashes.contact(b, hitBy(car()));
    EXPECT_FALSE(broken(later)) << "the first-contact breakage runs once";
    EXPECT_EQ(b.ready, 1);
}

struct HitCase {
    float speed;
    float wheelie;
    bool crashes;
    bool frontRim;  // over 50
    bool rearRim;   // over 70
};

class HardHit : public Crash, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HardHit, CrashesAndBreaksBySpeed) {
    const HitCase& c = GetParam();
    game::BikeControl& b = ride();
    engine::GameObject* front = part("rim", "etuvanne");
    engine::GameObject* rear = part("rim2", "takavanne");
    engine::GameObject* seat = part("penkki");
    // Starting from zero makes the 15 coins below the whole payment for a running wheelie of 10 at
    // level 5.
    e.prefs().setInt("coins", 0);
    b.stunts.mytime = 10;
    b.mylevel = 5;
    b.speed = c.speed;
    b.Wheelie = c.wheelie;
    b.crashes.contact(b, hitBy(car("este")));
    EXPECT_EQ(b.ready, c.crashes ? 0 : 1);
    EXPECT_EQ(broken(seat), c.crashes);
    EXPECT_EQ(broken(front), c.frontRim);
    EXPECT_EQ(broken(rear), c.rearRim);
    if (c.crashes) {
        EXPECT_EQ(prefInt("coins"), 15) << "the running wheelie is banked";
        EXPECT_EQ(prefInt("exp"), 100);
        EXPECT_EQ(b.stunts.mytime, 0);
    }
}

// At 35 a wheelie of 0.5 turns a harmless hit into a crash, while at 25 even a wheelie of 30 does
// not. Without a wheelie, 60 crashes and takes the front rim, as it is over 50 but under 70, and
// 80 takes both rims.
INSTANTIATE_TEST_SUITE_P(Speeds, HardHit,
                         ::testing::Values(HitCase{35, 0, false, false, false},
                                           HitCase{35, 0.5f, true, false, false},
                                           HitCase{60, 0, true, true, false},
                                           HitCase{80, 0, true, true, true},
                                           HitCase{25, 30, false, false, false}));

TEST_F(Crash, EveryWheelEffectGoes) {
    game::BikeControl& b = ride();
    // Several copies, because removing just the first one found would leave two behind and fail
    // the check.
    for (int i = 0; i < 3; ++i) e.scene().create("WheelParticle");
    b.speed = 60;
    b.crashes.contact(b, hitBy(car()));
    e.frame();
    EXPECT_TRUE(e.scene().findAll("WheelParticle").empty());
}

TEST_F(Crash, WheelieOverRotationOnTheGroundOnly) {
    game::BikeControl& b = ride();
    struct {
        int air, pause, immortal;
        bool crashes;
    } cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {0, 1, 0, false}, {0, 0, 1, false}};
    // The first case has every guard at 0 and crashes. Each of the others raises a single guard
    // (in the air, paused or immortal), and that alone must prevent the crash.
    ASSERT_TRUE(b.coinobject);
    auto* counter = b.coinobject->getComponent<engine::Text>();
    for (auto c : cases) {
        e.prefs().setInt("coins", 0);
        counter->text = "0";
        // The crashing case changes the ride's state, so the inputs are written again for each
        // case and none inherits the result of the one before.
        b.ready = 1;
        b.stunts.mytime = 10;
        b.mylevel = 5;
        b.Wheelie = 111;
        b.flight.onflyy = c.air;
        b.olipaussil = c.pause;
        b.crashes.kuolematon = c.immortal;
        b.crashes.wheelieOverRotation(b);
        // A crash sets the wheelie angle back to 0, and a prevented one leaves it at 111, so the
        // angle tells the two apart.
        EXPECT_EQ(b.Wheelie == 0, c.crashes);
        EXPECT_EQ(prefInt("coins"), c.crashes ? 15 : 0);
        EXPECT_EQ(counter->text, "0") << "the crash banks the wheelie without showing it";
    }
    // Experience is not reset between the cases, unlike coins, so this is the total over all four,
    // and it comes from the one case that crashes.
    EXPECT_EQ(prefInt("exp"), 200) << "laske(2 x 10) once";
}

TEST_F(Crash, StoppiePastTheLimitCrashesEvenWhenImmortal) {
    game::BikeControl& b = ride();
    // This flag stops the wheelie crash in the test above. Here it is set to show that the stoppie
    // limit ignores it.
    b.crashes.kuolematon = 1;
    b.Endo = 115;
    b.crashes.stoppieOverRotation(b);
    EXPECT_FLOAT_EQ(b.Endo, 45);
    auto* rider = b.bikeSetting.bikerMan->getComponent<game::BikeAnimation>();
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->keuliko, 1);
}

TEST_F(Crash, EngineBlowsAfterFiftyHotFramesWithTheBigRisk) {
    game::BikeControl& b = ride();
    b.voihajota = 2;
    b.drive.motorRPM = 5200;
    // The check is called directly with no frames between, so the engine speed stays at 5200 and
    // each call counts as one hot frame. The 49th must leave the ride going and the 50th ends it.
    for (int i = 0; i < 49; ++i) b.crashes.engineBlowUp(b);
    EXPECT_EQ(b.ready, 1);
    b.crashes.engineBlowUp(b);
    EXPECT_EQ(b.ready, 0);
    EXPECT_TRUE(b.crash);
    engine::GameObject* cont = e.scene().find("playcontinueparent").get();
    EXPECT_EQ(cont->localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(cont->child(0)->activeSelf());
    e.frame();
    EXPECT_EQ(plays("explosion"), 1);
    EXPECT_TRUE(e.scene().findAll("aaniparent").empty());
}

TEST_F(Crash, ResetGoesToTheSpawnPlaceKeepingTheRotation) {
    game::BikeControl& b = ride();
    engine::GameObject& m = *findMoped();
    // Moved and turned by clearly different amounts, so that going back to the spawn place while
    // still facing 70 degrees can't be mistaken for a full reset of the pose.
    m.setPosition(m.position() + engine::Vec3{5, 0, 40});
    m.setRotation(engine::Quat::euler(0, 70, 0));
    const engine::Quat turned = m.rotation();
    b.stunts.mytime = 33;
    b.stunts.eturengasoliylhaal = 1;
    b.nollaa();
    EXPECT_EQ(m.position(), e.scene().find("spawnplace")->position());
    EXPECT_NEAR(engine::dot(m.forward(), turned * engine::Vec3{0, 0, 1}), 1, 1e-4);
    EXPECT_EQ(b.stunts.mytime, 0);
    EXPECT_EQ(b.stunts.eturengasoliylhaal, 0);
}

TEST_F(Crash, NetworkCrashIsToldOnce) {
    game::BikeControl& b = ride();
    auto* chat = e.scene().create("chatScripts")->addComponent<test_chat::chatlines>();
    // Parked far off screen, the menu counts as hidden, so the first contact may report the crash.
    // The second contact then finds it shown and must add no line.
    e.scene().find("crashmenu")->setLocalPosition({9990, 9990, 0});
    b.ismultiplayer = 1;
    b.speed = 20;
    b.crashes.contact(b, hitBy(car("este")));
    b.crashes.contact(b, hitBy(car("este")));
    EXPECT_EQ(b.ready, 1) << "a network ride stays drivable behind its crash menu";
    EXPECT_EQ(chat->lines, std::vector<std::string>{"Crashed"});
    // The continue button hides the menu; the next crash is told again.
    e.scene().find("crashmenu")->setLocalPosition({9990, 9990, 0});
    b.crashes.kuolematon = 0;  // the first ride's tutorial protects the moped
    b.Wheelie = 111;
    b.crashes.wheelieOverRotation(b);
    EXPECT_EQ(chat->lines.back(), "Wheelied over");
}

// A ride scene without the rider's full crash sequence: the crash itself stops the moped.
TEST_F(Crash, OtherRidesStopTheMopedOnEveryCrashPath) {
    e.loadSceneNow(8);
    e.frame();
    engine::GameObject* m = e.scene().instantiate("mopo0", {0, 1, 0}, engine::Quat::identity());
    m->setName("mopo");
    e.frame();
    game::BikeControl& b = bike();
    // The four paths share one moped and capture it by reference, so each runs on the state the
    // loop has just prepared.
    const std::vector<std::function<void()>> paths = {
        [&] { b.Endo = 115, b.crashes.stoppieOverRotation(b); },
        [&] { b.Wheelie = 111, b.crashes.wheelieOverRotation(b); },
        [&] { b.kaatuunyttimer(); },
        [&] { b.kaataa(); },
    };
    for (const auto& crash : paths) {
        // The previous path has left this at 0, so without the reset the check would pass even if
        // the next path did nothing. The air and pause flags are cleared because either would
        // prevent the wheelie crash.
        b.ready = 1;
        b.flight.onflyy = 0;
        b.olipaussil = 0;
        crash();
        EXPECT_EQ(b.ready, 0);
    }
}

}  // namespace
