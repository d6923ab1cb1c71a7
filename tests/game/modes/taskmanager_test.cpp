// The task button of a ride: drawn tasks with their goals and titles, progress read from the
// moped each physics step or counted by the ride's calls, the pay of a finished task, the pause
// before the next one, restarts, and a moped replaced by a respawn.
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/modes/tasks/taskmanager.h"
#include "game/riding/BikeControl.h"
#include "tests/game/modes/world_fixture.h"

namespace {

// The values are the task numbers themselves: press() queues one as the next random number and it
// must come out as tasknumber. Reordering them would make the tests draw other tasks.
enum Kind { kWheelie = 0, kEndo, kDrift, kBowling, kPlate, kFly, kCoins, kFastWheelie };

class Tasks : public WorldTest {
  protected:
    game::taskmanager* task = nullptr;
    engine::GameObject* mark = nullptr;

    // The order matters: the stored values and the moped exist before the component starts, and
    // title() and slider() find the children by index, so slider must stay 0 and title 1. The
    // single frame runs the start step.
    Tasks() {
        e.prefs().setInt("coins", 0);
        e.prefs().setInt("mopo", 3);
        addMoped();
        engine::GameObject* o = scene().create("taskmanager");
        o->addComponent<engine::Button>();
        scene().create("slider", o)->addComponent<engine::Slider>();
        scene().create("title", o)->addComponent<engine::Text>();
        mark = scene().create("mark", o);
        task = o->addComponent<game::taskmanager>();
        e.runFrames(1);
    }

    void addMoped(int speedarvo = 60) {
        standingMoped();
        bike->speedarvo = speedarvo;
    }
    void press(int kind) {
        e.random().queue(kind);
        task->kaynnista();
    }
    std::string title() { return task->obj().child(1)->getComponent<engine::Text>()->text; }
    engine::Slider& slider() { return *task->obj().child(0)->getComponent<engine::Slider>(); }
    bool interactable() { return task->getComponent<engine::Button>()->interactable; }
};

TEST_F(Tasks, GoalsGrowWithTheTasksEverFinished) {
    struct Row {
        int done;
        float goals[8];
    };
    // Goals in the order of Kind, after 0 and after 20 finished tasks. The wheelie grows from 10
    // to 30, on average 1 per task; coins grow from 3 to 5, on average 0.1, so a goal in between
    // can be a fraction.
    const Row rows[] = {{0, {10, 3, 5, 3, 1, 2, 3, 2}}, {20, {30, 7, 7, 7, 3, 6, 5, 6}}};
    for (const Row& r : rows) {
        task->howmanytaskdone = r.done;
        for (int kind = 0; kind < 8; ++kind) {
            press(kind);
            EXPECT_EQ(task->tasknumber, kind);
            EXPECT_NEAR(task->taskgoal, r.goals[kind], 1e-5) << r.done << " done, kind " << kind;
            EXPECT_NEAR(slider().maxValue, r.goals[kind], 1e-5);
        }
    }
}

TEST_F(Tasks, TheStartStepReadsTheCountAndHidesTheMark) {
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(task->ready, 0);
    EXPECT_FLOAT_EQ(task->taskgoal, 1);
    mark->setActive(true);
    press(kDrift);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_FALSE(interactable()) << "the button rests while tasks run";
}

TEST_F(Tasks, TitlesAtTheDrawAndWhileRunning) {
    press(kCoins);
    EXPECT_EQ(title(), "Collect coin");
    // The draw writes the singular and the first step of the running task replaces it, so the
    // title depends on when it is read.
    steps(1);
    EXPECT_EQ(title(), "Collect coins");
    addMoped(90);
    press(kFastWheelie);
    EXPECT_EQ(title(), "Wheelie 80 km/h");
    EXPECT_FLOAT_EQ(task->maxspeed, 90);
}

TEST_F(Tasks, FinishedTasksPayByTheirNumberAndTheNextComesFiveSecondsLater) {
    struct Row {
        int before;
        int pay;
    };
    // The first task pays 600 and the tenth 1500, which fits 500 plus 100 times the task's number.
    for (Row r : {Row{0, 600}, Row{9, 1500}}) {
        // The component took its count from the store in its start step, so the stored value and
        // its own copy are both set.
        e.prefs().setInt("howmanytaskdone", r.before);
        task->howmanytaskdone = r.before;
        const int coins = e.prefs().getInt("coins");
        press(kCoins);
        const float goal = task->taskgoal;
        // Collects one coin fewer than needed, with a fractional goal rounded up: a goal of 3
        // gives int(3.999) = 3 and two calls, one of 3.9 gives int(4.899) = 4 and three calls.
        for (int k = 0; k + 1 < static_cast<int>(goal + 0.999f); ++k) task->otticoinin();
        steps(3);
        EXPECT_EQ(e.prefs().getInt("howmanytaskdone"), r.before) << "not yet at the goal";
        task->otticoinin();
        // The coin raises the meter; the pay, the count and the new title are looked for after the
        // next physics step.
        steps(1);
        EXPECT_EQ(e.prefs().getInt("coins") - coins, r.pay) << r.before;
        EXPECT_EQ(e.prefs().getInt("howmanytaskdone"), r.before + 1);
        EXPECT_EQ(task->ready, 0);
        EXPECT_EQ(title(), "Please wait...");
        EXPECT_FLOAT_EQ(slider().value(), 0);
        e.random().queue(kEndo);
        e.runSeconds(4.9);
        EXPECT_EQ(task->ready, 0);
        e.runSeconds(0.2);
        EXPECT_EQ(task->ready, 1);
        EXPECT_EQ(task->tasknumber, kEndo);
        EXPECT_FLOAT_EQ(task->taskmeter, 0);
        task->pysayta();
    }
}

TEST_F(Tasks, MopedStateCountsOnlyPastEachThreshold) {
    struct Row {
        int kind;
        void (*set)(game::BikeControl&, bool past);
        float perStep;
    };
    // Each row has a value exactly at the threshold, where nothing may count, and one just past
    // it. A step past it adds 0.02, so ten steps give 0.2, well below the smallest goal, the
    // plate's 1, and the task keeps running.
    const Row rows[] = {
        {kWheelie, [](game::BikeControl& b, bool p) { b.Wheelie = p ? 30.5f : 30; }, 0.02f},
        {kEndo, [](game::BikeControl& b, bool p) { b.Endo = p ? 5.5f : 5; }, 0.02f},
        {kDrift, [](game::BikeControl& b, bool p) { b.suttaa = p ? 1 : 0; }, 0.02f},
        {kPlate, [](game::BikeControl& b, bool p) { b.Wheelie = p ? 89.5f : 89; }, 0.02f},
        {kFly, [](game::BikeControl& b, bool p) { b.flight.onflyy = p ? 1 : 0; }, 0.02f},
    };
    for (const Row& r : rows) {
        press(r.kind);
        r.set(*bike, false);
        steps(10);
        EXPECT_FLOAT_EQ(task->taskmeter, 0) << "kind " << r.kind << " at its threshold";
        r.set(*bike, true);
        steps(10);
        EXPECT_NEAR(task->taskmeter, 10 * r.perStep, 1e-4) << "kind " << r.kind;
        // The slider shows the value before the step's progress.
        EXPECT_NEAR(slider().value(), 9 * r.perStep, 1e-4);
        r.set(*bike, false);
    }
}

TEST_F(Tasks, TheFastWheelieReadsTheLightMopedsSpeedOneAndAHalfTimes) {
    struct Row {
        int moped;
        float speed;
        bool counts;
    };
    // With speedarvo 90 the speed to beat is 80. For moped 14, 54 is read as 54 * 1.5 = 81 and
    // counts, while 53 gives 79.5 and does not. Moped 17 is read as it is: 54 fails and 81 counts.
    const Row rows[] = {{14, 54, true}, {14, 53, false}, {17, 54, false}, {17, 81, true},
                        {23, 54, true}, {27, 54, false}};
    for (const Row& r : rows) {
        e.prefs().setInt("mopo", r.moped);
        bike->speedarvo = 90;
        press(kFastWheelie);
        bike->speed = r.speed;
        bike->Wheelie = 45;
        // One step adds a whole 1 here, not 0.02. The goal is 2 with no task finished, so the task
        // is still running for the second step.
        steps(1);
        EXPECT_FLOAT_EQ(task->taskmeter, r.counts ? 1 : 0) << r.moped << " at " << r.speed;
        bike->Wheelie = 40;  // exactly 40 is not enough
        steps(1);
        EXPECT_FLOAT_EQ(task->taskmeter, r.counts ? 1 : 0);
    }
}

TEST_F(Tasks, CoinsAndKnockDownsCountOnlyForTheirOwnTaskFromItsDraw) {
    press(kWheelie);
    for (int k = 0; k < 5; ++k) task->otticoinin();
    EXPECT_FLOAT_EQ(task->taskmeter, 0);
    press(kCoins);
    EXPECT_FLOAT_EQ(task->taskmeter, 0);
    task->ihminenosuu();
    EXPECT_FLOAT_EQ(task->taskmeter, 0);
    task->otticoinin();
    EXPECT_FLOAT_EQ(task->taskmeter, 1);
    press(kBowling);
    EXPECT_FLOAT_EQ(task->taskmeter, 0) << "a press drops the old progress";
    task->ihminenosuu();
    EXPECT_FLOAT_EQ(task->taskmeter, 1);
}

TEST_F(Tasks, CoinsDuringThePauseDoNotCountTowardTheNextCoinTask) {
    press(kCoins);
    for (int k = 0; k < 3; ++k) task->otticoinin();
    steps(1);
    ASSERT_EQ(task->ready, 0);
    // No task runs now. If these coins were kept, the next coin task would begin at 3, close to
    // its goal.
    for (int k = 0; k < 3; ++k) task->otticoinin();
    e.random().queue(kCoins);
    e.runSeconds(5.1);
    ASSERT_EQ(task->ready, 1);
    EXPECT_FLOAT_EQ(task->taskmeter, 0);
}

TEST_F(Tasks, ARestartStopsTheTaskButNotAPendingDraw) {
    press(kWheelie);
    bike->Wheelie = 50;
    task->pysayta();
    EXPECT_TRUE(interactable());
    steps(5);
    EXPECT_FLOAT_EQ(task->taskmeter, 0);

    press(kCoins);
    for (int k = 0; k < 3; ++k) task->otticoinin();
    steps(1);
    // Called during the pause, the stop does not cancel the coming draw: the drift task still
    // starts by itself, without a press.
    task->pysayta();
    e.random().queue(kDrift);
    e.runSeconds(5.1);
    EXPECT_EQ(task->ready, 1);
    EXPECT_EQ(task->tasknumber, kDrift);
}

TEST_F(Tasks, AfterARespawnTheTaskPaysTheMopedThereIsNow) {
    press(kCoins);
    game::BikeControl* old = bike;
    scene().destroy(old->gameObject());
    e.runFrames(1);
    // Coins are counted without a moped, so the goal is reached, but the pay needs one. The task
    // stays running and unpaid until a step finds a new moped.
    for (int k = 0; k < 3; ++k) task->otticoinin();
    steps(5);
    EXPECT_EQ(task->ready, 1) << "no moped: the task waits";
    EXPECT_EQ(e.prefs().getInt("howmanytaskdone"), 0);
    EXPECT_EQ(e.prefs().getInt("coins"), 0);

    addMoped();
    steps(1);
    EXPECT_EQ(task->ready, 0);
    EXPECT_EQ(e.prefs().getInt("howmanytaskdone"), 1);
    EXPECT_EQ(e.prefs().getInt("coins"), 600);
    EXPECT_EQ(bike->coins, 600);
}

TEST_F(Tasks, MopedTasksWaitForThePressAfterARespawn) {
    press(kWheelie);
    scene().destroy(bike->gameObject());
    e.runFrames(1);
    // Unlike the coin task, one that reads the moped's state does not take up the new moped by
    // itself: ten steps at 50 add nothing until the next press.
    addMoped();
    bike->Wheelie = 50;
    steps(10);
    EXPECT_FLOAT_EQ(task->taskmeter, 0);
    press(kWheelie);
    steps(10);
    EXPECT_NEAR(task->taskmeter, 0.2f, 1e-4);
}

}  // namespace

namespace {

// The button on a generated ride's HUD: pressed, it draws a task for the spawned moped; a coin
// task finished pays through the moped and shows its popup.
TEST_F(WorldTest, EveryRideHudHasATaskButtonThatPaysThroughTheMoped) {
    e.prefs().setInt("coins", 100);
    e.loadSceneNow(1);
    e.runSeconds(3);
    engine::GameObject* o = scene().find("taskmanager").get();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->parent()->name(), "Canvas");
    ASSERT_TRUE(o->child(0)->getComponent<engine::Slider>());
    ASSERT_TRUE(o->child(1)->getComponent<engine::Text>());
    EXPECT_FALSE(o->child(2)->activeSelf());
    auto* task = o->getComponent<game::taskmanager>();
    ASSERT_TRUE(scene().find("mopo"));
    e.random().queue(kCoins);
    o->getComponent<engine::Button>()->click();
    ASSERT_EQ(task->ready, 1);
    EXPECT_EQ(task->tasknumber, kCoins);
    const int before = e.prefs().getInt("coins");
    // Three coins are the goal of a first coin task, so this relies on no finished tasks being
    // stored.
    for (int k = 0; k < 3; ++k) task->otticoinin();
    steps(1);
    EXPECT_EQ(e.prefs().getInt("coins") - before, 600);
    int popups = 0;
    for (auto* t : scene().findComponents<engine::Text>()) popups += t->text == "Task completed!";
    EXPECT_EQ(popups, 1);

    for (int index : {4, 7, 10, 14, 18}) {
        e.loadSceneNow(index);
        e.frame();
        EXPECT_TRUE(scene().find("taskmanager")) << "ride " << index;
    }
}

}  // namespace
