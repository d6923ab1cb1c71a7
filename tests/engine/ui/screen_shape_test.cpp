// Canvases on screens of another shape than their reference: the expanding fit keeps the whole
// reference rectangle on the screen, and anchored widgets keep their distance to their edge.
#include <gtest/gtest.h>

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
