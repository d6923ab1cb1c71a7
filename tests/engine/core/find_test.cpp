// Find by name and tag over duplicates and inactive objects; children and sibling order.
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using Find = CoreTest;
using engine::GameObject;

TEST_F(Find, OfSeveralTheLastListedActiveOneWins) {
    auto* a = scene().create("dup");
    auto* b = scene().create("dup");
    auto* c = scene().create("dup", nullptr, false);
    EXPECT_EQ(scene().find("dup").get(), b);
    b->setActive(false);
    EXPECT_EQ(scene().find("dup").get(), a);
    a->setActive(false);
    EXPECT_FALSE(scene().find("dup"));
    c->setActive(true);
    EXPECT_EQ(scene().find("dup").get(), c);
    EXPECT_FALSE(scene().find("nobody"));
}

TEST_F(Find, RenamedAndRetaggedObjectsAreFoundByTheirNewNames) {
    auto* first = scene().create("x");
    scene().create("y");
    first->setName("y");  // older, so the newer "y" still wins
    EXPECT_EQ(scene().findAll("y").front(), first);
    EXPECT_NE(scene().find("y").get(), first);
    EXPECT_FALSE(scene().find("x"));
    first->setTag("Player");
    EXPECT_EQ(scene().findWithTag("Player").get(), first);
    EXPECT_FALSE(scene().findWithTag("Untagged").get() == first);
}

TEST_F(Find, FindAllKeepsSceneOrderAndSkipsInactive) {
    auto* parent = scene().create("parent", nullptr, false);
    auto* hiddenKid = scene().create("coin", parent);  // active itself, inactive in hierarchy
    auto* c1 = scene().create("coin");
    auto* c2 = scene().create("coin");
    for (auto* o : {hiddenKid, c1, c2}) o->setTag("Coin");
    EXPECT_EQ(scene().findAll("coin"), (std::vector<GameObject*>{c1, c2}));
    EXPECT_EQ(scene().findAllWithTag("Coin"), (std::vector<GameObject*>{c1, c2}));
    EXPECT_EQ(scene().findWithTag("Coin").get(), c2);
    parent->setActive(true);
    EXPECT_EQ(scene().findAll("coin"), (std::vector<GameObject*>{hiddenKid, c1, c2}));
    EXPECT_EQ(scene().find("coin").get(), c2);  // scene order, not hierarchy
}

// Props share one name and one tag. Destroying some of them, in any order and any number,
// leaves the rest found in scene order, the newest living one first by find; a rename in and
// out keeps an object's place, and a name whose last object went can be taken anew.
TEST_F(Find, AfterDestroysTheSurvivorsAreFoundInSceneOrder) {
    std::vector<GameObject*> alive;
    for (int i = 0; i < 40; ++i) {
        auto* o = scene().create("prop");
        o->setTag("Prop");
        scene().create("part", o);
        alive.push_back(o);
    }
    auto expectFound = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(scene().find("prop").get(), alive.back());
        EXPECT_EQ(scene().findWithTag("Prop").get(), alive.back());
        EXPECT_EQ(scene().find("prop/part").get(), alive.back()->child(0));
        EXPECT_EQ(scene().findAll("prop"), alive);
        EXPECT_EQ(scene().findAllWithTag("Prop"), alive);
    };
    auto destroy = [&](std::vector<size_t> at) {  // positions in `alive`, any order
        std::vector<GameObject*> going;
        for (size_t i : at) going.push_back(alive[i]);
        for (GameObject* o : going) {
            scene().destroy(o);
            std::erase(alive, o);
        }
        scene().freeDestroyed();
    };
    destroy({39, 5, 17});  // the newest and two between
    expectFound("three gone");
    destroy({30, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 25, 35});
    expectFound("more than half gone");

    auto* late = scene().create("prop");
    late->setTag("Prop");
    scene().create("part", late);
    alive.push_back(late);
    GameObject* middle = alive[3];
    middle->setName("parked");
    middle->setTag("Parked");
    EXPECT_EQ(scene().find("parked").get(), middle);
    middle->setName("prop");
    middle->setTag("Prop");
    expectFound("a newcomer and a rename out and back");

    destroy({alive.size() - 1});
    expectFound("the newcomer gone");
    auto* lone = scene().create("lone");
    scene().destroy(lone);
    scene().freeDestroyed();
    EXPECT_FALSE(scene().find("lone"));
    EXPECT_TRUE(scene().findAll("lone").empty());
    auto* again = scene().create("lone");
    EXPECT_EQ(scene().find("lone").get(), again);
    while (!alive.empty()) destroy({alive.size() / 2});
    EXPECT_FALSE(scene().find("prop"));
    EXPECT_FALSE(scene().findWithTag("Prop"));
    EXPECT_TRUE(scene().findAllWithTag("Prop").empty());
}

TEST_F(Find, SlashPathsWalkChildren) {
    auto* bike = scene().create("bike");
    auto* body = scene().create("body", bike);
    auto* seat = scene().create("seat", body);
    scene().create("seat");  // a root of the same name does not match the path
    EXPECT_EQ(scene().find("bike/body/seat").get(), seat);
    EXPECT_EQ(bike->findChild("body/seat"), seat);
    EXPECT_EQ(bike->findChild("seat"), nullptr);  // direct children only
    body->setActive(false);
    EXPECT_FALSE(scene().find("bike/body/seat"));   // find sees active objects only
    EXPECT_EQ(bike->findChild("body/seat"), seat);  // findChild sees inactive ones
}

TEST_F(Find, ChildrenKeepOrderAndIndexSeesInactiveOnes) {
    auto* p = scene().create("p");
    auto* a = scene().create("a", p);
    auto* b = scene().create("b", p, false);
    auto* c = scene().create("c", p);
    EXPECT_EQ(p->childCount(), 3);
    EXPECT_EQ(p->child(1), b);
    EXPECT_EQ(c->siblingIndex(), 2);
    c->setAsFirstSibling();
    EXPECT_EQ(p->children(), (std::vector<GameObject*>{c, a, b}));
    a->setAsLastSibling();
    EXPECT_EQ(p->children(), (std::vector<GameObject*>{c, b, a}));
    b->setSiblingIndex(0);
    EXPECT_EQ(b->siblingIndex(), 0);
    a->setParent(nullptr);
    EXPECT_EQ(p->children(), (std::vector<GameObject*>{b, c}));
    auto* q = scene().create("q");
    b->setParent(q);
    EXPECT_EQ(q->child(0), b);
    EXPECT_EQ(p->childCount(), 1);
}

TEST_F(Find, ParentingUnderADescendantIsRefused) {
    auto* p = scene().create("p");
    auto* kid = scene().create("kid", p);
    p->setParent(kid);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(kid->parent(), p);
    EXPECT_TRUE(engine::logtail::contains("own descendant"));
}

TEST_F(Find, ComponentLookupsOnParentsAndChildren) {
    auto* root = scene().create("root");
    auto* mid = probe("mid", root);
    auto* leaf = scene().create("leaf", &mid->obj());
    auto* hidden = probe("hidden", root, false);
    EXPECT_EQ(leaf->getComponentInParent<Probe>(), mid);
    EXPECT_EQ(root->getComponentInChildren<Probe>(), mid);
    EXPECT_EQ(root->getComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(scene().findComponent<Probe>(), mid);
    EXPECT_EQ(hidden->obj().getComponent("Probe"), hidden);
}

TEST_F(Find, AParentFromAnotherSceneIsRefused) {
    GameObject& proto = engine_.templates().define("proto");
    auto* o = scene().create("child", &proto);
    EXPECT_EQ(o->parent(), nullptr);
    auto* p = scene().create("p");
    p->setParent(&proto);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(proto.childCount(), 0);
}

}  // namespace
}  // namespace coretest

namespace coretest {
namespace {

struct Wheel : engine::Component {};
struct DrivenWheel : Wheel {};
struct Lamp : engine::Component {};

// The class lists stay in scene order through every kind of change: components added to old
// objects land in the middle, a component sits in two lists (its class and the one it derives
// from), objects and single components go in any order, and a list asked for late is gathered
// from what is there then. Each list is checked against a walk over the objects after each pass.
TEST_F(Find, ClassListsKeepSceneOrderThroughAddsAndDestroys) {
    std::vector<GameObject*> objects;  // creation order is scene order
    uint64_t seed = 7;
    auto next = [&](size_t n) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<size_t>(seed >> 33) % n;
    };
    auto addSome = [&](GameObject* o) {
        switch (next(4)) {
            case 0: o->addComponent<Wheel>(); break;
            case 1: o->addComponent<DrivenWheel>(); break;
            case 2: o->addComponent<Lamp>(); break;
            default: o->addComponent<DrivenWheel>(); o->addComponent<Lamp>(); break;
        }
    };
    auto make = [&] {
        GameObject* o = scene().create("part");
        addSome(o);
        objects.push_back(o);
    };
    for (int i = 0; i < 60; ++i) make();
    scene().findComponents<Wheel>();
    scene().findComponents<DrivenWheel>();
    auto expected = [&]<class T>(T*) {
        std::vector<T*> out;
        for (GameObject* o : objects)
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->removed()) out.push_back(t);
        return out;
    };
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 6; ++k) {
            switch (next(4)) {
                case 0: make(); break;
                case 1: addSome(objects[next(objects.size())]); break;  // into the middle
                case 2: {
                    GameObject* o = objects[next(objects.size())];
                    if (!o->components().empty())
                        scene().destroy(o->components()[next(o->components().size())].get());
                    break;
                }
                default: {
                    const size_t at = next(objects.size());
                    scene().destroy(objects[at]);
                    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                }
            }
        }
        scene().freeDestroyed();
        if (round == 10) scene().findComponents<Lamp>();  // a list asked for late
        SCOPED_TRACE(round);
        ASSERT_EQ(scene().findComponents<Wheel>(), expected(static_cast<Wheel*>(nullptr)));
        ASSERT_EQ(scene().findComponents<DrivenWheel>(), expected(static_cast<DrivenWheel*>(nullptr)));
        ASSERT_EQ(scene().findComponents<Lamp>(), expected(static_cast<Lamp*>(nullptr)));
    }
}

}  // namespace
}  // namespace coretest
