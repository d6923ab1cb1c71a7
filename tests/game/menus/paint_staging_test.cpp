// Moped paint mode: the moped on the stand taken apart into its paintable pieces under the
// paint place, the hint, helmet paint mode, leaving paint mode and the timed placements of the
// sliding panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/mesh_collider.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

using menu_test::Menus;

// The order counts: tags() returns the children of the paint place in child order, and the vectors
// are compared element by element. "tapit" and "ratas2" stand last so that the first six entries
// alone make the expected list for mopeds 4 and 20.
const std::vector<std::string> kOrder = {"swingarm", "chassis", "rim",   "tankki",
                                         "lokari",   "vannekeha", "tapit", "ratas2"};

// Each test gets its own Menus, so stored keys, the moped on the stand and open panels do not
// carry over between tests. Tests go into paint mode with m.press(3) and leave it with m.close(3).
// The helpers look at the children of the paint place, where the pieces are laid out.
class Paint : public ::testing::Test {
  protected:
    void SetUp() override {
        m.openGarage();
        m.seconds(2.5);
    }
    // Shows moped n on the stand as the moped buttons do.
    void show(int n) {
        m.controller().mopoa(n);
        m.engine.runFrames(1);
    }
    // Needs the whole text to match, not a part of it. Texts on destroyed objects are passed over,
    // but whether an object is active is not looked at.
    bool popupSays(const std::string& words) {
        for (auto& o : m.scene().objects())
            if (auto* t = o->getComponent<engine::Text>(); t && !o->destroyed() && t->text == words)
                return true;
        return false;
    }
    engine::GameObject& place() { return m.object("maalauspaikka"); }
    // Leaves out children already marked destroyed, which can still hang under the place until the
    // frame ends. childCount() is read without this filter, so tests that have just left paint
    // mode run a frame before they check it.
    std::vector<std::string> tags() {
        std::vector<std::string> out;
        for (auto* c : place().children())
            if (!c->destroyed()) out.push_back(c->tag());
        return out;
    }
    // Goes by each piece's own switch, activeSelf(), so the state of the parents has no say in the
    // result.
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (auto* c : place().children())
            if (!c->destroyed() && c->activeSelf()) out.push_back(c->tag());
        return out;
    }
    Menus m;
};

// All mopeds go through one garage, one after the other, so each pass has to leave the place
// empty. Pieces left over from moped n would turn up in the tags of moped n + 1.
TEST_F(Paint, EveryPaintableMopedLaysOutItsPiecesWithOnlyTheTankShown) {
    for (int n = 0; n < 32; ++n) {
        // These two are refused by paint mode and have a test of their own below.
        if (n == 26 || n == 27) continue;
        SCOPED_TRACE(n);
        show(n);
        m.press(3);
        // For mopeds 4 and 20 the range ends before index 6, so the list runs from "swingarm" to
        // "vannekeha", without "tapit" and "ratas2".
        if (n == 4 || n == 20) {
            EXPECT_EQ(tags(), std::vector<std::string>(kOrder.begin(), kOrder.begin() + 6));
        } else {
            EXPECT_EQ(tags(), kOrder);
        }
        EXPECT_EQ(shown(), std::vector<std::string>{"tankki"});
        // The pieces take the place of the whole moped; if it stayed, both would be in the garage
        // at once.
        EXPECT_TRUE(m.all("mopo1").empty());
        // Every laid-out piece has its mesh collider on.
        for (auto* c : place().children())
            EXPECT_TRUE(c->getComponent<engine::MeshCollider>()->enabled()) << c->tag();
        m.close(3);
        // The frame lets the destroyed pieces really go before the unfiltered childCount() is
        // read.
        m.engine.runFrames(1);
        EXPECT_EQ(place().childCount(), 0);
    }
}

TEST_F(Paint, PegsAndSprocketOfMopedsFourAndTwentyStayOnTheMoped) {
    show(20);
    // Fetched before paint mode, while the pegs still hang on the moped. The plain pointer is good
    // only until the next frame takes the moped away, so the parent check comes before runFrames
    // and the last check searches by tag again.
    engine::GameObject* pegs = m.scene().findWithTag("tapit").get();
    m.press(3);
    EXPECT_FALSE(pegs->isChildOf(&place()));
    m.engine.runFrames(1);
    EXPECT_TRUE(m.scene().findAllWithTag("tapit").empty());  // gone with the moped
}

// A refusal concerns the moped only: nothing is laid out and the moped stays, but the panel must
// still reach its anchor, with the popup giving the reason.
TEST_F(Paint, UnpaintableMopedsStayOnTheStandAndThePanelStillSlidesIn) {
    for (int n : {26, 27}) {
        SCOPED_TRACE(n);
        show(n);
        m.press(3);
        EXPECT_EQ(place().childCount(), 0);
        m.engine.runFrames(1);
        EXPECT_EQ(m.all("mopo1").size(), 1u);
        EXPECT_TRUE(popupSays("Cant paint police"));
        // Long enough for the slide to end, so the position read next is the resting one.
        m.seconds(1.15);
        engine::Vec3 at = m.object("paintmenu").position();
        engine::Vec3 anchor = m.object("menuparent").position();
        EXPECT_NEAR(at.x, anchor.x, 1e-3);
        m.close(3);
        // Lets the exit finish before the next moped is shown. The stored moped is back about 1.35
        // s after leaving, so a shorter wait could mix that return with the next pass.
        m.seconds(1.4);
    }
}

// The first visit leaves the key at 1, and the second must not put another hint beside the first.
// The 1.4 s between the visits let the exit run out, so the second press opens paint mode afresh.
TEST_F(Paint, TheHintShowsOnlyTheFirstTime) {
    m.press(3);
    ASSERT_EQ(m.all("painthelp").size(), 1u);
    engine::GameObject& hint = m.object("painthelp");
    EXPECT_EQ(hint.parent(), &m.object("Canvas"));
    EXPECT_NEAR(hint.localPosition().y, 140, 1e-3);
    EXPECT_EQ(m.key("painthelp"), 1);
    m.close(3);
    m.seconds(1.4);
    m.press(3);
    EXPECT_EQ(m.all("painthelp").size(), 1u);
}

TEST_F(Paint, SelectorsOpenAndTheCanvasSwitchesToPaintMode) {
    // Two of the eight selectors stand for the rest here; without this check the later one would
    // also pass if they had been open from the start.
    for (const char* s : {"selectchassispaint", "selectratas"})
        EXPECT_FALSE(m.object(s).getComponent<engine::Button>()->interactable);
    m.press(3);
    for (const char* s : {"selectchassispaint", "selectvanne1paint", "selectback",
                          "selectbodypaint", "selectlokari", "selectvanne2paint", "selecttapit",
                          "selectratas"})
        EXPECT_TRUE(m.object(s).getComponent<engine::Button>()->interactable) << s;
    engine::GameObject& canvas = m.object("Canvas");
    // The Canvas children are taken by index, so this depends on their order in the scene: child 2
    // is off and child 3 on while painting. The next test checks that child 2 comes back on.
    EXPECT_FALSE(canvas.child(2)->activeSelf());
    EXPECT_TRUE(canvas.child(3)->activeSelf());
    EXPECT_EQ(m.key("tarroittaa"), 0);
    // A selector shows its piece alone.
    m.click("selectlokari");
    EXPECT_EQ(shown(), std::vector<std::string>{"lokari"});
}

// The pieces are gone after one frame, but the moped is only looked for after the further 1.35 s,
// since it is reloaded by a timed step and not by the closing call itself.
TEST_F(Paint, LeavingBringsTheStoredMopedBackAfterItsWait) {
    m.press(3);
    m.close(3);
    m.engine.runFrames(1);
    EXPECT_EQ(place().childCount(), 0);
    EXPECT_TRUE(m.object("Canvas").child(2)->activeSelf());
    m.seconds(1.35);
    EXPECT_EQ(m.all("mopo1").size(), 1u);
    EXPECT_FALSE(m.object("spraytool").activeSelf());
    // A second visit lays out the reloaded moped the same way.
    m.press(3);
    EXPECT_EQ(tags(), kOrder);
}

TEST_F(Paint, PaintModeAgainTearsDownAndReloads) {
    m.press(3);
    m.engine.runFrames(1);
    // Read after the first press, so the difference holds only the clicks of the second one, which
    // acts as an exit and not as a new layout.
    const int before = m.clicks();
    m.press(3);
    EXPECT_EQ(m.clicks() - before, 2);
    m.engine.runFrames(1);
    EXPECT_EQ(place().childCount(), 0);
    m.seconds(1.35);
    EXPECT_EQ(m.all("mopo1").size(), 1u);
}

// Another menu's code has to end paint mode too, with the same two clicks and the same reload as
// pressing 3 twice.
TEST_F(Paint, PartsCodeInPaintModeTearsDownAndReloads) {
    m.press(3);
    m.engine.runFrames(1);
    const int before = m.clicks();
    m.press(2);
    EXPECT_EQ(m.clicks() - before, 2);
    m.seconds(1.35);
    EXPECT_EQ(place().childCount(), 0);
    EXPECT_EQ(m.all("mopo1").size(), 1u);
    // The parts panel was laid at the anchor and its player switched off.
    EXPECT_FALSE(m.object("partsmenu").getComponent<engine::Animation>()->enabled());
    EXPECT_NEAR(m.object("partsmenu").position().x, m.object("menuparent").position().x, 1e-3);
}

TEST_F(Paint, APendingStandSequenceBringsNoMopedBack) {
    // Shown moments ago: the stand's settling sequences are still waiting.
    show(3);
    // Pressed one frame after show(3), while those sequences wait. The 3 s that follow outlast
    // them; one that still ran to its end would put a whole moped among the laid-out pieces.
    m.press(3);
    m.seconds(3);
    EXPECT_TRUE(m.all("mopo1").empty());
    EXPECT_EQ(tags(), kOrder);
}

TEST_F(Paint, PaintPanelStaysAtTheAnchorOnceItsSlideIsDone) {
    m.press(3);
    m.seconds(1.15);
    // Taken when the slide is over. The two further seconds would reveal anything that still moves
    // the panel after its arrival.
    const engine::Vec3 anchor = m.object("menuparent").position();
    m.seconds(2);
    const engine::Vec3 at = m.object("paintmenu").position();
    EXPECT_NEAR(at.x, anchor.x, 1e-3);
    EXPECT_NEAR(at.y, anchor.y, 1e-3);
}

// Unlike codes 2 and 3, this one must not bring the moped back. The 3 s wait is more than twice
// the 1.35 s after which the other exits have reloaded it.
TEST_F(Paint, RiderCodeLeavesTheStandEmpty) {
    m.press(3);
    m.press(555);
    m.engine.runFrames(1);
    EXPECT_EQ(place().childCount(), 0);
    EXPECT_TRUE(m.object("esilla").activeSelf());
    EXPECT_FALSE(m.object("paintmenu").child(0)->activeSelf());
    m.seconds(3);
    EXPECT_TRUE(m.all("mopo1").empty());
    EXPECT_NEAR(m.object("ridermenu").position().x, m.object("menuparent").position().x, 1e-3);
}

TEST_F(Paint, HelmetPaintModeShowsTheChosenHelmetAlone) {
    // Set before the press, as the mode picks the helmet from this key: with 2 stored, only child
    // 2 of the four is on.
    m.prefs().setInt("helmetis", 2);
    m.press(22213);
    m.engine.runFrames(1);
    engine::GameObject& helmets = m.object("helmetparent");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(helmets.child(k)->activeSelf(), k == 2) << k;
    EXPECT_TRUE(m.all("mopo1").empty());
    EXPECT_FALSE(m.object("osat1").child(0)->activeSelf());
    EXPECT_TRUE(m.object("osat2").child(3)->activeSelf());
    EXPECT_FALSE(m.object("Canvas").child(3)->activeSelf());
}

TEST_F(Paint, DecalShopRefusesUnpaintableMopeds) {
    show(26);
    m.press(333);
    // Still parked far to the side, measured in local coordinates. For moped 5 the panel is
    // compared with the anchor in world coordinates instead.
    EXPECT_GT(m.local("buydecalsmenu").x, 1000);
    show(5);
    m.press(333);
    EXPECT_NEAR(m.object("buydecalsmenu").position().x, m.object("menuparent").position().x,
                1e-3);
}

}  // namespace
