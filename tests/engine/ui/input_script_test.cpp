#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/failure.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputScript.h"
#include "ui_fixture.h"

namespace {

struct InputScriptWaits : ::testing::Test, UiFixture {
    engine::InputScript& script = e.system<engine::InputScript>();
    std::vector<double> clicks;  // game time of each click on "late"

    // A button that only becomes active when the test says, as a lobby's panel does once a
    // server has answered.
    engine::GameObject* lateButton() {
        auto* o = widget("late", {0, 0, 0}, {100, 100});
        o->addComponent<engine::Button>()->onClick.addListener([this] { clicks.push_back(e.time().time); });
        o->setActive(false);
        return o;
    }
    bool load(const std::string& text) {
        std::string error;
        bool ok = script.parse(text, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
};

TEST_F(InputScriptWaits, AClickHoldsTheTimelineUntilItsObjectComesAndMovesTheRestLater) {
    auto* late = lateButton();
    ASSERT_TRUE(load(R"([{"t": 0.5, "click": "late", "wait": 10},
                          {"t": 1.0, "key": "w", "down": true},
                          {"t": 2.0, "end": true}])"));
    EXPECT_DOUBLE_EQ(script.endTime(), 12.0);
    e.runSeconds(3.0);  // past the click's time and the end's: both held
    EXPECT_EQ(script.played(), 0u);
    EXPECT_FALSE(script.ended());
    late->setActive(true);
    e.runFrames(3);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NEAR(clicks[0], 3.0, 0.1);
    // Held 2.5 s: the key goes down 0.5 s after the click, not at once.
    EXPECT_NEAR(script.held(), 2.5, 0.05);
    EXPECT_EQ(script.played(), 1u);
    e.runSeconds(0.6);
    EXPECT_EQ(script.played(), 2u);
    EXPECT_FALSE(script.ended());
    e.runSeconds(1.0);
    EXPECT_TRUE(script.ended());
}

TEST_F(InputScriptWaits, AWaitThatRunsOutPlaysTheEventAndCountsTheMissingObject) {
    lateButton();
    engine::stopped::reset();
    ASSERT_TRUE(load(R"([{"t": 0.2, "click": "late", "wait": 1},
                          {"t": 0.3, "touch": "down", "x": 0, "y": 0, "waitFor": "late", "wait": 0.5}])"));
    e.runSeconds(1.0);
    EXPECT_EQ(script.played(), 0u);
    e.runSeconds(0.5);
    EXPECT_EQ(script.played(), 1u);  // the click gave up after 1 s
    EXPECT_EQ(engine::stopped::count(), 1);
    EXPECT_TRUE(clicks.empty());
    e.runSeconds(0.6);
    EXPECT_EQ(script.played(), 2u);  // the touch waited its own half second from its moved time
}

TEST(InputScriptFile, WaitFieldsThatAreNotUnderstoodAreRefused) {
    UiFixture f;
    auto& script = f.e.system<engine::InputScript>();
    const char* bad[] = {
        R"([{"t": 1, "click": "a", "wait": 0}])",
        R"([{"t": 1, "click": "a", "wait": -2}])",
        R"([{"t": 1, "click": "a", "wait": 601}])",
        R"([{"t": 1, "click": "a", "wait": "5"}])",
        R"([{"t": 1, "key": "w", "down": true, "wait": 5}])",
        R"([{"t": 1, "click": "a", "waitFor": "b"}])",
        R"([{"t": 1, "click": "a", "waitFor": "", "wait": 3}])",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(script.parse(text, error)) << text;
        EXPECT_NE(error.find("event 1"), std::string::npos) << error;
    }
    std::string error;
    ASSERT_TRUE(script.parse(R"([{"t": 1, "touch": "up", "x": 0, "y": 0, "waitFor": "b", "wait": 3}])", error))
        << error;
    EXPECT_EQ(script.events()[0].waitFor, "b");
}

}  // namespace
