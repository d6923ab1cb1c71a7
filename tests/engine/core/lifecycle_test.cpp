// Set-up, start, enable and disable: when each runs relative to creation, activation and
// the first steps.
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using Lifecycle = CoreTest;
using V = std::vector<std::string>;

// Setup and enable are journalled inside creation, under "made"; start waits for the frame, so it
// already sees the rename.
TEST_F(Lifecycle, SetupAtOnceStartBeforeFirstStepSeesTheNewName) {
    auto* p = probe("made");
    EXPECT_EQ(entriesOf("made:"), (V{"made:setup", "made:enable"}));
    p->obj().setName("renamed");
    p->journalSteps = true;
    engine_.frame();
    // Frame 1 runs no physics step at 60 a second (0.0167 s < 0.02 s): start precedes update.
    EXPECT_EQ(entriesOf("renamed:"), (V{"renamed:start", "renamed:update", "renamed:late"}));
    EXPECT_EQ(p->seenName, "renamed");
    engine_.frame();
    EXPECT_EQ(countOf("renamed:start"), 1);
    // Entries 0 to 2 came from frame 1. By frame 2 the clock holds 0.0333 s, enough for one 0.02 s
    // step, and physics runs ahead of update, so entry 3 is the fixed step.
    EXPECT_EQ(entriesOf("renamed:")[3], "renamed:fixed");  // frame 2 steps physics first
}

TEST_F(Lifecycle, InactiveObjectIsSetUpOnFirstActivationOnly) {
    auto* p = probe("dormant", nullptr, false);
    engine_.runFrames(3);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(p->updates + p->fixedUpdates, 0);

    p->obj().setActive(true);
    EXPECT_EQ(journal(), (V{"dormant:setup", "dormant:enable"}));
    engine_.frame();
    // Both flips fall between two frames, yet each one calls back at once. Setup and start are not
    // repeated: they belong to the first activation, not to every one.
    p->obj().setActive(false);
    p->obj().setActive(true);
    engine_.frame();
    EXPECT_EQ(journal(), (V{"dormant:setup", "dormant:enable", "dormant:start", "dormant:disable",
                            "dormant:enable"}));
}

TEST_F(Lifecycle, ActivatingAParentSetsUpInactiveChildrenOnlyWhenTheyAreActive) {
    auto* root = scene().create("root", nullptr, false);
    probe("kid", root);
    // This child's own flag is off, so activating the root leaves it untouched until its own
    // activation below.
    auto* hidden = probe("hidden", root, false);
    root->setActive(true);
    EXPECT_EQ(journal(), (V{"kid:setup", "kid:enable"}));
    hidden->obj().setActive(true);
    EXPECT_EQ(countOf("hidden:setup"), 1);
}

TEST_F(Lifecycle, InstantiateSetsUpInsideTheCallAndStartsLater) {
    auto& proto = engine_.templates().define("crate");
    proto.addComponent<Probe>();
    // The child is made in the template store, where its parent lives; a parent from another scene
    // would be refused.
    engine_.templates().store().create("child", &proto)->addComponent<Probe>();
    EXPECT_TRUE(journal().empty());  // prototypes are never set up

    auto* clone = scene().instantiate("crate");
    // The parent is finished before its child: setup and enable of one object, then of the next.
    EXPECT_EQ(journal(), (V{"crate:setup", "crate:enable", "child:setup", "child:enable"}));
    clone->setName("crate (1)");
    engine_.frame();
    EXPECT_EQ(clone->getComponent<Probe>()->seenName, "crate (1)");
    EXPECT_EQ(countOf("child:start"), 1);
}

TEST_F(Lifecycle, StartRunsBeforeAPhysicsStepEvenWhenCreatedMidFrame) {
    // Two frames give 0.0333 s and one step uses 0.02 s, leaving 0.0133 s. Frame 3 brings that to
    // 0.03 s, so a physics step is due at once for the new probe.
    engine_.runFrames(2);  // physics accumulator now mid-way
    auto* p = probe("late");
    p->journalSteps = true;
    engine_.frame();  // frame 3 steps physics
    // Guards the indexing below. Setup and enable take entries 0 and 1, so start and the first
    // physics step must be 2 and 3.
    ASSERT_GE(entriesOf("late:").size(), 4u);
    EXPECT_EQ(entriesOf("late:")[2], "late:start");
    EXPECT_EQ(entriesOf("late:")[3], "late:fixed");
}

TEST_F(Lifecycle, EnableAndDisableFollowTheFlagAndTheObject) {
    auto* p = probe("p");
    engine_.frame();
    journal().clear();
    p->setEnabled(false);
    p->setEnabled(false);  // no change, no callback
    p->obj().setActive(false);
    // A component counts as enabled only when its own flag and its object's activity agree. The
    // object went inactive while the flag was off, so neither change here adds an entry.
    p->setEnabled(true);  // inactive object: callback waits for activation
    EXPECT_EQ(journal(), (V{"p:disable"}));
    p->obj().setActive(true);
    EXPECT_EQ(journal(), (V{"p:disable", "p:enable"}));

    int before = p->updates;
    p->setEnabled(false);
    engine_.runFrames(5);
    EXPECT_EQ(p->updates, before);
}

// Start is held back, not lost: frames that pass while the component is disabled leave it pending,
// and the first frame after enabling runs it.
TEST_F(Lifecycle, DisabledBeforeStartStartsWhenEnabled) {
    auto* p = probe("p");
    p->setEnabled(false);
    engine_.runFrames(2);
    EXPECT_EQ(countOf("p:start"), 0);
    p->setEnabled(true);
    engine_.frame();
    EXPECT_EQ(countOf("p:start"), 1);
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeIsSetUpAtOnceAndRemovedAtFrameEnd) {
    auto* o = scene().create("host");
    auto* byName = static_cast<Probe*>(o->addComponent("Probe"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(countOf("host:setup"), 1);
    EXPECT_EQ(o->addComponent("NoSuchClass"), nullptr);
    EXPECT_TRUE(engine::logtail::contains("no component class \"NoSuchClass\""));

    engine_.frame();
    // The reference is taken before the removal to tell the two stages apart: it stays valid while
    // the component is only marked, and turns false once the frame end frees it.
    engine::Ref<engine::Component> held = byName;
    scene().destroy(byName);
    EXPECT_EQ(o->getComponent<Probe>(), nullptr);  // lookups skip it at once
    EXPECT_TRUE(held);                             // but it is freed only at frame end
    engine_.frame();
    EXPECT_FALSE(held);
    EXPECT_EQ(countOf("host:destroy"), 1);
    EXPECT_EQ(o->components().size(), 0u);
}

TEST_F(Lifecycle, RemovedComponentGetsNoStepsInTheFrameItWasRemoved) {
    struct Remover : engine::Component {
        engine::Component* victim = nullptr;
        void update() override { scene().destroy(victim); }
    };
    auto* o = scene().create("host");
    // Added before the probe so that its update comes first in the frame; the other way round the
    // probe would have had its update before being removed.
    o->addComponent<Remover>();
    auto* p = o->addComponent<Probe>();
    o->getComponent<Remover>()->victim = p;
    p->journalSteps = true;
    // Run a single frame only, as victim stays set after the probe is freed. Start is journalled
    // because it precedes the updates; no "update" or "late" entry follows it.
    engine_.frame();
    EXPECT_EQ(entriesOf("host:"),
              (V{"host:setup", "host:enable", "host:start", "host:disable", "host:destroy"}));
}

}  // namespace
}  // namespace coretest

namespace coretest {
namespace {

// Steps a class inherits from a base of its own, or hides, still run.
struct LateBase : engine::Component {
    int lates = 0;
    void lateUpdate() override { ++lates; }
};
struct LateHeir : LateBase {};
class HiddenStep : public engine::Component {
  public:
    int updates = 0;

  private:
    // Access is checked against the static type, so a call through the base class still reaches
    // this private override.
    void update() override { ++updates; }
};

TEST_F(Lifecycle, InheritedAndPrivateStepsRun) {
    auto* o = scene().create("o");
    auto* heir = o->addComponent<LateHeir>();
    auto* hidden = o->addComponent<HiddenStep>();
    engine_.runFrames(3);
    EXPECT_EQ(heir->lates, 3);
    EXPECT_EQ(hidden->updates, 3);
}

// Adds a Probe to its own object during its frame step.
struct Grower : engine::Component {
    Probe* added = nullptr;
    void update() override {
        // The check keeps it to one probe; without it every frame would add another.
        if (!added) added = obj().addComponent<Probe>();
    }
};

TEST_F(Lifecycle, ComponentAddedDuringAStepStartsBeforeItsFirstStep) {
    auto* g = scene().create("g")->addComponent<Grower>();
    // The probe is created in the middle of this frame's updates, after the point where starts
    // were run. It is set up and enabled there, but gets no late step either, since a component is
    // not stepped before its start.
    engine_.frame();
    ASSERT_NE(g->added, nullptr);
    EXPECT_EQ(entriesOf("g:"), (std::vector<std::string>{"g:setup", "g:enable"}));
    EXPECT_EQ(g->added->updates, 0);
    EXPECT_EQ(g->added->lateUpdates, 0) << "not started yet, so not stepped in that frame";
    // Start now runs ahead of the steps, so the probe has exactly one update after two frames.
    engine_.frame();
    EXPECT_EQ(countOf("g:start"), 1);
    EXPECT_EQ(g->added->updates, 1);
}

}  // namespace
}  // namespace coretest
