// Built-in part variants and paint on a shown moped: which child of each mounting object the
// stored variant keys show, on the ride moped and on the garage moped, and the five painted
// materials.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/rendercamera.h"
#include "game/ridestart/bikespawn.h"
#include "tests/game/asset_engine.h"

namespace {

// Takes the place of the skid mark component and counts how often changeparts3 reaches it.
struct SkidProbe : engine::Component {
    int calls = 0;
    void testtt() { ++calls; }
};
// Registration makes testtt callable by its name, which a message sent as text needs.
REGISTER_COMPONENT(SkidProbe) {
    c.method("testtt", &SkidProbe::testtt);
}

constexpr int N = 7;  // the moped number of every key here

// Builds a bare model out of named objects and no meshes except on the body. The tests write
// variant keys to the prefs, run one of the change methods and read which children are active.
struct PartVariants : public game_test::RideTest {
    game::bikespawn* spawn = nullptr;
    engine::GameObject* body = nullptr;

    PartVariants() {
        // A small moped model: each mount with its variants, the first one shown as modelled.
        engine::GameObject* mopo = s.create("mopo");
        // The first entry spells out std::pair so that the others can be plain braces. The rear
        // wheel gets one child more than the front because its child 0 is not a rim.
        for (auto [name, count] : {std::pair{"putkenpaikka", 5},
                                   {"WheelBack", 6},
                                   {"WheelFront", 5},
                                   {"chassisparent", 5},
                                   {"nitronpaikka", 5},
                                   {"turbonpaikka", 2},
                                   {"iskarinpaikka", 5}})
            mount(name, count, mopo);
        engine::GameObject* shown = s.create("mopo1");
        for (auto [name, count] :
             {std::pair{"putkenpaikka1", 3}, {"WheelBack1", 4}, {"WheelFront1", 3}, {"Steer1", 3}})
            mount(name, count, shown);
        body = s.create("Body", mopo);
        spawn = s.create("bikespawn")->addComponent<game::bikespawn>();
        // Selects the keys that start with 7, the same number that key() puts in front of its
        // word.
        spawn->moponumero = N;
        // Each call makes a new material, so the five fields are independent and paint on one
        // cannot show up in another.
        auto material = [] {
            return engine::Asset<engine::Material>{"m", std::make_shared<engine::Material>()};
        };
        spawn->chassismaterial = material();
        spawn->vanne1material = material();
        spawn->vanne2material = material();
        spawn->bodymaterial = material();
        spawn->seatmaterial = material();
        // The renderer gets the very material that bodymaterial points to, so a test can check
        // that paint reaches the shown model.
        body->addComponent<engine::MeshRenderer>()->setSharedMaterial(spawn->bodymaterial.ptr);
    }

    void mount(const char* name, int count, engine::GameObject* parent) {
        // Children are named after the mount with their index added, such as putkenpaikka0 to
        // putkenpaikka4, and only index 0 starts active.
        engine::GameObject* m = s.create(name, parent);
        for (int k = 0; k < count; ++k)
            s.create(std::string(name) + std::to_string(k), m)->setActive(k == 0);
    }
    // The shown children of a mount, as "10000".
    std::string shown(const char* name) {
        engine::GameObject* m = s.findAll(name).front();
        std::string out;
        // One character per child in index order: "00100" means that only child 2 is active.
        for (engine::GameObject* c : m->children()) out += c->activeSelf() ? '1' : '0';
        return out;
    }
    void key(const char* word, int v) { e.prefs().setInt(std::to_string(N) + word, v); }
};

TEST_F(PartVariants, EachStoredVariantShowsItsChildOnTheRideMoped) {
    struct Case {
        const char* key;
        int value;
        const char* mount;
        const char* expected;
    };
    // Exhaust value v shows child v - 1, so 3 gives "00100", and 6 has no child and changes
    // nothing. On the rear wheel rim v is child v itself, so 2 gives "101000" with child 0 still
    // on.
    const Case cases[] = {
        {"exhaust", 1, "putkenpaikka", "10000"},  // the stock exhaust stays
        {"exhaust", 3, "putkenpaikka", "00100"},
        {"exhaust", 5, "putkenpaikka", "00001"},
        {"exhaust", 6, "putkenpaikka", "10000"},
        {"rim", 2, "WheelBack", "101000"},  // child 0 of the rear wheel is no rim
        {"rim", 2, "WheelFront", "01000"},
        {"rim", 5, "WheelBack", "100001"},
        {"rim", 0, "WheelFront", "10000"},
        {"brake", 1, "chassisparent", "10000"},
        {"brake", 4, "chassisparent", "00010"},
        {"nitro", 5, "nitronpaikka", "00001"},
        {"turbo", 1, "turbonpaikka", "10"},
        {"turbo", 2, "turbonpaikka", "01"},
        {"turbo", 3, "turbonpaikka", "01"},  // every model past the first is the second piece
        {"turbo", 6, "turbonpaikka", "10"},
        {"suspension", 3, "iskarinpaikka", "00100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        // Prefs and model both carry over between cases, so both are reset. Otherwise an earlier
        // key would be applied again, or a leftover child would pass for this case's result.
        e.prefs().deleteAll();
        for (const char* m :
             {"putkenpaikka", "WheelFront", "chassisparent", "nitronpaikka", "iskarinpaikka"})
            for (int k = 0; k < 5; ++k) s.findAll(m).front()->child(k)->setActive(k == 0);
        // Child 0 of the rear wheel is left out of the reset because the changes never switch it
        // off.
        for (int k = 1; k < 6; ++k) s.findAll("WheelBack").front()->child(k)->setActive(false);
        s.findAll("turbonpaikka").front()->child(0)->setActive(true);
        s.findAll("turbonpaikka").front()->child(1)->setActive(false);
        key(c.key, c.value);
        spawn->changeparts();
        EXPECT_EQ(shown(c.mount), c.expected);
    }
}

TEST_F(PartVariants, AllKeysZeroOnlyPaints) {
    e.prefs().setFloat("7bodycolor1", 0.9f);  // red
    e.prefs().setFloat("7bodycolor2", 0.2f);  // blue
    e.prefs().setFloat("7bodycolor3", 0.4f);  // green
    e.prefs().setFloat("7seatcolor3", 1.0f);
    spawn->changeparts();
    for (const char* m :
         {"putkenpaikka", "WheelFront", "chassisparent", "nitronpaikka", "iskarinpaikka"})
        EXPECT_EQ(shown(m), "10000") << m;
    EXPECT_EQ(shown("WheelBack"), "100000");
    EXPECT_EQ(shown("turbonpaikka"), "10");
    // The keys are numbered red, blue, green: 0.9, 0.2 and 0.4 in key order become (0.9, 0.4, 0.2)
    // in the colour's own order.
    EXPECT_EQ(spawn->bodymaterial->color, (engine::Color{0.9f, 0.4f, 0.2f, 1}));
    EXPECT_EQ(body->getComponent<engine::MeshRenderer>()->drawnMaterial(0)->color,
              (engine::Color{0.9f, 0.4f, 0.2f, 1}))
        << "the shown model wears the paint";
    // Only the third seat key is stored, and the third is green, so the two missing ones count as
    // 0.
    EXPECT_EQ(spawn->seatmaterial->color, (engine::Color{0, 1, 0, 1}));
    // Missing keys paint black with full alpha.
    EXPECT_EQ(spawn->chassismaterial->color, engine::Color::black());
    EXPECT_EQ(spawn->vanne1material->color, engine::Color::black());
    EXPECT_EQ(spawn->vanne2material->color, engine::Color::black());
}

TEST_F(PartVariants, VariantValuesAreKeptInTheFields) {
    key("exhaust", 2);
    key("rim", 4);
    key("brake", 1);
    key("suspension", 5);
    spawn->changeparts();
    // Four variants are stored, but these fields end up with the rim's 4 and the suspension's 5,
    // not with the exhaust's 2 or the brake's 1.
    EXPECT_EQ(spawn->parts1, 4);
    EXPECT_EQ(spawn->number, 5);
}

TEST_F(PartVariants, DelayedChangeAttachesSkidMarksAndDoesNotPaint) {
    auto* skids = s.create("Skidmarks")->addComponent<SkidProbe>();
    key("nitro", 2);
    e.prefs().setFloat("7chassiscolor1", 1);
    // Sent by name, as changeparts3 does its work later: nothing has happened after 0.9 s, and all
    // of it after 0.9 + 0.2 = 1.1 s.
    spawn->obj().sendMessage("changeparts3");
    e.runSeconds(0.9);
    EXPECT_EQ(skids->calls, 0);
    EXPECT_EQ(shown("nitronpaikka"), "10000");
    e.runSeconds(0.2);
    EXPECT_EQ(skids->calls, 1);
    EXPECT_EQ(shown("nitronpaikka"), "01000");
    // A paint step would have turned the chassis red, since only its first colour key is 1. White
    // is what the material had from the start.
    EXPECT_EQ(spawn->chassismaterial->color, engine::Color::white());
}

TEST_F(PartVariants, GarageMopedOperations) {
    // changeparts2 takes the moped number from this camera and changepartsmenu from moponumero.
    // Both are 7 here, so key() serves either one.
    s.create("rendercamera")->addComponent<game::rendercamera>()->mopo = N;
    struct Case {
        bool menu;  // changepartsmenu (moponumero) or changeparts2 (the garage's shown moped)
        const char* key;
        int value;
        const char* mount;
        const char* expected;
    };
    // Rim 3 shows child 3 on the rear wheel and child 2 on the front. Brake 4 from the menu has no
    // matching child among three, so the middle piece set up below stays.
    const Case cases[] = {
        {false, "exhaust", 1, "putkenpaikka1", "100"},
        {false, "exhaust", 3, "putkenpaikka1", "001"},
        {true, "exhaust", 1, "putkenpaikka1", "100"},
        {true, "exhaust", 2, "putkenpaikka1", "010"},
        {false, "rim", 3, "WheelBack1", "1001"},
        {false, "rim", 3, "WheelFront1", "001"},
        {true, "rim", 3, "WheelBack1", "1000"},  // the menu leaves the rims alone
        {false, "brake", 1, "Steer1", "010"},    // 1 changes nothing here ...
        {true, "brake", 1, "Steer1", "100"},     // ... but shows child 0 from the menu
        {false, "brake", 3, "Steer1", "001"},
        {true, "brake", 4, "Steer1", "010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu ? "menu " : "garage ") + c.key + std::to_string(c.value));
        e.prefs().deleteAll();
        for (const char* m : {"putkenpaikka1", "WheelFront1"})
            for (int k = 0; k < 3; ++k) s.findAll(m).front()->child(k)->setActive(k == 0);
        for (int k = 0; k < 4; ++k) s.findAll("WheelBack1").front()->child(k)->setActive(k == 0);
        // Steer1 starts on its middle piece so that a change to child 0 shows.
        for (int k = 0; k < 3; ++k) s.findAll("Steer1").front()->child(k)->setActive(k == 1);
        key(c.key, c.value);
        if (c.menu)
            spawn->changepartsmenu();
        else
            spawn->changeparts2();
        EXPECT_EQ(shown(c.mount), c.expected);
    }
}

TEST_F(PartVariants, MissingMountStopsTheChangeAndAMissingVariantKeepsTheOldOne) {
    // The destroyed mount is still to be cleared away, so a frame runs before the change looks for
    // it.
    s.destroy(s.findAll("nitronpaikka").front());
    e.frame();
    // Suspension 5 asks for child 4, which is taken off the model here, leaving four children and
    // the first one shown.
    s.findAll("iskarinpaikka").front()->child(4)->setParent(nullptr);
    key("suspension", 5);
    key("brake", 2);
    key("nitro", 3);
    e.prefs().setFloat("7bodycolor1", 1);
    // The change breaks off at the missing nitro mount, and the test goes on after the message.
    // Brakes come before that point and paint after it, so one is done and the other is not.
    spawn->obj().sendMessage("changeparts");
    EXPECT_EQ(shown("chassisparent"), "01000") << "done before the missing mount stays done";
    EXPECT_EQ(spawn->bodymaterial->color, engine::Color::white()) << "stopped before the paint";

    // Without a nitro key the missing mount is not needed, so the same change now runs through to
    // the paint.
    e.prefs().deleteKey("7nitro");
    spawn->changeparts();
    EXPECT_EQ(shown("iskarinpaikka"), "1000") << "a model without that variant keeps its own";
    EXPECT_EQ(spawn->bodymaterial->color, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
