// A text is laid out when it changes, not every frame; the glyphs of a huge text stay bounded.
#include "engine/render/ui_canvas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/label_text.h"
#include "tests/engine/render/render_fixture.h"

namespace rendertest {
namespace {

class TextLayout : public RenderTest {
  protected:
    engine::Text* label(const std::string& text) {
        auto* canvas = scene().create("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto* o = scene().create("speedtext", canvas);
        o->addComponent<engine::RectTransform>()->size = {600, 300};
        auto* t = o->addComponent<engine::Text>();
        t->text = text;
        t->fontSize = 20;
        return t;
    }
};

TEST_F(TextLayout, MadeAgainOnlyWhenTheTextChanges) {
    engine::Text* t = label("Total: 1 200");
    e->runFrames(1);
    const size_t made = engine::uiTextLayoutsMade();
    e->runFrames(30);
    EXPECT_EQ(engine::uiTextLayoutsMade(), made);
    t->text = "Total: 1 300";
    e->runFrames(30);
    EXPECT_EQ(engine::uiTextLayoutsMade(), made + 1);
    EXPECT_FALSE(r->lastDrawList().overlay.empty());
}

TEST_F(TextLayout, AHugeTextDrawsNoMoreThanTheLabelBound) {
    label(std::string(1 << 20, 'W'));
    e->runFrames(3);
    EXPECT_GT(r->lastDrawList().overlay.size(), 0u);
    EXPECT_LE(r->lastDrawList().overlay.size(), engine::kMaxLabelChars);
}

}  // namespace
}  // namespace rendertest
