// A step visits only the colliders that changed or moved, so every kind of change must reach
// the world: settings set after the collider joined it, moves of an ancestor, a new parent, a
// body coming or going. Probed with rays, which see exactly the shapes the world holds.
#include <functional>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/wheel_collider.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Height of the first solid thing below (x, 20, z), or NaN.
float topAt(PhysicsWorld& w, float x, float z, const Rigidbody* exclude = nullptr) {
    RaycastHit hit;
    QueryOptions o;
    o.exclude = exclude;
    if (!w.raycast({x, 20, z}, {0, -1, 0}, hit, 40, o)) return std::numeric_limits<float>::quiet_NaN();
    return hit.point.y;
}

struct SettingCase {
    const char* name;
    std::function<void(GameObject&)> change;
    float x;         // probed at (x, 0): outside the unit box, inside the changed shape
    float expected;  // the top the ray meets there (NaN: nothing)
};

class SettingsAfterAdd : public PhysicsTest, public ::testing::WithParamInterface<SettingCase> {};

// A collider added to an object that is already active joins the world at once with its default
// shape; what the code sets next must still reach the world.
TEST_P(SettingsAfterAdd, ReachTheWorld) {
    const SettingCase& p = GetParam();
    GameObject* o = scene().create("block");
    o->setPosition({0, 0.5f, 0});
    p.change(*o);
    steps(1);
    if (std::isnan(p.expected))
        EXPECT_TRUE(std::isnan(topAt(world(), p.x, 0)));
    else
        EXPECT_NEAR(topAt(world(), p.x, 0), p.expected, 1e-3f);
}

BoxCollider* addBox(GameObject& o) {
    return o.addComponent<BoxCollider>();
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, SettingsAfterAdd,
    ::testing::Values(
        SettingCase{"boxSized", [](GameObject& o) { addBox(o)->setSize({4, 2, 4}); }, 1.5f, 1.5f},
        SettingCase{"boxCentred", [](GameObject& o) { addBox(o)->setCenter({2, 0, 0}); }, 2.2f,
                    1.0f},
        SettingCase{"boxFitted",
                    [](GameObject& o) { addBox(o)->fitBounds({-3, -0.5f, -1}, {3, 1.5f, 1}); },
                    2.5f, 2.0f},
        SettingCase{"boxMadeTrigger", [](GameObject& o) { addBox(o)->setTrigger(true); }, 0.0f,
                    std::numeric_limits<float>::quiet_NaN()},
        SettingCase{"sphereGrown",
                    [](GameObject& o) { o.addComponent<SphereCollider>()->setRadius(2); }, 0.0f,
                    2.5f},
        SettingCase{"capsuleLaidDown",
                    [](GameObject& o) {
                        auto* c = o.addComponent<CapsuleCollider>();
                        c->setDirection(0);
                        c->setHeight(6);
                    },
                    2.5f, 1.0f}),
    [](const auto& i) { return std::string(i.param.name); });

// The same settings changed on a collider the world has held unchanged for many steps.
TEST_F(PhysicsTest, SettingsChangedLongAfterTheStartReachTheWorld) {
    GameObject* o = scene().create("block");
    o->setPosition({0, 0.5f, 0});
    auto* b = o->addComponent<BoxCollider>();
    steps(50);
    EXPECT_TRUE(std::isnan(topAt(world(), 1.5f, 0)));
    b->setSize({4, 2, 4});
    steps(1);
    EXPECT_NEAR(topAt(world(), 1.5f, 0), 1.5f, 1e-3f);
    b->setTrigger(true);
    steps(1);
    EXPECT_TRUE(std::isnan(topAt(world(), 0, 0)));
    b->setTrigger(false);
    b->setCenter({0, 1, 0});
    steps(1);
    EXPECT_NEAR(topAt(world(), 0, 0), 2.5f, 1e-3f);
}

// A static prop under a parent that only ever moves as a whole: moving or scaling the parent
// after many still steps moves the prop's shape with it, and nothing stays where it was.
TEST_F(PhysicsTest, AnAncestorsMoveOrScaleCarriesTheStaticShapesBelowIt) {
    GameObject* tile = scene().create("tile");
    GameObject* holder = scene().create("holder", tile);
    GameObject* prop = box("prop", {0, 0.5f, 0}, {1, 1, 1}, 0, holder);
    steps(100);
    tile->setPosition({10, 0, 0});
    steps(1);
    EXPECT_TRUE(std::isnan(topAt(world(), 0, 0))) << "gone from where it stood";
    EXPECT_NEAR(topAt(world(), 10, 0), 1.0f, 1e-3f);
    holder->setLocalScale({1, 3, 1});
    steps(1);
    EXPECT_NEAR(topAt(world(), 10, 0), 3.0f, 1e-3f) << "scaled about the holder";
    EXPECT_NEAR(prop->position().y, 1.5f, 1e-4f);
}

// Several objects of one tree moved in one step, in any order, at any depth (the step walks each
// moved tree once): every collider below a moved object is where its object now is, and each
// object moved again on its own later is followed as well.
struct TreeMoves {
    const char* name;
    std::vector<const char*> moved;  // in this order, each by 10 m along z
};
class MovesInOneTree : public PhysicsTest, public ::testing::WithParamInterface<TreeMoves> {};

TEST_P(MovesInOneTree, LeaveNoShapeBehind) {
    // tile > (a > holder > b), bare, c: a, b and c carry boxes; tile, holder and bare none.
    GameObject* tile = scene().create("tile");
    GameObject* a = box("a", {0, 0.5f, 0}, {1, 1, 1}, 0, tile);
    GameObject* holder = scene().create("holder", a);
    box("b", {3, 0, 0}, {1, 1, 1}, 0, holder);
    scene().create("bare", tile);
    box("c", {6, 0.5f, 0}, {1, 1, 1}, 0, tile);
    steps(5);
    std::vector<GameObject*> boxes;
    for (const char* n : {"a", "b", "c"}) boxes.push_back(scene().find(n).get());
    auto shapesFollow = [&](const char* when) {
        for (GameObject* o : boxes) {
            const Vec3 at = o->position();
            EXPECT_NEAR(topAt(world(), at.x, at.z), at.y + 0.5f, 1e-3f) << o->name() << " " << when;
        }
    };
    std::vector<Vec3> before;
    for (GameObject* o : boxes) before.push_back(o->position());
    for (const char* n : GetParam().moved) scene().find(n)->translate({0, 0, 10}, engine::Space::World);
    steps(1);
    shapesFollow("after the moves");
    for (size_t i = 0; i < boxes.size(); ++i) {
        if ((boxes[i]->position() - before[i]).length() > 1) {
            EXPECT_TRUE(std::isnan(topAt(world(), before[i].x, before[i].z)))
                << boxes[i]->name() << " left its old place";
        }
    }
    for (GameObject* o : {a, holder, tile}) {
        o->translate({0, 0, 5}, engine::Space::World);
        steps(1);
        shapesFollow(("after " + o->name() + " moved alone").c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, MovesInOneTree,
    ::testing::Values(TreeMoves{"ChildThenAncestor", {"holder", "tile"}},
                      TreeMoves{"AncestorThenChild", {"tile", "holder"}},
                      TreeMoves{"DeepLeafThenItsParents", {"b", "holder", "a"}},
                      TreeMoves{"SiblingsOnly", {"c", "a"}},
                      TreeMoves{"BareBranchAndTop", {"bare", "tile", "b"}},
                      TreeMoves{"LeafAlone", {"b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A static collider put under a body becomes part of it and rides along; when the body goes
// it is a static collider again, standing where the body left it.
TEST_F(PhysicsTest, ACollidersBodyFollowsReparentingAndTheBodysRemoval) {
    ground();
    GameObject* carrier = box("carrier", {0, 0.5f, 0}, {1, 1, 1}, 1);
    GameObject* crate = box("crate", {3, 0.5f, 0}, {1, 1, 1}, 0);
    steps(20);
    crate->setParent(carrier);
    steps(1);
    auto* rb = carrier->getComponent<Rigidbody>();
    EXPECT_EQ(crate->getComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(topAt(world(), 3, 0, rb), 0.0f, 1e-3f) << "a part of the body, skipped with it";
    for (int i = 0; i < 25; ++i) {
        rb->setVelocity({0, rb->velocity().y, 4});
        steps(1);
    }
    const float z = crate->position().z;
    EXPECT_GT(z, 1.5f) << "carried along";
    scene().destroy(rb);
    steps(20);
    EXPECT_EQ(crate->getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_NEAR(topAt(world(), 3, crate->position().z), 1.0f, 0.05f) << "a static box again";
    EXPECT_NEAR(crate->position().z, z, 0.3f);
}

// Outside the world (just made, before a step) a collider or wheel answers the body the world
// will give it: a disabled body owns nothing, so it is static or belongs to the enabled body
// further up; after the step the world's answer is the same.
TEST_F(PhysicsTest, ABodyIsTheSameBeforeAndAfterTheStepThatTakesTheCollider) {
    ground();
    struct Case {
        const char* what;
        bool topBody, midBody, midEnabled;
        int expect;  // 0 none, 1 the top's, 2 the middle's
    } cases[] = {
        {"under an enabled body", false, true, true, 2},
        {"under a disabled body", false, true, false, 0},
        {"a disabled body between it and an enabled one", true, true, false, 1},
        {"no body at all", false, false, false, 0},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* top = scene().create("top");
        top->setPosition({x += 4, 2, 0});
        GameObject* mid = scene().create("mid", top);
        Rigidbody* topRb = c.topBody ? top->addComponent<Rigidbody>() : nullptr;
        Rigidbody* midRb = c.midBody ? mid->addComponent<Rigidbody>() : nullptr;
        if (midRb) midRb->setEnabled(c.midEnabled);
        Rigidbody* expected = c.expect == 1 ? topRb : c.expect == 2 ? midRb : nullptr;
        GameObject* crate = scene().create("crate", mid);
        auto* box = crate->addComponent<BoxCollider>();
        auto* wheel = scene().create("wheel", mid)->addComponent<WheelCollider>();
        EXPECT_EQ(box->attachedRigidbody(), expected) << "before the step";
        EXPECT_EQ(wheel->attachedRigidbody(), expected) << "before the step";
        steps(1);
        EXPECT_EQ(box->attachedRigidbody(), expected) << "after the step";
        EXPECT_EQ(wheel->attachedRigidbody(), expected) << "after the step";
    }
}

}  // namespace
}  // namespace physics_test
