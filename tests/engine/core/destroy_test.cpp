// Destroy marks at once and frees at the end of the frame; held references then read as
// missing, and using one stops only the operation that used it.
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using Destroy = CoreTest;

// Destroys its target in its frame step; a later component in the same frame checks what it
// can still see.
struct Killer : engine::Component {
    engine::GameObject* victim = nullptr;
    void update() override {
        if (victim) scene().destroy(victim);
        victim = nullptr;
    }
};
struct Witness : engine::Component {
    bool found = false, inParent = false, markedSeen = false;
    void lateUpdate() override {
        auto v = find("victim");
        found = static_cast<bool>(v);
        markedSeen = v && v->destroyed();
        auto* parent = find("parent").get();
        inParent = parent && parent->childCount() == 1;
    }
};

TEST_F(Destroy, MarkedObjectIsSilentButStillFoundUntilTheFrameEnds) {
    // The killer steps first, so the victim misses its own frame step of that frame.
    auto* killer = scene().create("killer")->addComponent<Killer>();
    auto* parent = scene().create("parent");
    auto* victim = probe("victim", parent);
    victim->journalSteps = true;
    auto* witness = scene().create("witness")->addComponent<Witness>();
    engine_.frame();
    engine::Ref<engine::GameObject> held = &victim->obj();

    killer->victim = &victim->obj();
    journal().clear();
    engine_.runFrames(2);  // frame 2 has a physics step before the kill: victim steps there
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"victim:fixed", "victim:disable", "victim:destroy"}));
    EXPECT_FALSE(held);
    EXPECT_FALSE(scene().find("victim"));
    EXPECT_EQ(parent->childCount(), 0);
    // In frame 2 the witness saw it after the kill; in frame 3 it is gone.
    EXPECT_FALSE(witness->found);
}

TEST_F(Destroy, LaterStepsOfTheSameFrameSeeTheMarkedObject) {
    auto* parent = scene().create("parent");
    probe("victim", parent);
    auto* killer = scene().create("killer")->addComponent<Killer>();
    auto* witness = scene().create("witness")->addComponent<Witness>();
    engine_.frame();
    killer->victim = parent->child(0);
    engine_.frame();
    EXPECT_TRUE(witness->found);
    EXPECT_TRUE(witness->markedSeen);
    EXPECT_TRUE(witness->inParent);
}

TEST_F(Destroy, DestroyingAParentTakesItsChildrenAndEndsTheirSequences) {
    auto* parent = scene().create("parent");
    auto* kid = probe("kid", parent);
    kid->startSequence("tick");
    engine::Ref<engine::Component> heldKid = kid;
    scene().destroy(parent);
    EXPECT_TRUE(kid->obj().destroyed());
    EXPECT_EQ(kid->runningSequences(), 0);
    auto* lateKid = scene().create("late", parent);  // made under a marked parent: goes too
    EXPECT_TRUE(lateKid->destroyed());
    engine_.frame();
    EXPECT_FALSE(heldKid);
    EXPECT_EQ(countOf("kid:tick"), 0);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(Destroy, DelayedDestroyFallsDueInGameTime) {
    auto* p = probe("p");
    engine::Ref<engine::GameObject> held = &p->obj();
    scene().destroy(&p->obj(), 0.5f);
    engine_.runFrames(29);
    EXPECT_TRUE(held);
    EXPECT_FALSE(held->destroyed());
    engine_.frame();  // 30 frames = 0.5 s
    EXPECT_FALSE(held);
}

// Reaches through a held reference every frame step; the target dies in between.
struct Holder : engine::Component {
    engine::Ref<engine::GameObject> other;
    int before = 0, after = 0;
    void update() override {
        ++before;
        other->setName(other->name());  // throws once other is gone
        ++after;
    }
};

TEST_F(Destroy, UsingAMissingReferenceStopsThatCallbackWithOneLogLine) {
    auto* holder = scene().create("holder")->addComponent<Holder>();
    auto* other = probe("other");
    holder->other = &other->obj();
    auto* bystander = probe("bystander");
    engine_.frame();
    scene().destroy(&other->obj());
    engine_.frame();  // marked, still readable: no failure yet
    EXPECT_EQ(logCount("stopped"), 0);
    engine_.frame();
    EXPECT_EQ(holder->before, 3);
    EXPECT_EQ(holder->after, 2);
    EXPECT_EQ(logCount("on \"holder\": update stopped: object was destroyed"), 1);
    engine_.frame();
    EXPECT_EQ(holder->before, 4);  // the game goes on: next frame it runs (and stops) again
    EXPECT_EQ(bystander->updates, 4);
}

TEST_F(Destroy, ChildByIndexPastTheEndStopsTheCallback) {
    struct Reacher : engine::Component {
        bool reached = false;
        void update() override {
            obj().child(3);
            reached = true;
        }
    };
    auto* r = scene().create("reacher")->addComponent<Reacher>();
    engine_.frame();
    EXPECT_FALSE(r->reached);
    EXPECT_EQ(logCount("\"reacher\" has no child 3"), 1);
}

// Leaves wreckage behind and takes a neighbour with it, as game code does in onDestroy.
struct Exploder : engine::Component {
    engine::GameObject* neighbour = nullptr;
    void onDestroy() override {
        for (int i = 0; i < 40; ++i) scene().create("wreck")->addComponent<Probe>();
        scene().destroy(neighbour);
    }
};

TEST_F(Destroy, OnDestroyMayCreateAndDestroyObjects) {
    auto* bomb = scene().create("bomb")->addComponent<Exploder>();
    auto* neighbour = probe("neighbour");
    bomb->neighbour = &neighbour->obj();
    engine::Ref<engine::GameObject> heldNeighbour = &neighbour->obj();
    engine_.frame();
    scene().destroy(&bomb->obj());
    engine_.frame();
    EXPECT_EQ(scene().findAll("wreck").size(), 40u);
    EXPECT_EQ(countOf("wreck:setup"), 40);
    engine_.frame();
    EXPECT_FALSE(heldNeighbour);
    EXPECT_EQ(countOf("neighbour:destroy"), 1);
    EXPECT_EQ(countOf("wreck:start"), 40);
}

TEST_F(Destroy, SeveralComponentsRemovedFromOneLivingObjectGoInOnePass) {
    auto* holder = scene().create("holder");
    auto* first = holder->addComponent<Killer>();
    auto* second = holder->addComponent<Killer>();
    auto* kept = holder->addComponent<Witness>();
    engine_.frame();
    scene().destroy(first);
    scene().destroy(second);
    engine_.frame();
    ASSERT_EQ(holder->components().size(), 1u);
    EXPECT_EQ(holder->components()[0].get(), kept);
    engine_.frame();
    EXPECT_TRUE(scene().find("holder"));
}

}  // namespace
}  // namespace coretest
