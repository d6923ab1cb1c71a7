// The moped on the stand: showing, settling, browsing, the shop's preview moped and what a bad
// moped number or a missing object does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/failure.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/common/keys.h"
#include "game/garage/bikebutton.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

using garage_test::Garage;

// The four bits add up to 106. Tests compare the whole mask, so an axis frozen by mistake fails
// just as a missing one does.
constexpr int kStand = 2 | 8 | 32 | 64;  // position x and z, rotation y and z frozen

// The component is dereferenced unchecked, so pass only objects that carry a Rigidbody. Call it
// afresh after each show, because showing a moped can replace the object behind g.stand().
engine::Rigidbody& body(engine::GameObject& o) {
    return *o.getComponent<engine::Rigidbody>();
}

class Stand : public ::testing::Test {
  protected:
    // Both keys are stored before open(), because opening the garage is what reads the saved moped
    // number and puts that moped on the stand.
    void SetUp() override {
        g.prefs().setInt("newplayergarages", 1);
        g.prefs().setInt("mopo", 1);
        g.open();
    }
    Garage g;
};

TEST_F(Stand, SavedMopedStandsHeldThenSettlesUnderPhysics) {
    engine::GameObject& m = g.stand();
    EXPECT_EQ(g.all("mopo1").size(), 1u);
    EXPECT_EQ(m.tag(), "rendermopo");
    EXPECT_EQ(g.record().mopo, 1);
    EXPECT_TRUE(body(m).isKinematic);
    EXPECT_EQ(body(m).constraints, kStand);
    EXPECT_FLOAT_EQ(body(m).drag, 12);
    EXPECT_FLOAT_EQ(body(m).angularDrag, 12);
    // The moped is turned half round and leaned 25 degrees. The angles are read while it is still
    // kinematic, before physics can tilt it.
    const engine::Vec3 e = m.localEulerAngles();
    EXPECT_NEAR(e.y, 180, 1e-3);
    EXPECT_NEAR(e.z, 25, 1e-3);
    EXPECT_NEAR(m.position().x, g.object("renderplace").position().x, 1e-5);
    // 345 is a turn of -15 degrees, as Euler angles are read back in the range 0 to 360.
    engine::GameObject* steer = m.findChild("MainBody/MainBody2/Steer");
    ASSERT_NE(steer, nullptr);
    EXPECT_NEAR(steer->localEulerAngles().y, 345, 1e-3);
    EXPECT_TRUE(g.object("jalustin").getComponent<engine::MeshRenderer>()->enabled());

    // The two waits bracket the release: at 1.9 s the body is still held, at 2.1 s it is free.
    // Changing the settle delay in the game means moving both.
    g.seconds(1.9);
    EXPECT_TRUE(body(g.stand()).isKinematic);
    g.seconds(0.2);
    EXPECT_FALSE(body(g.stand()).isKinematic);
    EXPECT_EQ(body(g.stand()).constraints, kStand);
    // Position x is frozen by the constraints, so another second under physics may let the moped
    // sink but must not shift it sideways.
    const float x = g.stand().position().x;
    g.seconds(1.0);
    EXPECT_EQ(g.all("mopo1").size(), 1u);  // the second settle step found it there
    EXPECT_NEAR(g.stand().position().x, x, 1e-4);
}

TEST_F(Stand, ShowingAMopedTellsTheGarage) {
    // The button, the menu and toimii are first put in the opposite state. Otherwise the checks
    // could pass on values left by open() without mopoa() doing anything.
    g.object("gotoplay").getComponent<engine::Button>()->interactable = false;
    g.object("bikemenu").setLocalPosition({0, 0, 0});
    g.controller().toimii = 0;
    g.controller().mopoa(6);
    EXPECT_TRUE(g.object("gotoplay").getComponent<engine::Button>()->interactable);
    EXPECT_EQ(g.object("bikemenu").localPosition(), (engine::Vec3{9990, 9990, 0}));
    EXPECT_EQ(g.controller().toimii, 1);
    EXPECT_EQ(g.key("mopo"), 6);
    // The number must reach four places together: the mopo key, the button on exittmopo, the
    // record's unlocked flag and the controller's toimii. Code elsewhere may read any one of them.
    EXPECT_EQ(g.object("exittmopo").getComponent<game::bikebutton>()->mynumber, 6);
    EXPECT_EQ(g.record().unlocked, 1);
}

// One case: a moped number and the height, relative to renderplace, at which its model has to
// stand. Negative offsets sink the model.
struct Height {
    int moped;
    float offset;
};
class StandHeight : public ::testing::TestWithParam<Height> {};

TEST_P(StandHeight, MopedSitsAtItsOffsetAboveTheStand) {
    // Each case builds its own garage and shows the moped with mopoa() directly, so no settle step
    // has run and the height is exactly the one set by the show.
    Garage g;
    g.prefs().setInt("newplayergarages", 1);
    g.open();
    g.controller().mopoa(GetParam().moped);
    EXPECT_NEAR(g.stand().position().y - g.object("renderplace").position().y, GetParam().offset,
                1e-5);
}

INSTANTIATE_TEST_SUITE_P(Mopeds, StandHeight,
                         ::testing::Values(Height{0, 0}, Height{3, -0.09f}, Height{5, -0.01f},
                                           Height{12, 0}, Height{13, 0.05f}, Height{31, 0.05f}));

TEST_F(Stand, BrowsingWrapsOverTheList) {
    // 31 is the last moped, so the step forward has to land on 0 and the step back from 0 on 31.
    // The field is set directly, without showing moped 31 first.
    g.controller().mopo = 31;
    g.controller().nextmopo();
    EXPECT_EQ(g.record().mopo, 0);
    EXPECT_EQ(g.key("mopo"), 0);
    EXPECT_EQ(g.object("partsmenu").localPosition(), (engine::Vec3{9990, 150, 0}));
    // Stepping forward parks partsmenu at (9990, 150, 0), stepping back leaves it alone. Moving it
    // to the origin first makes that difference visible.
    g.object("partsmenu").setLocalPosition({0, 0, 0});
    g.controller().previousmopo();
    EXPECT_EQ(g.record().mopo, 31);
    EXPECT_EQ(g.key("mopo"), 31);
    EXPECT_EQ(g.object("partsmenu").localPosition(), (engine::Vec3{0, 0, 0}));
    g.controller().previousmopo();
    EXPECT_EQ(g.record().mopo, 30);
    // Three mopeds were shown with no frame between them. After one frame a single mopo1 must
    // remain, so each show has to clear away the one before it.
    g.engine.runFrames(1);
    EXPECT_EQ(g.all("mopo1").size(), 1u);
}

TEST(StandFaults, StoredNumberOutsideTheListShowsMopedZero) {
    // 32 is the first number past the last moped, 31, and -3 lies below the list. The correction
    // has to reach the controller, the record and the stored key, or the next start would read the
    // bad number again.
    for (int stored : {77, 32, -3}) {
        Garage g;
        g.prefs().setInt("newplayergarages", 1);
        g.prefs().setInt("mopo", stored);
        g.open();
        EXPECT_EQ(g.controller().mopo, 0) << stored;
        EXPECT_EQ(g.record().mopo, 0) << stored;
        EXPECT_EQ(g.key("mopo"), 0) << stored;
    }
}

TEST_F(Stand, AMopedNumberWithoutTemplateLeavesTheStandEmpty) {
    // Number 40 has no template, so the moped already standing is removed and nothing takes its
    // place. The frame lets the removal take effect before the count.
    g.controller().mopoa(40);
    g.engine.runFrames(1);
    EXPECT_TRUE(g.all("mopo1").empty());
    g.seconds(2.5);  // the settle steps of the earlier show find nothing to act on
    EXPECT_TRUE(g.all("mopo1").empty());
}

TEST_F(Stand, LostMopedIsPutBackHeld) {
    g.seconds(0.1);
    // The moped is destroyed after loadmymoped() has been called, so the later steps meet an empty
    // stand. They must put back a single moped, still kinematic, 1.1 above renderplace, and not
    // release it.
    g.controller().loadmymoped();
    g.scene().destroy(&g.stand());
    g.seconds(2.3);
    ASSERT_EQ(g.all("mopo1").size(), 1u);
    EXPECT_TRUE(body(g.stand()).isKinematic);
    EXPECT_EQ(body(g.stand()).constraints, kStand);
    EXPECT_NEAR(g.stand().position().y - g.object("renderplace").position().y, 1.1f, 1e-4);
}

TEST_F(Stand, MissingFineTuningWindowEndsTheShowAfterTheKeys) {
    g.seconds(2.3);  // the first show's settle steps are over
    // Renaming the object makes a lookup by its old name fail, without destroying anything else in
    // the scene.
    g.object("finetuningmenuwindow").setName("gone");
    g.prefs().setInt(game::keys::partLevel(2, 4), 5);
    // guard() returns false because the show fails part way. The checks below fix the order:
    // arvospeed was already written, 25 above the record's speed with the stored level of 5, while
    // the drag still has the model's own value and not 12.
    EXPECT_FALSE(engine::guard(&g.controller(), "show", [&] { g.controller().mopoa(4); }));
    EXPECT_EQ(g.key("arvospeed"), g.record().speed + 25);
    EXPECT_EQ(body(g.stand()).drag, 0.05f);  // never reached the settle set-up
    // This is longer than the usual hold of about two seconds. The body stays kinematic because
    // the failed show never started its settle steps.
    g.seconds(2.5);
    EXPECT_TRUE(body(g.stand()).isKinematic);
}

TEST_F(Stand, MissingRideButtonIsIgnored) {
    // Unlike the fine tuning window, a missing gotoplay must not stop the show: the menu is still
    // parked and the settle drag of 12 is still set.
    g.object("gotoplay").setName("gone");
    g.object("bikemenu").setLocalPosition({0, 0, 0});
    g.controller().mopoa(2);
    EXPECT_EQ(g.object("bikemenu").localPosition(), (engine::Vec3{9990, 9990, 0}));
    EXPECT_FLOAT_EQ(body(g.stand()).drag, 12);
}

TEST_F(Stand, PreviewMopedComesAndGoesWithTheShop) {
    // With moped 0, activate() clears the stand but makes no preview, and one entry is left in
    // respawns. With moped 4 below, it does make a preview, named mopo33.
    g.controller().mopo = 0;
    g.controller().activate();
    g.engine.runFrames(1);
    EXPECT_TRUE(g.all("mopo1").empty());
    EXPECT_TRUE(g.all("mopo33").empty());
    EXPECT_EQ(g.controller().respawns.size(), 1u);

    g.controller().mopo = 4;
    g.controller().activate();
    ASSERT_EQ(g.all("mopo33").size(), 1u);
    engine::GameObject& p = g.object("mopo33");
    // The preview hangs 0.9 above the stand's place and is turned 90 degrees, unlike the moped on
    // the stand, which faces 180.
    const engine::Vec3 want = g.object("renderplace").position() + engine::Vec3{0, 0.9f, 0};
    EXPECT_NEAR((p.localPosition() - want).length(), 0, 1e-4);
    EXPECT_NEAR(p.localEulerAngles().y, 90, 1e-3);
    // Frames are run around the second activate() so that the replaced preview is really gone when
    // the objects are counted.
    g.engine.runFrames(1);
    g.controller().activate();  // a second preview replaces the first
    g.engine.runFrames(1);
    EXPECT_EQ(g.all("mopo33").size(), 1u);
    g.prefs().setFloat("4wheelamount", 0.5f);
    g.controller().resettuness();
    EXPECT_FLOAT_EQ(g.prefs().getFloat("4wheelamount"), 1.0f);
    g.controller().disable();
    g.engine.runFrames(1);
    EXPECT_TRUE(g.all("mopo33").empty());
}

TEST_F(Stand, DeveloperButtons) {
    // A stored exp shows that deletee() wipes old progress before it writes its own coins and
    // liput values. moneyyy() then overwrites the coins instead of adding to them.
    g.prefs().setInt("exp", 5);
    g.controller().deletee();
    EXPECT_FALSE(g.prefs().hasKey("exp"));
    EXPECT_EQ(g.key("coins"), 900000);
    EXPECT_EQ(g.key("liput"), 28);
    EXPECT_EQ(g.key("liput2"), 4000);
    g.controller().moneyyy();
    EXPECT_EQ(g.key("coins"), 90000000);
    g.controller().setexp();
    EXPECT_EQ(g.key("exp"), 6001);
}

}  // namespace
