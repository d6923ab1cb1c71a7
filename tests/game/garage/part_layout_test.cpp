// What every moped model carries for the garage's part screens: the anchors of the fittings,
// the stock pieces a fitting replaces (by their tags), and the variant pieces in the one child
// layout that the variant display, the coin shop and the fittings share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "game/common/moped.h"
#include "game/garage/moped_pieces.h"
#include "tests/game/asset_engine.h"

namespace {

const char* kAnchors[] = {"WheelFront1",         "WheelBack1",         "putkenpaikka",
                          "etujarrulevyparent",  "caliberparent",      "tangonpaikka",
                          "tuppiparent",         "etupumppujenpaikka", "takaiskarinpaikka",
                          "etuputkienalapaikka", "etusuojienpaikka",   "etumaskinpaikka",
                          "alkukayranpaikka",    "penkinpaikka",       "katteidenpaikka",
                          "lokaripaikka",        "leverpaikka"};

// The stock pieces a fitting of their type replaces, one each per moped.
const char* kStockTags[] = {"etuvanne",   "takavanne",    "etukumi",     "takakumi", "putkiparent",
                            "jarrulevy",  "jarrucaliber", "tanko",       "tupet",    "keula",
                            "takaiskari", "etualaputki",  "etualasuoja", "etumaski", "alkukayra",
                            "penkki",     "lokari",       "leverparent"};

std::vector<std::string> childNames(const engine::GameObject& o, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(o.child(i)->name());
    return out;
}

std::vector<std::string> series(const std::string& word, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(word + std::to_string(i));
    return out;
}

TEST(PartLayout, EveryMopedCarriesTheAnchorsTheStockPiecesAndTheVariantChildren) {
    engine::Engine e(game_test::assetConfig());
    for (int n = 0; n < game::kMopedCount; ++n) {
        SCOPED_TRACE(game::mopedTemplateName(n));
        auto& root = const_cast<engine::GameObject&>(e.templates().get(game::mopedTemplateName(n)));
        for (const char* a : kAnchors) EXPECT_NE(game::pieceIn(root, a), nullptr) << a;
        for (const char* t : kStockTags) {
            auto tagged = game::taggedIn(root, {t});
            ASSERT_EQ(tagged.size(), 1u) << t;
            // Low graphics switches child 0 of the exhaust and brake holders.
            const std::string tag = t;
            if (tag == "putkiparent" || tag == "jarrulevy" || tag == "jarrucaliber") {
                EXPECT_GE(tagged[0]->childCount(), 1) << t;
            }
        }
        // The tank is the one paint piece; a restart clears only loose "tankki" pieces.
        EXPECT_EQ(game::taggedIn(root, {"tankki"}).size(), 1u);
        // The small-part colours find these by name.
        for (const char* c : {"tanko", "penkki", "kahva", "kahva2"})
            EXPECT_NE(game::pieceIn(root, c), nullptr) << c;

        // The wheels' first child is the fitted-rim mount.
        engine::GameObject& front = *game::pieceIn(root, "WheelFront")->child(0);
        engine::GameObject& rear = *game::pieceIn(root, "WheelBack")->child(0);
        EXPECT_EQ(front.name(), "WheelFront1");
        EXPECT_EQ(rear.name(), "WheelBack1");
        EXPECT_EQ(childNames(front, 0, 5), series("rimstyle", 0, 5));
        EXPECT_EQ(front.child(6)->name(), "hub");
        EXPECT_EQ(childNames(front, 7, 11), series("rimband", 0, 4));
        EXPECT_EQ(rear.child(0)->name(), "hub");
        EXPECT_EQ(childNames(rear, 1, 6), series("rimstyle", 0, 5));
        EXPECT_EQ(rear.child(7)->name(), "hub2");
        EXPECT_EQ(childNames(rear, 8, 12), series("rimband", 0, 4));
        // Only the first look shows in the model (rides show the model as it is).
        EXPECT_TRUE(front.child(0)->activeSelf());
        EXPECT_FALSE(front.child(1)->activeSelf());
        EXPECT_TRUE(rear.child(1)->activeSelf());
        EXPECT_FALSE(rear.child(2)->activeSelf());

        // Variants 0..4 first, then the stock piece the fittings replace.
        EXPECT_EQ(childNames(*game::pieceIn(root, "putkenpaikka"), 0, 4),
                  series("exhaustcan", 0, 4));
        EXPECT_EQ(game::pieceIn(root, "putkenpaikka")->child(5)->tag(), "putkiparent");
        EXPECT_EQ(childNames(*game::pieceIn(root, "etujarrulevyparent"), 0, 4),
                  series("discpattern", 0, 4));
        EXPECT_EQ(game::pieceIn(root, "etujarrulevyparent")->child(5)->tag(), "jarrulevy");
        EXPECT_EQ(childNames(*game::pieceIn(root, "caliberparent"), 0, 4),
                  series("caliperpad", 0, 4));
        EXPECT_EQ(game::pieceIn(root, "caliberparent")->child(5)->tag(), "jarrucaliber");
        EXPECT_EQ(childNames(*game::pieceIn(root, "ratasparent"), 0, 4),
                  series("ratasparent", 0, 4));
        for (const char* holder : {"takarauta", "takarauta2"}) {
            engine::GameObject& h = *game::pieceIn(root, holder);
            ASSERT_EQ(h.childCount(), 2) << holder;
            EXPECT_TRUE(h.child(0)->activeSelf());
            EXPECT_FALSE(h.child(1)->activeSelf());
        }
        const bool ownWheels = n == 24;
        for (const char* w : {"wheel4", "wheel3"}) {
            engine::GameObject* wheel = game::pieceIn(root, w);
            EXPECT_EQ(wheel != nullptr, ownWheels) << w;
            if (wheel) {
                EXPECT_EQ(wheel->childCount(), 5) << w;
            }
        }
    }
}

}  // namespace
