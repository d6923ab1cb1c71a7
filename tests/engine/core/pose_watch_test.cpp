// Pose watching: what a system that keeps copies of poses (the physics world) hears of moves.
// Only watched objects and the trees above them are noted, once per change however often they
// move, and the counts follow the hierarchy through re-parenting and destruction.
#include <algorithm>

#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using engine::GameObject;

class PoseWatch : public CoreTest {
  protected:
    engine::Scene& s = scene();
    // root > mid > leaf, with a watcher on leaf; `other` stands alone.
    GameObject* root = s.create("root");
    GameObject* mid = s.create("mid", root);
    GameObject* leaf = s.create("leaf", mid);
    GameObject* other = s.create("other");

    void SetUp() override {
        s.watchPose(*leaf, 1);
        s.takeMovedObjects();
    }
    std::vector<GameObject*> moved() {
        auto m = s.takeMovedObjects();
        std::erase(m, nullptr);
        return m;
    }
};

TEST_F(PoseWatch, CountsGoUpTheChainAndOnlyWatchedMovesAreNotedOnce) {
    EXPECT_EQ(root->poseWatchers(), 1u);
    EXPECT_EQ(mid->poseWatchers(), 1u);
    EXPECT_EQ(other->poseWatchers(), 0u);
    other->setPosition({5, 0, 0});
    EXPECT_TRUE(moved().empty()) << "nothing below `other` keeps a copy of its pose";
    for (int i = 0; i < 10; ++i) root->setPosition({float(i), 0, 0});
    root->setLocalScale({2, 2, 2});
    EXPECT_EQ(moved(), std::vector<GameObject*>{root}) << "noted once, the watcher lies below";
    EXPECT_TRUE(moved().empty()) << "taken";
    leaf->setLocalRotation(engine::Quat::euler(0, 30, 0));
    EXPECT_EQ(moved(), std::vector<GameObject*>{leaf});
    s.watchPose(*leaf, -1);
    root->setPosition({});
    EXPECT_TRUE(moved().empty());
    EXPECT_EQ(root->poseWatchers(), 0u);
}

// The owner walks each entry's whole tree, so an entry below an earlier one is left out; one
// above a later one is not (its tree is walked after), and every entry can be noted again.
TEST_F(PoseWatch, EntriesBelowAnEarlierOneAreLeftOutInOrder) {
    s.watchPose(*mid, 1);
    struct Case {
        std::vector<GameObject*> moves;
        std::vector<GameObject*> listed;
    } cases[] = {
        {{root, leaf}, {root}},
        {{leaf, root}, {leaf, root}},
        {{mid, leaf, root}, {mid, root}},
        {{leaf, mid}, {leaf, mid}},
        {{leaf, leaf, mid, root, leaf}, {leaf, mid, root}},
        {{leaf}, {leaf}},
    };
    for (const Case& c : cases) {
        for (GameObject* o : c.moves) o->translate({1, 0, 0});
        EXPECT_EQ(moved(), c.listed);
    }
}

TEST_F(PoseWatch, ReparentingMovesTheCountsAndNotesTheMovedTree) {
    mid->setParent(other);
    EXPECT_EQ(root->poseWatchers(), 0u);
    EXPECT_EQ(other->poseWatchers(), 1u);
    EXPECT_EQ(moved(), std::vector<GameObject*>{mid});
    root->setPosition({1, 0, 0});
    EXPECT_TRUE(moved().empty());
    mid->setParent(nullptr);
    EXPECT_EQ(other->poseWatchers(), 0u);
    EXPECT_EQ(mid->poseWatchers(), 1u);
}

TEST_F(PoseWatch, DestroyingAWatchedTreeSettlesItsParentsAndDropsItsEntries) {
    leaf->setPosition({0, 1, 0});  // on the list when it dies
    s.destroy(mid);
    s.freeDestroyed();
    EXPECT_EQ(root->poseWatchers(), 0u);
    EXPECT_TRUE(moved().empty()) << "freed entries read null, never a dangling object";
    root->setPosition({3, 0, 0});
    EXPECT_TRUE(moved().empty());
}

TEST_F(PoseWatch, DestroyingIsNotedWhileTheObjectStillStands) {
    s.destroy(leaf);
    EXPECT_EQ(moved(), std::vector<GameObject*>{leaf}) << "so the watcher can let go this frame";
}

}  // namespace
}  // namespace coretest
