// A text entry's hint ("Type a message") shows while the entry is empty and not being typed
// in, goes when it is focused or holds text, and comes back once it is left empty again.
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

TEST(TextEntryHint, ShowsOnlyWhileTheEntryIsEmptyAndNotFocused) {
    UiFixture f;
    auto* o = f.widget("chatfield", {0, 0, 0}, {300, 50});
    auto* hint = f.widget("hint", {0, 0, 0}, {280, 40}, o);
    hint->addComponent<engine::Text>()->text = "Type a message";
    auto* field = o->addComponent<engine::InputField>();
    field->placeholder = engine::Ref<engine::GameObject>(hint);
    f.e.runFrames(1);
    EXPECT_TRUE(hint->activeSelf()) << "an empty entry shows its hint";
    field->focus();
    EXPECT_FALSE(hint->activeSelf()) << "the hint goes while the player types";
    field->type("hi", false, true);  // typed and sent: the entry is left
    EXPECT_FALSE(hint->activeSelf()) << "an entry with text shows no hint";
    field->setText("");
    EXPECT_TRUE(hint->activeSelf());
    field->setText("Rider");  // filled in by the game
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
