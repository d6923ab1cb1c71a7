// Texts far longer than a screen (a stored name of a megabyte): a label shows a bounded part of
// it and says so once, and a text entry never takes more than its bound.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/label_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

size_t chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(LongText, LabelShowsABoundedPartAndSaysSoOnce) {
    engine::logtail::clear();
    engine::logtail::setQuiet(true);
    UiFixture f;
    auto* o = f.widget("nametext", {0, 0, 0}, {400, 40});
    auto* t = o->addComponent<engine::Text>();
    // Two-byte characters, so the cut must land between characters, not inside one.
    std::string name;
    for (int i = 0; i < 500000; ++i) name += "\xC3\xA4";  // "ä"
    t->text = name;
    f.e.runFrames(3);
    const auto& list = f.e.scene().system<engine::UiSystem>().drawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(chars(list[0].text), engine::kMaxLabelChars);
    EXPECT_EQ(list[0].text.size(), engine::kMaxLabelChars * 2);
    EXPECT_EQ(t->text.size(), name.size()) << "the text itself is left alone";
    int lines = 0;
    for (const std::string& l : engine::logtail::lines())
        lines += l.find("label \"nametext\"") != std::string::npos;
    EXPECT_EQ(lines, 1);

    t->text = "Zireze42";
    f.e.runFrames(1);
    EXPECT_EQ(f.e.scene().system<engine::UiSystem>().drawList()[0].text, "Zireze42");
    engine::logtail::setQuiet(false);
}

TEST(LongText, TextEntryTakesAtMostItsBound) {
    UiFixture f;
    auto* o = f.widget("inputFieldname", {0, 0, 0}, {400, 40});
    auto* field = o->addComponent<engine::InputField>();
    field->focus();
    field->type(std::string(1 << 20, 'x'), false, false);
    EXPECT_EQ(field->text().size(), static_cast<size_t>(engine::InputField::kMaxChars));
    field->setText(std::string(1 << 20, 'y'));
    EXPECT_EQ(field->text().size(), static_cast<size_t>(engine::InputField::kMaxChars));
    field->characterLimit = 12;
    field->setText(std::string(100, 'z'));
    EXPECT_EQ(field->text(), std::string(12, 'z'));
}

}  // namespace
