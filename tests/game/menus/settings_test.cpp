// The player settings: the start volume whichever widget starts first, the music rotation, the
// cycling buttons stored also where no moped is ridden, the gamepad preset without a gamepad
// and the pager.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menus/UIManager.h"
#include "game/menus/gasslider.h"
#include "game/menus/gearsettingbutton.h"
#include "game/menus/joystikkii.h"
#include "game/menus/musat.h"
#include "game/menus/mutesound.h"
#include "game/menus/physiscs.h"
#include "game/riding/BikeCamera.h"
#include "tests/game/asset_engine.h"

namespace {

// Drives the settings widgets as a player would meet them: a test writes preferences, loads a
// scene, builds only the widgets it needs and runs one frame to start them, then reads back
// preferences, label texts or the listener's volume. Preferences outlive a scene load, so a second
// open() within a test stands for a later visit with the stored values. Widgets belong to the
// scene and have to be built again after each open(). Fields a widget reads when it starts are
// therefore set between its creation and the next frame.
class Settings : public game_test::RideTest {
  protected:
    // An empty ride-like scene (not the garage).
    void open(int index = 2) {
        e.loadSceneNow(index);
        e.frame();
    }
    // The label has to be the first child, because labelOf() reads child(0) without looking at its
    // name.
    engine::GameObject* labelled(const char* name) {
        auto* o = e.scene().create(name);
        auto* l = e.scene().create("label", o);
        l->addComponent<engine::Text>();
        return o;
    }
    std::string labelOf(engine::GameObject* o) { return o->child(0)->getComponent<engine::Text>()->text; }
    // The maximum of 3 leaves room for the 1.7 that the garage test sets. The role chooses which
    // preference the slider works on: here 0 goes with the volume and 2 with the sensitivity.
    engine::GameObject* slider(int role) {
        auto* o = e.scene().create("slider");
        o->addComponent<engine::Slider>()->maxValue = 3;
        o->addComponent<game::gasslider>()->onkomusa = role;
        return o;
    }
};

TEST_F(Settings, StartVolumeIsTheSameWhicheverWidgetStartsFirst) {
    // Both start orders are tried with and without mute. The stored volume is 0.7 in all four
    // cases, so an expected 0 shows that mute wins over the stored value even when the slider
    // starts last.
    struct Case {
        bool muted;
        bool sliderFirst;
        float expected;
    } cases[] = {{true, true, 0}, {true, false, 0}, {false, true, 0.7f}, {false, false, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muted ? "muted" : "sound on");
        SCOPED_TRACE(c.sliderFirst ? "slider first" : "mute first");
        e.prefs().setInt("onkomusaa", 1);
        e.prefs().setFloat("volume", 0.7f);
        e.prefs().setInt("ismuted", c.muted ? 1 : 0);
        open();
        // The listener's volume is static and survives the scene load. 0.5 equals neither expected
        // value, so a case cannot pass on what the one before it left behind.
        engine::AudioListener::volume = 0.5f;
        if (c.sliderFirst) {
            slider(0);
            labelled("mute")->addComponent<game::mutesound>();
        } else {
            labelled("mute")->addComponent<game::mutesound>();
            slider(0);
        }
        e.frame();
        EXPECT_FLOAT_EQ(engine::AudioListener::volume, c.expected);
    }
    // Nothing stored and no slider: full volume.
    e.prefs().deleteAll();
    open();
    labelled("mute")->addComponent<game::mutesound>();
    e.frame();
    // The loop's last case left the volume at 0.7, so a 1 here must have been written since then.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1);
}

TEST_F(Settings, FirstStartStoresTheDefaultsOnce) {
    open();
    slider(0);
    e.frame();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("volume"), 0.5f);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("musavolume2"), 0.3f);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("sensitivy"), 1.0f);
    // 0.9 differs from the default of 0.5, so a second start that wrote the defaults again would
    // show.
    e.prefs().setFloat("volume", 0.9f);
    open();
    auto* s = slider(0);
    e.frame();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("volume"), 0.9f);
    // The widget must also move its slider to the stored value, not just leave the preference
    // alone.
    EXPECT_FLOAT_EQ(s->getComponent<engine::Slider>()->value(), 0.9f);
}

TEST_F(Settings, MusicTakesTheNextTrackAtEveryStart) {
    std::vector<std::string> played;
    // Source and component are new on each pass, so the place in the rotation has to be kept
    // outside them. The first start leaves the scene's own clip in place, and the following ones
    // go through musa3, musa1 and musa2.
    for (int start = 0; start < 4; ++start) {
        open();
        auto* o = e.scene().create("musat");
        auto* src = o->addComponent<engine::AudioSource>();
        src->clip.name = "scene";
        auto* m = o->addComponent<game::musat>();
        m->musa1.name = "musa1";
        m->musa2.name = "musa2";
        m->musa3.name = "musa3";
        e.frame();
        played.push_back(src->clip.name);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"scene", "musa3", "musa1", "musa2"}));
}

TEST_F(Settings, PhysicsButtonCyclesAndIsStoredWithoutAMoped) {
    open(0);  // the garage: no ridden moped
    auto* b = labelled("physics");
    auto* p = b->addComponent<game::physiscs>();
    e.frame();
    std::vector<int> stored;
    // With nothing stored the cycle begins at 0, so three presses store 1, 2 and then 0 again, and
    // the label ends on the text for 0.
    for (int k = 0; k < 3; ++k) {
        p->vaiha();
        stored.push_back(e.prefs().getInt("realistic"));
    }
    EXPECT_EQ(stored, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(labelOf(b), "Physics:\nNoob");
}

TEST_F(Settings, GearboxButtonCyclesStoresAndShowsTheShiftButtons) {
    e.prefs().setInt("gearss", 2);
    open();
    auto* gears = e.scene().create("gearsparent");
    e.scene().create("up", gears);
    e.scene().create("down", gears);
    auto* b = labelled("gearbox");
    auto* g = b->addComponent<game::gearsettingbutton>();
    e.frame();
    EXPECT_TRUE(gears->child(0)->activeSelf());
    // The stored 2 is the last mode, so this press wraps to 0, relabels the button and hides the
    // shift buttons in the same call, with no frame in between.
    g->changesettingsnow();
    EXPECT_EQ(labelOf(b), "Gears:\nSemi");
    EXPECT_EQ(e.prefs().getInt("gearss"), 0);
    EXPECT_FALSE(gears->child(1)->activeSelf());
    // 5 is outside the modes 0 to 2. The next press must still store a valid mode, and it stores
    // 1, not 6.
    g->ismanual = 5;
    g->changesettingsnow();
    EXPECT_EQ(e.prefs().getInt("gearss"), 1);
    g->automatic();  // against its name: the semi-automatic mode
    EXPECT_EQ(labelOf(b), "Gears:\nSemi");
    EXPECT_EQ(e.prefs().getInt("gearss"), 0);
}

TEST_F(Settings, TheGarageStoresGearboxAndSensitivityToo) {
    e.prefs().setInt("newplayergarages", 1);
    e.prefs().setInt("gearss", 0);
    open(0);
    auto* g = labelled("gearbox")->addComponent<game::gearsettingbutton>();
    auto* s = slider(2);
    e.frame();
    g->changesettingsnow();
    EXPECT_EQ(e.prefs().getInt("gearss"), 1);
    s->getComponent<engine::Slider>()->setValue(1.7f);
    // The handler takes no argument; it gets 1.7 from the slider on the same object, so setValue()
    // has to come first.
    s->getComponent<game::gasslider>()->changeevaluesensi();
    EXPECT_FLOAT_EQ(e.prefs().getFloat("sensitivy"), 1.7f);
}

TEST_F(Settings, AGamepadPresetWithoutAGamepadIsStoredButStaysOff) {
    open();
    auto* cam = e.scene().create("Main Camera");
    auto* bike = cam->addComponent<game::BikeCamera>();
    auto* b = labelled("gamepad");
    auto* j = b->addComponent<game::joystikkii>();
    e.frame();
    j->muuttaa();
    EXPECT_EQ(e.prefs().getInt("joystikkii"), 1);
    EXPECT_EQ(labelOf(b), "Gamepad:\nPreset1");
    // The camera gets two separate values: the chosen preset in joystikkii, and joystick, which
    // stays 0 while no gamepad is there.
    EXPECT_EQ(bike->joystick, 0);
    EXPECT_EQ(bike->joystikkii, 1);
    // With the press above this makes four, and the fourth brings the preset back to 0, which is
    // off.
    for (int k = 0; k < 3; ++k) j->muuttaa();
    EXPECT_EQ(e.prefs().getInt("joystikkii"), 0);
    EXPECT_EQ(labelOf(b), "Gamepad:\noff");
}

TEST_F(Settings, PagerWrapsBothWays) {
    open();
    // The pager is created inactive so that its pages exist before the manager wakes. Activating
    // it then lets the manager collect all three.
    auto* pager = e.scene().create("pager", nullptr, false);
    for (int k = 0; k < 3; ++k) e.scene().create("page", pager)->addComponent<game::UIScreen>();
    auto* m = pager->addComponent<game::UIManager>();
    pager->setActive(true);
    ASSERT_EQ(m->screens.size(), 3u);
    // 0 pages to the left, so from screen 0 it wraps to 2; 1 pages to the right, and from 2 it
    // wraps back to 0.
    m->OnClickLeftRight(0);
    EXPECT_EQ(m->ScreenID(), 2);
    EXPECT_TRUE(pager->child(2)->activeSelf());
    EXPECT_FALSE(pager->child(0)->activeSelf());
    m->OnClickLeftRight(1);
    EXPECT_EQ(m->ScreenID(), 0);
}

}  // namespace
