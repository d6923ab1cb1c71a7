#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "ui_fixture.h"

namespace {
struct ValueWidgets : ::testing::Test, UiFixture {};

TEST_F(ValueWidgets, SliderChangesFromCodeAndFromTheFinger) {
    // 200 units wide from x = -100 to 100, values 0..10.
    auto* s = widget("slider", {0, 0, 0}, {200, 20})->addComponent<engine::Slider>();
    s->maxValue = 10;
    std::vector<float> seen;
    s->onValueChanged.addListener([&](float v) { seen.push_back(v); });

    s->setValue(4);
    s->setValue(4);   // same value: no event
    s->setValue(99);  // clamped to 10
    s->setValueWithoutNotify(2);
    EXPECT_EQ(seen, (std::vector<float>{4, 10}));
    EXPECT_FLOAT_EQ(s->value(), 2);

    // A press at three quarters, then a drag to the left end.
    seen.clear();
    input.drag(0, px(50, 0), px(-150, 0), 2);
    e.runFrames(4);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 7.5f);
    EXPECT_FLOAT_EQ(seen[1], 2.5f);
    EXPECT_FLOAT_EQ(seen[2], 0);
    // Holding still on the same value fires nothing more.
    input.touchDown(1, px(-100, 0));
    e.runFrames(3);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ValueWidgets, DropdownChangesFromCodeAndFromAPick) {
    auto* d = widget("levels", {0, 100, 0}, {200, 40})->addComponent<engine::Dropdown>();
    d->options = {"Low", "Medium", "High", "Ultra"};
    std::vector<int> seen;
    d->onValueChanged.addListener([&](int v) { seen.push_back(v); });

    d->setValue(3);
    d->setValue(3);
    d->setValueWithoutNotify(1);
    EXPECT_EQ(seen, std::vector<int>{3});
    EXPECT_EQ(d->value(), 1);

    // A click opens the list below the drop-down; a press on the third option picks it.
    clickAt(px(0, 100));
    ASSERT_TRUE(d->expanded());
    engine::ScreenRect third = d->itemRect(2);
    EXPECT_FLOAT_EQ(third.max.y, px(0, 100 - 20 - 80).y);
    input.tap(third.centre());
    e.runFrames(2);
    EXPECT_FALSE(d->expanded());
    EXPECT_EQ(seen, (std::vector<int>{3, 2}));
    // Picking the option already chosen fires nothing; a press outside just closes.
    clickAt(px(0, 100));
    input.tap(d->itemRect(2).centre());
    e.runFrames(2);
    clickAt(px(0, 100));
    input.tap(px(500, -300));
    e.runFrames(2);
    EXPECT_FALSE(d->expanded());
    EXPECT_EQ(seen, (std::vector<int>{3, 2}));
}

TEST_F(ValueWidgets, StickDeadZoneAndClamp) {
    auto* j = widget("stick", {0, 0, 0}, {200, 200})->addComponent<engine::Joystick>();
    j->radius = 100;
    j->deadZone = 0.2f;
    struct Case {
        engine::Vec2 offset, want;
    } cases[] = {
        {{0, 0}, {0, 0}},     {{15, 10}, {0, 0}},            // inside the dead zone
        {{50, 0}, {0.5f, 0}}, {{0, -80}, {0, -0.8f}},        // in range
        {{90, 0}, {0.9f, 0}}, {{-300, 400}, {-0.6f, 0.8f}},  // beyond the rim: length 1
    };
    for (const Case& c : cases) {
        engine::Vec2 d = j->directionAt(px(c.offset.x, c.offset.y));
        EXPECT_NEAR(d.x, c.want.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(d.y, c.want.y, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(d.length(), 1.0f + 1e-6f);
    }
    // Driven by a finger: held while pressed (a drag past the rim still reads), zero after.
    input.touchDown(0, px(0, 50)).after(1).touchMove(0, px(0, 150));
    e.runFrames(2);
    EXPECT_TRUE(j->held());
    EXPECT_NEAR(j->vertical(), 1.0f, 1e-5f);
    input.now().touchUp(0, px(0, 150));
    e.runFrames(1);
    EXPECT_EQ(j->direction(), engine::Vec2{});
}
}  // namespace
