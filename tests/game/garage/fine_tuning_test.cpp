// The fine-tuning window in the garage: the recompute of the tuned figures from the ride keys
// and the moped's tuning, what the stand moped shows of it, the option buttons and slider
// stores, and the save into the ride keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/garage/saadamopoa.h"
#include "game/riding/BikeControl.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

// The tests write the ride keys and the tuning of moped 0, run a recompute, and read the result
// from the window, the stand moped or the keys. SetUp waits 1.5 seconds so that the recompute
// started by opening the garage is over and cannot mix with the one under test.
class FineTuning : public ::testing::Test {
  protected:
    void SetUp() override {
        g.prefs().setInt("newplayergarages", 1);
        g.open();
        g.seconds(1.5);  // the stand's own recompute has run
    }
    game::saadamopoa& window() {
        return engine::need(g.object("finetuningmenuwindow").getComponent<game::saadamopoa>(),
                            "no fine tuning");
    }
    engine::Slider& slider(const char* name) {
        return engine::need(g.object(name).getComponent<engine::Slider>(), "no slider");
    }
    engine::WheelCollider& wheel(const char* name) {
        return engine::need(g.object(name).getComponent<engine::WheelCollider>(), "no wheel");
    }
    bool lit(const char* image) {
        return g.object(image).getComponent<engine::Image>()->color.r == 1;
    }
    void click(const std::string& button) {
        engine::need(g.object(button).getComponent<engine::Button>(), "no button").click();
    }
    // The base figures and tuning of the worked example on moped 0, then a recompute.
    void example() {
        // Only stores the keys; the window's fields stay as they were until the caller runs
        // recompute(). The 0 ending a tuning key is the moped's number, and "osa2juu0" at 5 is
        // what makes the turbo pressure count.
        auto& p = g.prefs();
        p.setInt("arvoacc", 50);
        p.setInt("arvospeed", 60);
        p.setInt("arvowheelie", 40);
        p.setInt("arvomaxwheeliespeed", 70);
        p.setInt("maxkekevaihe", 2);
        p.setInt("arvogrip", 20);
        p.setInt("arvoendo", 30);
        p.setInt("gearingarvo0", 1);
        p.setInt("osa2juu0", 5);
        p.setFloat("turbopaine0", 2.0f);
        p.setInt("moottorinkoko0", 1);
        p.setInt("swingarm0", 1);
        p.setFloat("frontsus0", 0.35f);
        p.setFloat("backsus0", 0.25f);
        p.setFloat("tyrepressure0", 0.9f);
    }
    void recompute() {
        // The window fills its fields after a wait of 0.3 seconds, so 0.35 seconds must pass
        // before they are read.
        window().lataatunet();
        g.seconds(0.35);
    }
    // The order is fixed, because the tests compare whole lists. The last key,
    // "arvomaxwheeliespeed", is a base figure that the save must not change; the tuned maximum
    // goes to "maxkekespeed" instead.
    std::vector<int> rideKeys() {
        std::vector<int> out;
        for (const char* k : {"arvoacc", "arvospeed", "arvowheelie", "maxkekespeed", "maxkekevaihe",
                              "arvogrip", "arvoendo", "arvomaxwheeliespeed"})
            out.push_back(g.key(k));
        return out;
    }
    garage_test::Garage g;
};

TEST_F(FineTuning, TheWorkedExampleIsShownOnTheWindowAndTheMoped) {
    example();
    recompute();
    game::saadamopoa& w = window();
    EXPECT_FLOAT_EQ(w.kiihtyvyys, 75);
    EXPECT_FLOAT_EQ(w.maxspeed, 112.5f);
    EXPECT_FLOAT_EQ(w.keulintanopeus, 39);
    EXPECT_FLOAT_EQ(w.maxkeulintanopeus, 80);
    EXPECT_EQ(w.kekevaihe, 3);
    // Grip starts at 20; the suspension and tyre steps of the threshold test, -5 for the front,
    // -10 for the back and -30 for the tyres, bring it to -25.
    EXPECT_FLOAT_EQ(w.grip, -25);
    EXPECT_FLOAT_EQ(w.endomaara, 0);
    EXPECT_FLOAT_EQ(slider("topspeedslider").value(), 112.5f);
    EXPECT_FLOAT_EQ(slider("gripslider").value(), -25);
    EXPECT_FLOAT_EQ(slider("turboslider").value(), 2.0f);
    EXPECT_FLOAT_EQ(slider("tyrepressureslider").value(), 0.9f);

    // Long gearing, the middle swingarm and the bigger motor are lit, each alone in its group.
    for (auto [image, on] : {std::pair{"saatokuva1", false}, {"saatokuva2", false},
                             {"saatokuva3", true}, {"saatokuva4", false}, {"saatokuva5", true},
                             {"saatokuva6", false}, {"saatokuva7", false}, {"saatokuva8", true},
                             {"saatokuva9", false}})
        EXPECT_EQ(lit(image), on) << image;
    // Neither limit is passed: the turbo warning needs more than 2.5 and the pressure is 2.0, the
    // motor warning comes with size 2 and the size is 1.
    EXPECT_FALSE(g.object("turbodangerparent").child(0)->activeSelf());
    EXPECT_FALSE(g.object("turbodangerparent2").child(0)->activeSelf());

    // The rear wheel sits 0.02 further back, the soft tyres are smaller, the long sprocket shows.
    const engine::Vec3 start =
        g.stand().getComponent<game::BikeControl>()->takarenkaanalkuarvo;
    // The offset counts from the start position kept in BikeControl: 0.02 for swingarm 1, 0.05 for
    // 2, none for 0.
    const engine::Vec3 back = g.object("WheelBack").localPosition();
    EXPECT_NEAR(back.z, start.z - 0.02f, 1e-5);
    EXPECT_FLOAT_EQ(back.x, start.x);
    const float r = g.stand().getComponent<game::BikeControl>()->bikeWheels.setting.Radius;
    // At one pressure the two wheels end up different: 0.81 of the base radius in front, 0.72 at
    // the back.
    EXPECT_FLOAT_EQ(wheel("WheelFrontWheelCollider").radius, r * (0.9f * 0.9f));
    EXPECT_FLOAT_EQ(wheel("WheelBackWheelCollider").radius, r * (0.9f * 0.8f));
    engine::GameObject& sprockets = g.object("ratasparent");
    // The gearing value is not the child index: 1 shows child 1, but -1 shows child 2.
    EXPECT_FALSE(sprockets.child(0)->activeSelf());
    EXPECT_TRUE(sprockets.child(1)->activeSelf());
    EXPECT_FALSE(sprockets.child(2)->activeSelf());

    // The save rounds halves to even (112.5 -> 112) and leaves the base wheelie speed alone.
    click("savetuningbutton");
    EXPECT_EQ(rideKeys(), (std::vector<int>{75, 112, 39, 80, 3, -25, 0, 70}));
}

// Each case changes the example's tuning and names the figures it expects.
struct Case {
    const char* what;
    std::function<void(engine::Prefs&)> tune;
    float speed, grip;
    int gears;
    bool turboWarning;
};

TEST_F(FineTuning, ThresholdsOfTurboSuspensionAndTyres) {
    // Plain base: gearing 0, motor 0, swingarm 0, no turbo, neutral suspension, full tyres.
    auto plain = [](engine::Prefs& p) {
        // Writes every key that a row below changes, because the prefs keep their values from one
        // row to the next.
        p.setInt("arvospeed", 100);
        p.setInt("arvogrip", 0);
        p.setInt("maxkekevaihe", 2);
        for (const char* k : {"gearingarvo0", "moottorinkoko0", "swingarm0", "osa2juu0"})
            p.setInt(k, 0);
        p.setFloat("turbopaine0", 1.0f);
        p.setFloat("frontsus0", 0.3f);
        p.setFloat("backsus0", 0.3f);
        p.setFloat("tyrepressure0", 1.0f);
    };
    auto turbo = [](float t) {
        return [t](engine::Prefs& p) {
            // Both keys are needed: a pressure without part 5 is ignored, as the first row shows.
            p.setInt("osa2juu0", 5);
            p.setFloat("turbopaine0", t);
        };
    };
    auto set = [](const char* k, float v) { return [=](engine::Prefs& p) { p.setFloat(k, v); }; };
    // The rows sit on both sides of each limit. Turbo adds 20 speed per unit, so 2.51 gives 100 +
    // 50.2; going past 2.5 also raises the gears from 3 to 4 and the grip from 20 to 30.
    // Suspension 0.01 away from 0.3 does nothing and 0.02 does, with front and back moving the
    // grip in opposite directions. Tyres at 0.94 cut the speed to 94 and take 30 grip.
    const Case cases[] = {
        {"no turbo fitted ignores its pressure",
         [](engine::Prefs& p) {
             p.setInt("osa2juu0", 4);
             p.setFloat("turbopaine0", 3.0f);
         },
         100, 0, 2, false},
        {"turbo 1.5 adds only its linear term", turbo(1.5f), 130, 0, 2, false},
        {"turbo 2.5 one gear and 20 grip", turbo(2.5f), 150, 20, 3, false},
        {"turbo 2.51 two gears, 30 grip, warning", turbo(2.51f), 150.2f, 30, 4, true},
        {"front 0.31 changes nothing", set("frontsus0", 0.31f), 100, 0, 2, false},
        {"front 0.32 takes grip", set("frontsus0", 0.32f), 100, -5, 2, false},
        {"front 0.29 changes nothing", set("frontsus0", 0.29f), 100, 0, 2, false},
        {"front 0.28 gives grip", set("frontsus0", 0.28f), 100, 5, 2, false},
        {"back 0.32 gives grip", set("backsus0", 0.32f), 100, 10, 2, false},
        {"back 0.28 takes grip", set("backsus0", 0.28f), 100, -10, 2, false},
        {"tyres 0.95 leave speed and grip", set("tyrepressure0", 0.95f), 100, 0, 2, false},
        {"tyres 0.94 slow and slip", set("tyrepressure0", 0.94f), 94, -30, 2, false},
    };
    for (const Case& c : cases) {
        plain(g.prefs());
        c.tune(g.prefs());
        recompute();
        game::saadamopoa& w = window();
        EXPECT_NEAR(w.maxspeed, c.speed, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(w.grip, c.grip) << c.what;
        EXPECT_EQ(w.kekevaihe, c.gears) << c.what;
        EXPECT_EQ(g.object("turbodangerparent").child(0)->activeSelf(), c.turboWarning) << c.what;
    }
}

TEST_F(FineTuning, WithoutATurboTheSliderIsLockedAndStoresNothing) {
    g.prefs().setInt("osa2juu0", 4);
    g.prefs().setFloat("turbopaine0", 2.0f);
    recompute();
    EXPECT_EQ(g.text("turboslidertextia"), "Install turbo to unlock");
    EXPECT_FALSE(slider("turboslider").interactable);
    EXPECT_FLOAT_EQ(slider("turboslider").value(), 0);
    EXPECT_FLOAT_EQ(window().turbopressure, 0);
    // The recompute set the slider silently: the stored pressure is still there afterwards.
    g.seconds(1);
    // A slider store lands within 0.25 seconds, so after a full second a store of the shown 0
    // would have replaced the 2.0.
    EXPECT_FLOAT_EQ(g.prefs().getFloat("turbopaine0"), 2.0f);

    g.prefs().setInt("osa2juu0", 5);
    recompute();
    EXPECT_EQ(g.text("turboslidertextia"), "");
    EXPECT_TRUE(slider("turboslider").interactable);
    EXPECT_FLOAT_EQ(slider("turboslider").value(), 2.0f);
}

TEST_F(FineTuning, ASaveBeforeTheMopedsRecomputeWritesNothing) {
    const std::vector<int> before = rideKeys();
    // A moped shown again: its recompute is 0.3 s away, the fields hold the previous one's.
    g.controller().nextmopo();
    g.engine.runFrames(2);
    // Taken after the change, because showing a moped writes its own base figures. The two lists
    // must differ, or the comparison after the save would prove little.
    const std::vector<int> shown = rideKeys();
    ASSERT_NE(shown, before);
    window().talletatuneet();
    EXPECT_EQ(rideKeys(), shown);
    // Once the recompute has run, the save writes.
    g.seconds(0.5);
    window().talletatuneet();
    EXPECT_EQ(g.key("maxkekespeed"), engine::mathf::roundToInt(window().maxkeulintanopeus));

    // A recompute that ends early (here at the turbo warning) leaves nothing to save either.
    g.prefs().setInt("arvospeed", 55);
    g.scene().destroy(&g.object("turbodangerparent"));
    g.engine.runFrames(1);
    recompute();
    window().talletatuneet();
    EXPECT_EQ(g.key("arvospeed"), 55);
}

TEST_F(FineTuning, TheFirstSecondsOfTheGarageSaveNothing) {
    // The fixture's garage is already past its recompute, so a second one is opened and stopped
    // after 0.1 seconds, before its fields are filled.
    garage_test::Garage fresh;
    fresh.prefs().setInt("newplayergarages", 1);
    fresh.open();
    fresh.seconds(0.1);
    const int speed = fresh.key("arvospeed");
    engine::need(fresh.object("finetuningmenuwindow").getComponent<game::saadamopoa>(), "window")
        .talletatuneet();
    EXPECT_EQ(fresh.key("arvospeed"), speed);
    EXPECT_NE(fresh.key("arvospeed"), 1);
}

TEST_F(FineTuning, SavingAgainDoesNotAddTheTuningTwice) {
    example();
    recompute();
    // The save writes 112 over the 60 that the recompute started from. Taking 112 as a new base
    // would add the tuning again, so the later saves must give the same list as this one.
    window().talletatuneet();
    const std::vector<int> first = rideKeys();
    // Reopened and saved again, then the moped shown anew (its base written again) and saved.
    click("finetuningbutton");
    g.seconds(0.5);
    window().talletatuneet();
    EXPECT_EQ(rideKeys(), first);
    g.record().lataamopontunet();
    example();
    recompute();
    window().talletatuneet();
    EXPECT_EQ(rideKeys(), first);
}

TEST_F(FineTuning, OptionButtonsStoreAtOnceAndRecomputeHalfASecondLater) {
    click("saatokuva2button");  // short gearing
    EXPECT_EQ(g.key("gearingarvo0"), -1);
    // 0.4 seconds is before the delayed recompute and the next 0.2 pass it; the key has changed
    // already while the image has not.
    g.seconds(0.4);
    EXPECT_FALSE(lit("saatokuva2"));
    g.seconds(0.2);
    EXPECT_TRUE(lit("saatokuva2"));
    EXPECT_TRUE(g.object("ratasparent").child(2)->activeSelf());

    click("saatokuva9button");  // the biggest motor warns
    EXPECT_EQ(g.key("moottorinkoko0"), 2);
    g.seconds(0.6);
    EXPECT_TRUE(g.object("turbodangerparent2").child(0)->activeSelf());

    click("saatokuva6button");
    EXPECT_EQ(g.key("swingarm0"), 2);
    g.seconds(0.6);
    const engine::Vec3 start =
        g.stand().getComponent<game::BikeControl>()->takarenkaanalkuarvo;
    EXPECT_NEAR(g.object("WheelBack").localPosition().z, start.z - 0.05f, 1e-5);
    click("saatokuva4button");
    g.seconds(0.6);
    // Back at swingarm 0 the wheel stands exactly at its start, so the earlier 0.05 leaves nothing
    // behind.
    EXPECT_EQ(g.object("WheelBack").localPosition(), start);
}

TEST_F(FineTuning, SliderStoresKeepTwoDecimalsAndReplaceFailedReads) {
    g.prefs().setInt("osa2juu0", 5);
    recompute();
    slider("turboslider").setValue(2.346f);
    // The store waits: at 0.15 seconds the old pressure is still there, at 0.25 the rounded one
    // is. 2.346 becomes 2.35, and further down 0.004 becomes 0 and 0.876 becomes 0.88.
    g.seconds(0.15);
    EXPECT_FLOAT_EQ(g.prefs().getFloat("turbopaine0"), 1.0f);  // not yet
    g.seconds(0.1);
    EXPECT_FLOAT_EQ(g.prefs().getFloat("turbopaine0"), 2.35f);
    g.seconds(0.6);
    EXPECT_FLOAT_EQ(window().turbopressure, 2.35f);

    slider("turboslider").setValue(0.004f);
    g.seconds(0.25);
    EXPECT_FLOAT_EQ(g.prefs().getFloat("turbopaine0"), 0.0f);

    slider("tyrepressureslider").setValue(0.876f);
    g.seconds(0.25);
    EXPECT_FLOAT_EQ(g.prefs().getFloat("tyrepressure0"), 0.88f);
    // A tyre store that cannot read its slider goes back to full pressure.
    g.prefs().setFloat("tyrepressure0", 0.8f);
    // The 0.8 stored just before cannot be mistaken for the fallback of 1.0. With the slider gone
    // there is nothing to drag, so the store is called directly.
    g.scene().destroy(&g.object("tyrepressureslider"));
    window().paivitapaineet();
    g.seconds(0.25);
    EXPECT_FLOAT_EQ(g.prefs().getFloat("tyrepressure0"), 1.0f);
}

TEST_F(FineTuning, ASuspensionStoreSetsTheWheelAndTheMopedStaysOnTheStand) {
    const engine::Vec3 before = g.stand().position();
    const engine::Vec3 upright = g.stand().up();
    slider("frontsusslider").setValue(0.354f);
    g.seconds(0.25);
    // 0.354 is rounded to two decimals, and the wheel collider gets the rounded value as well.
    EXPECT_FLOAT_EQ(g.prefs().getFloat("frontsus0"), 0.35f);
    EXPECT_FLOAT_EQ(wheel("WheelFrontWheelCollider").suspensionDistance, 0.35f);
    EXPECT_EQ(g.stand().getComponent<engine::Rigidbody>()->constraints,
              engine::RigidbodyConstraints::FreezeRotationZ);
    slider("backsusslider").setValue(0.27f);
    g.seconds(3);
    EXPECT_FLOAT_EQ(g.prefs().getFloat("backsus0"), 0.27f);
    const engine::Vec3 after = g.stand().position();
    EXPECT_NEAR(after.x, before.x, 0.05);
    EXPECT_NEAR(after.y, before.y, 0.1);
    EXPECT_NEAR(after.z, before.z, 0.05);
    // Both vectors have length 1, so 0.99 allows a tilt of about 8 degrees.
    EXPECT_GT(engine::dot(g.stand().up(), upright), 0.99f);
}

}  // namespace
