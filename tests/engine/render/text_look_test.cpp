// What a label draws beyond its words: icons from the icon font inside ordinary text, the
// outline that keeps it readable, the plate of popups, all within what drawnBounds says, and a
// name too wide for its place cut short with "…".
#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/ui_canvas.h"

namespace {

engine::DrawItem label(const std::string& text) {
    engine::DrawItem it;
    it.kind = engine::DrawItem::Kind::Text;
    it.rect = {{100, 100}, {500, 160}};
    it.color = engine::Color::white();
    it.text = text;
    it.fontSize = 24;
    it.alignment = engine::TextAnchor::MiddleCenter;
    return it;
}

TEST(TextLook, IconsComeFromTheIconFontAndOtherCharactersFromTheFace) {
    auto face = engine::defaultFont();
    auto icons = engine::iconFont();
    ASSERT_FALSE(icons->isFallback()) << "the icon font is installed by scripts/setup.sh";
    std::vector<engine::GlyphQuad> q;
    face->layout("\xee\xa0\xb8 Go \xe2\x86\x92", 24, q);  // U+E838 (an icon), "Go", U+2192
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].source, icons.get());
    EXPECT_EQ(q[1].source, nullptr);
    EXPECT_EQ(q[3].source, nullptr) << "an arrow the face has is baked from the face";
    EXPECT_TRUE(face->has(0x2192));
    EXPECT_FALSE(face->has(0xE838));
}

TEST(TextLook, OutlineAndPlateWidenWhatIsDrawn) {
    engine::DrawItem plain = label("Wheelie!");
    auto a = engine::drawnBounds(plain);
    ASSERT_TRUE(a);
    engine::DrawItem outlined = plain;
    outlined.outline = 3;
    auto b = engine::drawnBounds(outlined);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->min.x, a->min.x - 3, 0.01f);
    EXPECT_NEAR(b->max.y, a->max.y + 3, 0.01f);
    engine::DrawItem plated = plain;
    plated.plate = {0, 0, 0, 0.8f};
    plated.padding = {20, 10};
    auto c = engine::drawnBounds(plated);
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->min.x, a->min.x - 20, 0.01f);
    EXPECT_NEAR(c->max.y, a->max.y + 10, 0.01f);
    EXPECT_FALSE(engine::drawnBounds(label("")));
}

// A name laid into a place too narrow for it ends in "…" inside the rectangle, whatever its
// alignment; one that fits, and the same text without the option, are drawn whole.
TEST(TextLook, ATooWideNameIsCutShortWithAnEllipsis) {
    struct Case {
        const char* text;
        engine::TextAnchor alignment;
        bool cut;
    } cases[] = {{"MWMWMWMWMWMWMWMWMWMWMWMW", engine::TextAnchor::MiddleLeft, true},
                 {"MWMWMWMWMWMWMWMWMWMWMWMW", engine::TextAnchor::MiddleRight, true},
                 {"\xc3\x84\xc3\x96\xc3\x84\xc3\x96\xc3\x84\xc3\x96\xc3\x84\xc3\x96\xc3\x84\xc3\x96"
                  "\xc3\x84\xc3\x96\xc3\x84\xc3\x96\xc3\x84\xc3\x96",
                  engine::TextAnchor::MiddleCenter, true},
                 {"Rider 7", engine::TextAnchor::MiddleLeft, false}};
    auto face = engine::defaultFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::DrawItem it = label(c.text);
        it.rect = {{100, 100}, {260, 140}};
        it.alignment = c.alignment;
        it.wrap = false;
        engine::DrawItem whole = it;
        it.ellipsis = true;
        auto b = engine::drawnBounds(it);
        auto w = engine::drawnBounds(whole);
        ASSERT_TRUE(b && w);
        EXPECT_GE(b->min.x, it.rect.min.x - 0.5f);
        EXPECT_LE(b->max.x, it.rect.max.x + 0.5f);
        EXPECT_EQ(w->max.x - w->min.x > it.rect.size().x, c.cut);
        const std::string shown = engine::cutToWidth(*face, c.text, it.fontSize, it.rect.size().x);
        EXPECT_EQ(shown != c.text, c.cut) << shown;
        if (c.cut) {
            EXPECT_EQ(shown.substr(shown.size() - 3), "\xe2\x80\xa6");
            // Cut between characters, never inside one.
            EXPECT_EQ(std::string(c.text).rfind(shown.substr(0, shown.size() - 3), 0), 0u);
            EXPECT_NE(static_cast<unsigned char>(shown[shown.size() - 4]) & 0xC0, 0xC0);
        }
    }
}

}  // namespace
