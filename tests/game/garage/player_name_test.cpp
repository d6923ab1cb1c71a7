// The player's name in the garage: the name menu's entry takes at most sixteen characters
// (letters of two bytes counted as one), the name saved is the one typed, and a longer name
// saved before (a sign-in's user name) is kept whole and drawn cut short with "…" inside the
// top row's place, clear of the level badge beside it.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/screen.h"
#include "engine/render/ui_canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/garage/garage_fixture.h"

namespace {

using garage_test::Garage;

std::string times(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(PlayerName, TheNameEntryTakesSixteenCharactersAndSavesWhatItShows) {
    struct Case {
        std::string typed, kept;
    } cases[] = {{times(30, "W"), times(16, "W")},
                 {times(20, "\xc3\x84"), times(16, "\xc3\x84")},  // "Ä", two bytes each
                 {"Rider 7", "Rider 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Garage g;
        g.open();
        auto* field = g.object("InputFieldname").getComponent<engine::InputField>();
        ASSERT_TRUE(field);
        field->setText("");
        field->focus();
        field->type(c.typed, false, true);
        EXPECT_EQ(field->text(), c.kept);
        g.object("savename2button").getComponent<engine::Button>()->click();
        EXPECT_EQ(g.prefs().getString("myname"), c.kept);
        EXPECT_EQ(g.text("nametext"), c.kept);
    }
}

TEST(PlayerName, ALongSavedNameIsKeptWholeAndDrawnCutInsideItsPlace) {
    const std::string saved = times(12, "MW") + " the Second";
    for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Garage g;
        g.engine.system<engine::Screen>().setSize(w, h);
        g.open();
        g.prefs().setInt("ekakerta", 1);  // signed in before: the sign-in keeps the name
        g.prefs().setString("myname", saved);
        g.open();
        g.seconds(0.5);
        EXPECT_EQ(g.text("nametext"), saved);
        EXPECT_EQ(g.prefs().getString("myname"), saved);
        bool drawn = false;
        for (const engine::DrawItem& it : g.scene().system<engine::UiSystem>().drawList()) {
            if (it.kind != engine::DrawItem::Kind::Text || !it.object ||
                it.object->name() != "nametext")
                continue;
            drawn = true;
            auto b = engine::drawnBounds(it);
            ASSERT_TRUE(b);
            // The glyphs (their shadow aside) stay inside the name's rectangle.
            EXPECT_LE(b->max.x - it.shadow.x, it.rect.max.x + 0.5f);
            EXPECT_GE(b->min.x, it.rect.min.x - 0.5f);
        }
        EXPECT_TRUE(drawn);
    }
}

}  // namespace
