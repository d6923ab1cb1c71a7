#include "engine/ui/Animation.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "ui_fixture.h"

namespace {
struct PanelAnimation : ::testing::Test, UiFixture {
    engine::GameObject* panel = widget("partsmenu", {9990, 150, 0}, {400, 300});
    engine::Animation* anim = panel->addComponent<engine::Animation>();
    PanelAnimation() {
        panel->addComponent<engine::Image>();
        engine::PanelClip in{"slidein", false, {}};
        engine::PanelKey a, b;
        a.time = 0;
        a.hasPosition = a.hasColor = true;
        a.position = {900, 0, 0};
        a.color = {1, 1, 1, 0};
        b.time = 0.5f;
        b.hasPosition = b.hasColor = true;
        b.position = {0, 0, 0};
        b.color = {1, 1, 1, 1};
        in.keys = {a, b};
        engine::PanelClip out{"grow", false, {}};
        engine::PanelKey s;
        s.hasScale = true;
        s.scale = {2, 2, 2};
        out.keys = {s};
        anim->clips = {in, out};
        anim->playAutomatically = false;
    }
};

TEST_F(PanelAnimation, PlayingMovesThePanelAndEndsOnTheLastKey) {
    ASSERT_TRUE(anim->play());  // the default clip: the first
    EXPECT_EQ(panel->localPosition(), (engine::Vec3{900, 0, 0}));
    e.runSeconds(0.25);
    EXPECT_NEAR(panel->localPosition().x, 450, 20);
    EXPECT_NEAR(panel->getComponent<engine::Image>()->color.a, 0.5f, 0.03f);
    e.runSeconds(0.5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(panel->localPosition(), engine::Vec3{});

    EXPECT_TRUE(anim->play("grow"));
    EXPECT_EQ(panel->localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_FALSE(anim->play("missing"));
}

TEST_F(PanelAnimation, DisabledPlayerNoLongerMovesItsPanel) {
    anim->play("slidein");
    e.runSeconds(0.1);
    anim->setEnabled(false);
    panel->setPosition({500, 400, 0});  // the code places the panel itself
    e.runSeconds(1.0);
    EXPECT_EQ(panel->position(), (engine::Vec3{500, 400, 0}));
}
}  // namespace
