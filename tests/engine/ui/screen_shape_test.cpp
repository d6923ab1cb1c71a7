// Canvases on screens of another shape than their reference: the expanding fit keeps the whole
// reference rectangle on the screen, and anchored widgets keep their distance to their edge.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

struct Shape {
    int w, h;
    float scale;  // the expanding fit of 1280 x 720
};

class ScreenShape : public ::testing::TestWithParam<Shape>, public UiFixture {};

TEST_P(ScreenShape, CornerWidgetsKeepTheirCornerAndTheCentreStays) {
    const Shape s = GetParam();
    auto* c = canvas->getComponent<engine::Canvas>();
    c->expand = true;
    auto* corner = widget("pause", {600, 318, 0}, {64, 56});
    corner->getComponent<engine::RectTransform>()->anchor = {1, 1};
    auto* middle = widget("word", {0, 100, 0}, {200, 40});
    e.system<engine::Screen>().setSize(s.w, s.h);
    e.runFrames(1);
    EXPECT_FLOAT_EQ(c->scaleFactor(), s.scale);
    // 40 and 42 canvas units from the top-right corner, on every screen.
    engine::ScreenRect r = engine::screenRectOf(*corner);
    EXPECT_NEAR(s.w - r.max.x, 8 * s.scale, 0.01f);
    EXPECT_NEAR(s.h - r.max.y, 14 * s.scale, 0.01f);
    engine::ScreenRect m = engine::screenRectOf(*middle);
    EXPECT_NEAR(m.centre().x, s.w / 2.0f, 0.01f);
    EXPECT_NEAR(m.centre().y, s.h / 2.0f + 100 * s.scale, 0.01f);

    // The game moves the widget later: the move is kept through a change of screen.
    corner->setLocalPosition(corner->localPosition() + engine::Vec3{-100, 0, 0});
    e.system<engine::Screen>().setSize(1280, 720);
    e.runFrames(1);
    EXPECT_NEAR(corner->localPosition().x, 500, 0.01f);
    EXPECT_NEAR(corner->localPosition().y, 318, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShape,
                         ::testing::Values(Shape{1280, 720, 1}, Shape{1024, 768, 0.8f},
                                           Shape{720, 1280, 0.5625f}, Shape{2560, 1080, 1.5f}));

// A phone held upright gets the upright layout: as many units across as the portrait width
// (texts as large as on a wide screen that wide), edges kept, each widget moved by its upright
// offset; a screen not tall enough for it, or a wide one, fits the reference as before.
TEST(UprightCanvas, UprightScreensTakeTheUprightOffsetsAndKeepTheEdges) {
    UiFixture f;
    auto* c = f.canvas->getComponent<engine::Canvas>();
    c->expand = true;
    c->portraitWidth = 1080;
    auto* corner = f.widget("pause", {600, 318, 0}, {64, 56});
    corner->getComponent<engine::RectTransform>()->anchor = {1, 1};
    auto* row = f.widget("row", {0, -300, 0}, {400, 60});
    auto* rt = row->getComponent<engine::RectTransform>();
    rt->anchor = {0.5f, 0};
    rt->portraitOffset = {0, 80};
    struct Look {
        int w, h;
        bool upright;
        float scale;
    } looks[] = {{1080, 1920, true, 1}, {1280, 720, false, 1}, {720, 1280, true, 720 / 1080.0f},
                 {768, 1024, false, 0.6f}, {1080, 1920, true, 1}};
    for (const Look& l : looks) {
        SCOPED_TRACE(std::to_string(l.w) + "x" + std::to_string(l.h));
        f.e.system<engine::Screen>().setSize(l.w, l.h);
        f.e.runFrames(1);
        EXPECT_EQ(c->upright(), l.upright);
        EXPECT_NEAR(c->scaleFactor(), l.scale, 1e-5f);
        engine::ScreenRect r = engine::screenRectOf(*corner);
        EXPECT_NEAR(l.w - r.max.x, 8 * l.scale, 0.01f);
        EXPECT_NEAR(l.h - r.max.y, 14 * l.scale, 0.01f);
        // 30 units from the bottom edge (360 - 300 - 30), 80 higher upright.
        engine::ScreenRect b = engine::screenRectOf(*row);
        EXPECT_NEAR(b.min.y, (30 + (l.upright ? 80 : 0)) * l.scale, 0.01f);
        EXPECT_NEAR(b.centre().x, l.w / 2.0f, 0.01f);
    }
    // A move the game makes upright is kept when the screen turns.
    row->setLocalPosition(row->localPosition() + engine::Vec3{0, 10, 0});
    f.e.system<engine::Screen>().setSize(1280, 720);
    f.e.runFrames(1);
    EXPECT_NEAR(row->localPosition().y, -290, 0.01f);
}

// Makes a widget from a template and a copy of a placed one during its frame step, as popups
// and list rows are made, placing them by local position the way the game does.
struct WidgetMaker : engine::Component {
    engine::GameObject *note = nullptr, *kept = nullptr, *made = nullptr, *copy = nullptr;
    void update() override {
        if (made) return;
        made = scene().instantiate(*note);
        made->setParent(gameObject(), false);
        made->setLocalPosition({-400, -300, 0});
        copy = scene().instantiate(*kept, gameObject());
    }
};

// Widgets made while the scene runs take the place their anchor and upright offset give them
// before they are first drawn; a copy of a widget already placed keeps its place instead of
// being moved a second time.
TEST(UprightCanvas, WidgetsMadeLaterArePlacedLikeTheOthers) {
    UiFixture f;
    auto* c = f.canvas->getComponent<engine::Canvas>();
    c->expand = true;
    c->portraitWidth = 1080;
    f.e.system<engine::Screen>().setSize(1080, 1920);
    // The template: a note meant for the bottom-left corner, 100 units further in upright.
    auto* note = f.e.scene().create("note");
    auto* nrt = note->addComponent<engine::RectTransform>();
    nrt->size = {300, 60};
    nrt->anchor = {0, 0};
    nrt->portraitOffset = {100, 0};
    note->addComponent<engine::Image>();
    auto* kept = f.widget("kept", {-500, -300, 0}, {100, 60});
    kept->getComponent<engine::RectTransform>()->anchor = {0, 0};
    kept->addComponent<engine::Image>();
    f.e.runFrames(1);
    const engine::ScreenRect keptAt = engine::screenRectOf(*kept);

    auto* maker = f.canvas->addComponent<WidgetMaker>();
    maker->note = note;
    maker->kept = kept;
    f.e.runFrames(1);
    ASSERT_TRUE(maker->made && maker->copy);
    std::vector<engine::ScreenRect> drawn;
    for (const engine::DrawItem& it : f.e.scene().system<engine::UiSystem>().drawList())
        if (it.object.get() == maker->made || it.object.get() == maker->copy)
            drawn.push_back(it.rect);
    ASSERT_EQ(drawn.size(), 2u);
    // 1080 x 1920 units: the corner pulls it 100 in and 600 down, the offset 100 further in.
    EXPECT_NEAR(drawn[0].centre().x, 540 - 400 + 100 + 100, 0.01f);
    EXPECT_NEAR(drawn[0].centre().y, 960 - 300 - 600, 0.01f);
    EXPECT_NEAR(drawn[1].centre().x, keptAt.centre().x, 0.01f);
    EXPECT_NEAR(drawn[1].centre().y, keptAt.centre().y, 0.01f);

    // Turned to a wide screen both go back to the wide layout's places.
    f.e.system<engine::Screen>().setSize(1280, 720);
    f.e.runFrames(1);
    EXPECT_NEAR(engine::screenRectOf(*maker->made).centre().x, 640 - 400, 0.01f);
    EXPECT_NEAR(engine::screenRectOf(*maker->made).centre().y, 360 - 300, 0.01f);
    EXPECT_NEAR(engine::screenRectOf(*maker->copy).centre().x, 640 - 500, 0.01f);
}

TEST(SliderFill, TheBarGrowsWithTheValue) {
    UiFixture f;
    auto* bar = f.widget("bar", {0, 0, 0}, {400, 16});
    auto* fill = f.widget("fill", {0, 0, 0}, {400, 16}, bar);
    auto* img = fill->addComponent<engine::Image>();
    img->fillMethod = engine::FillMethod::Horizontal;
    auto* slider = bar->addComponent<engine::Slider>();
    slider->maxValue = 100;
    slider->fill = fill;
    slider->setValue(25);
    EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
    slider->setValue(250);
    EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
}

}  // namespace
