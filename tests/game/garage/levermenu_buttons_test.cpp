// The colour and gauge buttons of the garage's levers and gauges windows.
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "game/garage/ostagauge.h"
#include "game/garage/ostalever.h"
#include "game/ridestart/sound1.h"
#include "game/riding/turbogaugeparent.h"
#include "levermenu_fixture.h"

namespace {

using levermenu_test::LeverScene;

// Sets up a levers window, a moped and a "sound1" object, with the audio device recording so that
// clicks can be counted. "mopo" is 3, so the keys the presses write end in 3.
class LeverButtons : public ::testing::Test {
  protected:
    LeverButtons() {
        auto& device = s.engine.system<engine::AudioDevice>();
        device.setMode(engine::AudioMode::Recording);
        engine::GameObject* o = s.engine.scene().create("sound1");
        o->addComponent<engine::AudioSource>();
        o->addComponent<game::sound1>()->moottoriminus = engine::ClipAsset::load("moottoriminus");
        s.buildMoped();
        s.prefs().setInt("mopo", 3);
    }
    // Counts each recorded play of the choice clip since the test began. The records are not
    // cleared between presses, so tests that press more than once compare with a running total.
    int choiceSounds() {
        int n = 0;
        for (auto& r : s.engine.system<engine::AudioDevice>().records())
            n += r.clip == "moottoriminus";
        return n;
    }
    // Makes a button from the registered class name. The colour slot applies to "ostalever" only
    // and is ignored for a gauge button.
    engine::GameObject& button(const char* cls, int munnum, int muntyyppi = 0) {
        engine::GameObject* b = s.engine.scene().create("button");
        auto* c = b->addComponent(cls);
        if (auto* lever = dynamic_cast<game::ostalever*>(c)) {
            lever->munnum = munnum;
            lever->muntyyppi = muntyyppi;
        } else {
            // A cast to a reference throws std::bad_cast, so a class name that is neither of the
            // two button types fails the test at once.
            dynamic_cast<game::ostagauge&>(*c).munnum = munnum;
        }
        return *b;
    }

    LeverScene s;
};

// Each press uses colour 1 and goes through the button's own operation, which must pick the part
// by the slot. Slot 3, the seat, takes its colour from a separate table.
TEST_F(LeverButtons, ColourButtonAppliesItsSlotAndClicks) {
    struct Case {
        int slot;
        const char* key;
        const char* part;
    } cases[] = {{0, "kahvavarijoo3", "kahva2"},
                 {1, "tankovarijoo3", "tanko"},
                 {2, "ratasvarijoo3", "ratas1"},
                 {3, "penkkivarijoo3", "penkki"}};
    int clicks = 0;
    for (const Case& c : cases) {
        button("ostalever", 1, c.slot).sendMessage("asennagauge");
        EXPECT_EQ(s.prefs().getInt(c.key), 1) << c.key;
        EXPECT_EQ(s.shown(c.part), c.slot == 3 ? s.seat(1) : s.vari(1)) << c.part;
        EXPECT_EQ(choiceSounds(), ++clicks);
    }
}

// Slots run from 0 to 3, so 4 matches none: no part changes and no colour is stored, yet the click
// is still heard.
TEST_F(LeverButtons, ColourButtonWithoutASlotOnlyClicks) {
    button("ostalever", 1, 4).sendMessage("asennagauge");
    for (const char* p : {"kahva", "tanko", "ratas0", "penkki"})
        EXPECT_EQ(s.shown(p), s.original.get()) << p;
    EXPECT_FALSE(s.prefs().hasKey("kahvavarijoo3"));
    EXPECT_EQ(choiceSounds(), 1);
}

TEST_F(LeverButtons, ColourButtonWithoutTheLeversWindowDoesNothing) {
    s.engine.scene().destroy(&s.colours->obj());
    // One frame lets the removal of the window take effect before the press.
    s.engine.runFrames(1);
    button("ostalever", 1, 1).sendMessage("asennagauge");
    EXPECT_FALSE(s.prefs().hasKey("tankovarijoo3"));
    // No click either, unlike a press with an unknown slot.
    EXPECT_EQ(choiceSounds(), 0);
}

// The holder must exist under this name with the gauge as its child, and a frame runs so that its
// component has started before the first press.
TEST_F(LeverButtons, GaugeButtonFitsAndStoresTheGaugeThenClicks) {
    engine::GameObject* holder = s.engine.scene().create("turbogaugeparent");
    engine::GameObject* gauge = s.engine.scene().create("turbogauge", holder);
    auto* fitted = holder->addComponent<game::turbogaugeparent>();
    s.engine.runFrames(1);
    struct Case {
        int munnum;
        bool shown;
    };
    int clicks = 0;
    // The order matters: 2 shows the gauge, 0 hides it, and 3 must bring it back from hidden.
    for (Case c : {Case{2, true}, Case{0, false}, Case{3, true}}) {
        SCOPED_TRACE(c.munnum);
        button("ostagauge", c.munnum).sendMessage("asennagauge");
        EXPECT_EQ(s.prefs().getInt("turbogauge3"), c.munnum) << "stored for the moped in \"mopo\"";
        EXPECT_EQ(fitted->asennettu, c.munnum);
        EXPECT_EQ(gauge->activeSelf(), c.shown);
        EXPECT_EQ(choiceSounds(), ++clicks);
    }
}

// No "turbogaugeparent" is built here, so the press finds nothing to fit and neither stores nor
// clicks.
TEST_F(LeverButtons, GaugeButtonWithoutTheGaugeDoesNothing) {
    button("ostagauge", 2).sendMessage("asennagauge");
    EXPECT_FALSE(s.prefs().hasKey("turbogauge3"));
    EXPECT_EQ(choiceSounds(), 0);
}

}  // namespace
