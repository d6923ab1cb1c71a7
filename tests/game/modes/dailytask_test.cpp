// The daily wheelie task in a ride: the day's goal and progress, the meter on the settings
// button, wheelie frames adding distance, the one reward of the day and its safety against a
// moped that is gone for a moment.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/modes/daily/dailytask.h"
#include "game/riding/BikeControl.h"
#include "tests/game/asset_engine.h"

namespace {

class DailyTask : public game_test::RideTest {
  protected:
    engine::Ref<engine::GameObject> taskObject;  // reads as missing once freed

    void ride(float progress, int goal = 5000, int done = 0) {
        e.prefs().setFloat("keulamaara", progress);
        e.prefs().setInt("dailytasklimit", goal);
        e.prefs().setInt("dailytaskdone", done);
        e.prefs().setInt("coins", 100);
        s.create("Canvas");
        s.create("settingsbutton");
        engine::GameObject* coins = s.create("coins");
        coins->addComponent<engine::Text>();
        coins->addComponent<engine::Animation>();
        addMoped();
        taskObject = s.instantiate("dailytask");
        ASSERT_TRUE(taskObject);
        taskObject->setName("dailytask");
        e.runFrames(1);
    }
    void addMoped() {
        standingMoped();
        bike->coins = e.prefs().getInt("coins");
    }
    // Past the task's 2 s look-up of the moped, which then rides a wheelie at speed 100 (half a
    // unit a frame).
    void wheelieAtFullSpeed() {
        e.runSeconds(2.05);
        bike->speed = 100;
        bike->Wheelie = 20;
    }
    game::dailytask* task() {
        return taskObject ? taskObject->getComponent<game::dailytask>() : nullptr;
    }
    bool gone() { return !taskObject || taskObject->destroyed(); }
};

TEST_F(DailyTask, AStoredProgressAtTheGoalIsDoneWithoutMeterOrPay) {
    ride(5000);
    EXPECT_TRUE(gone());
    EXPECT_EQ(e.prefs().getInt("dailytaskdone"), 1);
    EXPECT_FALSE(s.find("dailytaskmeter"));
    EXPECT_EQ(e.prefs().getInt("coins"), 100);
}

TEST_F(DailyTask, WheelieFramesAddSpeedTimesAHalfPercent) {
    ride(0);
    auto* meter = s.find("dailytaskmeter").get();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->parent()->name(), "settingsbutton");
    e.runSeconds(2.05);
    ASSERT_EQ(task()->ready, 1);
    EXPECT_FLOAT_EQ(meter->child(0)->getComponent<engine::Slider>()->maxValue, 5000);
    bike->speed = 100;
    bike->Wheelie = 1;  // exactly 1 is no wheelie
    e.runFrames(10);
    EXPECT_FLOAT_EQ(task()->keulamaara, 0);
    bike->Wheelie = 20;
    e.runFrames(60);
    EXPECT_NEAR(task()->keulamaara, 30, 1e-3);
    EXPECT_NEAR(meter->child(0)->getComponent<engine::Slider>()->value(), 30, 1e-3);
    EXPECT_FLOAT_EQ(e.prefs().getFloat("keulamaara"), 0);  // stored only when asked
    task()->tallennamaara();
    EXPECT_NEAR(e.prefs().getFloat("keulamaara"), 30, 1e-3);
}

TEST_F(DailyTask, PassingTheGoalPaysOnceInTheSameStep) {
    ride(4999.8f);
    wheelieAtFullSpeed();
    e.runFrames(1);
    EXPECT_EQ(e.prefs().getInt("dailytaskdone"), 1);
    EXPECT_EQ(e.prefs().getInt("coins"), 20100);
    EXPECT_TRUE(s.find("kehu2"));
    // Leaving at once loses nothing.
    s.destroy(taskObject.get());
    e.runFrames(1);
    EXPECT_EQ(e.prefs().getInt("coins"), 20100);

    // The next ride the same day: the task is done and goes.
    taskObject = s.instantiate("dailytask");
    taskObject->setName("dailytask");
    e.runFrames(1);
    EXPECT_TRUE(gone());
    EXPECT_EQ(e.prefs().getInt("coins"), 20100);
}

TEST_F(DailyTask, TheRewardPlaysFiveCoinsThenTheTaskGoes) {
    ride(4999.9f);
    wheelieAtFullSpeed();
    e.runFrames(1);
    e.runSeconds(1.0);
    EXPECT_FALSE(gone());
    e.runSeconds(0.6);
    EXPECT_TRUE(gone());
    EXPECT_EQ(e.prefs().getInt("coins"), 20100);
}

TEST_F(DailyTask, AFrameWithoutAMopedAddsAndPaysNothing) {
    ride(4999.9f);
    wheelieAtFullSpeed();
    s.destroy(bike->gameObject());
    e.runFrames(2);
    EXPECT_EQ(task()->ready, 0);
    EXPECT_FLOAT_EQ(task()->keulamaara, 4999.9f);
    EXPECT_EQ(e.prefs().getInt("dailytaskdone"), 0);
    // The moped is back; the task finds it 2 s after it went and counts again.
    addMoped();
    bike->speed = 100;
    bike->Wheelie = 20;
    e.runSeconds(2.05);
    EXPECT_EQ(e.prefs().getInt("dailytaskdone"), 1);
    EXPECT_EQ(e.prefs().getInt("coins"), 20100);
}

}  // namespace
