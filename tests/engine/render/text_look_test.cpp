// What a label draws beyond its words: icons from the icon font inside ordinary text, the
// outline that keeps it readable, and the plate of popups, all within what drawnBounds says.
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

}  // namespace
