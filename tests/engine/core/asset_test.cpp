// Scene and template files: fields of every kind, references inside a file, template
// instances with overrides, remapping on instantiate, and errors that say where.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/load_context.h"
#include "engine/assets/loader.h"
#include "engine/assets/template.h"
#include "tests/engine/core/core_fixture.h"

namespace coretest {
namespace {

using Assets = CoreTest;
using engine::GameObject;

// Loads the town scene before each test body. The load is immediate, so tests can look up objects
// without running a frame first.
class Town : public CoreTest {
  protected:
    Town() { engine_.loadSceneNow(engine_.buildIndexOf("town")); }
    // Gives null both for a missing object and for one without a Probe. Callers that dereference
    // the result at once rely on the scene file having both.
    Probe* probeOf(const std::string& name) {
        auto o = scene().find(name);
        return o ? o->getComponent<Probe>() : nullptr;
    }
};

TEST_F(Town, FieldsAndPlacementComeFromTheFile) {
    GameObject& mayor = *scene().find("mayor");
    EXPECT_EQ(mayor.tag(), "Player");
    EXPECT_EQ(mayor.layer(), 3);
    EXPECT_FLOAT_EQ(mayor.position().z, 3);
    EXPECT_NEAR(mayor.eulerAngles().y, 90, 1e-3);
    Probe* p = mayor.getComponent<Probe>();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(p->text, "hi");
    EXPECT_FLOAT_EQ(p->offset.y, 2);
    EXPECT_EQ(p->spawn.name, "crate");
    EXPECT_FALSE(probeOf("shop")->enabled());
}

TEST_F(Town, ReferencesPointIntoTheFile) {
    Probe* p = probeOf("mayor");
    GameObject* shop = scene().find("shop").get();
    // Reached through its parent because the door is inactive; the reference to it in targets is
    // checked against this pointer.
    GameObject* door = shop->child(0);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_EQ(p->target.get(), shop);
    EXPECT_EQ(p->partner.get(), shop->getComponent<Probe>());
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), &p->obj());
    EXPECT_EQ(p->targets[1].get(), shop);
    EXPECT_EQ(p->targets[2].get(), door);  // inactive objects are referable
    // Invoking the event shows that its binding was resolved to a real method on the shop: the
    // effect is read from the shop's Probe, not from the mayor's.
    p->onPress.invoke();
    EXPECT_EQ(shop->getComponent<Probe>()->count, 5);
}

TEST_F(Town, SetUpRunsOnceTheWholeFileIsBuilt) {
    // Every object is set up, in file order, after references resolved; the inactive door
    // waits for its first activation.
    EXPECT_EQ(countOf("mayor:setup"), 1);
    EXPECT_EQ(countOf("shop:setup"), 1);
    EXPECT_EQ(countOf("door:setup"), 0);
    EXPECT_EQ(countOf("bigcrate:setup"), 1);
    // One lid for each of the two crate instances in the town, bigcrate and the plain crate.
    EXPECT_EQ(countOf("lid:setup"), 2);
}

TEST_F(Town, TemplateInstancesTakeOverrides) {
    Probe* big = probeOf("bigcrate");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->obj().getComponents<Probe>().size(), 1u) << "override reuses the component";
    EXPECT_EQ(big->count, 9);
    // An override may point out of the template into the scene, here to the mayor, while the
    // partner reference still leads to the instance's own child.
    EXPECT_EQ(big->target.get(), scene().find("mayor").get());
    EXPECT_EQ(big->partner.get(), big->obj().child(0)->getComponent<Probe>());
    EXPECT_FLOAT_EQ(big->obj().position().y, 1);
    EXPECT_EQ(big->obj().tag(), "Crate");
    Probe* plain = probeOf("crate");
    ASSERT_NE(plain, nullptr);
    // The plain instance keeps the template's 7 although its sibling was overridden to 9, so an
    // override does not leak into the shared template.
    EXPECT_EQ(plain->count, 7);
    EXPECT_EQ(plain->target.get(), plain->obj().child(0));
}

TEST_F(Town, InstantiateRemapsReferencesInsideTheCloneAndKeepsOutsideOnes) {
    // Held to compare with after the clone: remapping must rewrite the copy's references and leave
    // the prototype's own pointing at its own child.
    const GameObject& proto = engine_.templates().get("crate");
    GameObject* a = scene().instantiate("crate");
    GameObject* lid = a->child(0);
    Probe* p = a->getComponent<Probe>();
    EXPECT_EQ(p->target.get(), lid);
    EXPECT_EQ(p->partner.get(), lid->getComponent<Probe>());
    EXPECT_EQ(p->targets[0].get(), a);
    EXPECT_EQ(p->targets[1].get(), lid);
    // The target of an event binding is a reference too. Left unmapped, pressing the clone would
    // act on the prototype's lid.
    EXPECT_EQ(p->onPress.target.get(), lid);
    // Values held by a part of the component are read and remapped like its own.
    EXPECT_EQ(p->hinge.turns, 4);
    EXPECT_EQ(p->hinge.pin.get(), lid);
    EXPECT_EQ(proto.getComponent<Probe>()->hinge.pin.get(), proto.children()[0]);
    EXPECT_EQ(proto.getComponent<Probe>()->target.get(), proto.children()[0]);

    // Cloning a live object: the reference to the mayor (outside the tree) stays.
    GameObject* big = scene().find("bigcrate").get();
    // The source is a live instance, so the clone starts from its current state: it has the
    // overridden count of 9, not the template's 7. Its partner moves to the clone's child, since
    // that reference lies inside the copied tree.
    GameObject* b = scene().instantiate(*big, engine::Vec3{5, 0, 0}, engine::Quat::identity());
    Probe* q = b->getComponent<Probe>();
    EXPECT_EQ(q->target.get(), scene().find("mayor").get());
    EXPECT_EQ(q->partner.get(), b->child(0)->getComponent<Probe>());
    EXPECT_EQ(q->count, 9);
    EXPECT_FLOAT_EQ(b->position().x, 5);
    EXPECT_EQ(scene().find("bigcrate").get(), b) << "the newest of the name is found";

    // Through a template field.
    GameObject* c = scene().instantiate(probeOf("mayor")->spawn);
    EXPECT_EQ(c->name(), "crate");
}

// One broken file and the pieces of text its error must contain. The pieces are looked for
// separately, so their order and the words between them are free.
struct BadCase {
    const char* file;
    std::vector<std::string> mentions;
};

TEST_F(Assets, BadFilesNameTheFileObjectAndField) {
    const BadCase cases[] = {
        {"unknown_class.json", {"object \"a\"", "unknown component class \"Nope\""}},
        {"unknown_field.json", {"object \"root/kid\"", "field \"sped\"", "unknown field of Probe"}},
        {"bad_reference.json", {"object \"a\"", "field \"target\"", "no object with id \"ghost\""}},
        {"ambiguous_reference.json", {"object \"b\"", "field \"target\"", "names several objects"}},
        {"unknown_template.json",
         {"object \"x\"", "field \"template\"", "no template named \"nope\""}},
        {"unknown_template_field.json", {"object \"a\"", "field \"spawn\"", "no template named"}},
        {"wrong_type.json", {"object \"a\"", "field \"speed\"", "expected a number"}},
        {"wrong_vector.json", {"object \"a\"", "field \"offset\"", "expected a list of 3 numbers"}},
        {"wrong_tag.json", {"object \"a\"", "field \"tag\"", "expected a text"}},
        {"wrong_position.json", {"object \"a\"", "field \"position\"", "expected a list of 3"}},
        {"unknown_key.json", {"object \"a\"", "field \"colour\"", "unknown object key"}},
        {"bad_binding.json", {"object \"a\"", "field \"onPress\"", "no method \"honk\""}},
        {"not_json.json", {"not valid JSON"}},
        {"int_1e10.json", {"object \"a\"", "field \"count\"", "whole number out of range"}},
        {"int_3e9.json", {"field \"count\"", "whole number out of range"}},
        {"int_past_64_bits.json", {"field \"count\"", "whole number out of range"}},
        {"float_1e300.json", {"field \"speed\"", "number out of range"}},
        {"self_including.json",
         {"object \"x\"", "field \"template\"", "selfish.json",
          "template \"selfish\" includes itself (selfish -> selfish)"}},
        {"template_ring.json", {"includes itself (ring_a -> ring_b -> ring_a)"}},
    };
    // Runs through the whole table even when a file fails: a load that raises no error is noted as
    // a failure and the next file is tried. The file's path is required in each message on top of
    // the listed mentions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = std::string(GAME_TEST_DATA "/core/bad/") + c.file;
        try {
            engine::loadSceneFile(scene(), path);
            ADD_FAILURE() << "loaded without error";
        } catch (const engine::AssetError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            for (const auto& m : c.mentions) EXPECT_NE(what.find(m), std::string::npos) << what;
        }
    }
}

// 10,000 levels of children would run the reader out of stack; the limit stops it with an
// error that says where.
TEST_F(Assets, ObjectsNestedTooDeepAreAnError) {
    // 64 is the deepest nesting accepted and 65 the first refused, which pins the limit from both
    // sides.
    for (const int levels : {64, 65, 10000}) {
        SCOPED_TRACE(levels);
        std::string text = "{\"objects\": [";
        // Opens the levels one inside the other, and the next loop closes them. Two levels give an
        // object n whose children list holds another n with an empty list.
        for (int i = 0; i < levels; ++i) text += "{\"name\": \"n\", \"children\": [";
        for (int i = 0; i < levels; ++i) text += "]}";
        text += "]}";
        // A separate scene for each round keeps the deep tree, or what a failed load left of it,
        // out of the engine's current scene.
        engine::Scene scratch(engine_, "scratch", -1);
        if (levels <= 64) {
            EXPECT_NO_THROW(engine::loadSceneJson(scratch, nlohmann::json::parse(text), "deep"));
            continue;
        }
        try {
            engine::loadSceneJson(scratch, nlohmann::json::parse(text), "deep");
            ADD_FAILURE() << "loaded without error";
        } catch (const engine::AssetError& e) {
            // The label passed to the loader stands where a file path would, followed by the
            // object's path from the root. Just the start of that path is checked, as it is very
            // long here.
            EXPECT_NE(std::string(e.what()).find("deep: object \"n/n/n/"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("nested more than 64 levels"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(Assets, MissingFilesAndTemplatesAreAssetErrors) {
    EXPECT_THROW(engine::loadSceneFile(scene(), GAME_TEST_DATA "/core/bad/none.json"),
                 engine::AssetError);
    EXPECT_THROW(scene().instantiate("nope"), engine::AssetError);
    // A template name is not a path: one that climbs out to the scenes folder must fail like an
    // unknown name.
    EXPECT_THROW(scene().instantiate("../scenes/town"), engine::AssetError);
    EXPECT_FALSE(engine_.templates().exists("nope"));
    EXPECT_TRUE(engine_.templates().exists("crate"));
}

TEST_F(Assets, BuildListComesFromTheAssetFolder) {
    // The order counts as well as the names, because scenes are loaded by their index in this
    // list; index 0 is the scene called empty.
    EXPECT_EQ(engine_.buildList(), (std::vector<std::string>{"empty", "town", "track", "broken"}));
}

}  // namespace
}  // namespace coretest
