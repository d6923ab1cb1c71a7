// The moped's pieces that react to the street: the rear rack and the number plate scrape and
// fall off, the rider's head sensor crashes the moped, and a hard hit knocks off the pieces the
// crash rules name, on every generated moped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/common/moped.h"
#include "game/riding/BikeAnimation.h"
#include "game/riding/kilpikoodi.h"
#include "game/riding/paakoodi.h"
#include "game/riding/tarakkakoodi.h"
#include "stunt_fixture.h"
#include "tests/game/asset_engine.h"

namespace {

using ride_test::StuntRide;

// Searches depth first, starting with the object itself, and returns the first match in child
// order, so with duplicate names a later one stays hidden. Returns null when nothing in the tree
// has the name.
const engine::GameObject* byName(const engine::GameObject& o, const std::string& name) {
    if (o.name() == name) return &o;
    for (auto* c : o.children())
        if (auto* f = byName(*c, name)) return f;
    return nullptr;
}

// Appends each match, the starting object included, in tree order. It never clears the list, so a
// caller that wants the result for one tag must pass a fresh vector.
void withTag(const engine::GameObject& o, const std::string& tag,
             std::vector<const engine::GameObject*>& out) {
    if (o.tag() == tag) out.push_back(&o);
    for (auto* c : o.children()) withTag(*c, tag, out);
}

TEST(BreakOffPieces, EveryMopedCarriesThePiecesTheCrashRulesFind) {
    engine::Engine e(game_test::assetConfig());
    // This template is the broken plate that replaces the intact one after a scrape. Its flag of 1
    // is what sets it apart, so it must already be set in the asset.
    ASSERT_NE(e.templates().get("kilpi2").getComponent<game::kilpikoodi>(), nullptr);
    EXPECT_EQ(e.templates().get("kilpi2").getComponent<game::kilpikoodi>()->onkorikkinainen, 1);
    for (int n = 0; n < game::kMopedCount; ++n) {
        SCOPED_TRACE(game::mopedTemplateName(n));
        const engine::GameObject& root = e.templates().get(game::mopedTemplateName(n));
        // Pieces found by tag may occur several times on one moped, so the check asks for at least
        // one and leaves the number open.
        for (const char* tag : {"lokari", "etumaski", "etualasuoja", "tanko", "jarrulevy",
                                "jarrucaliber", "putkiparent", "etuvanne", "takavanne"}) {
            std::vector<const engine::GameObject*> found;
            withTag(root, tag, found);
            EXPECT_FALSE(found.empty()) << "tag " << tag;
        }
        // The graphics level shows or hides child 0 of these holders.
        for (const char* tag : {"putkiparent", "jarrulevy", "jarrucaliber"}) {
            std::vector<const engine::GameObject*> found;
            withTag(root, tag, found);
            // With no holders this loop would pass without checking anything. The tag loop above
            // has already demanded at least one object for each of these three tags.
            for (auto* h : found) EXPECT_GT(h->childCount(), 0) << h->name() << " has no child 0";
        }
        for (const char* name :
             {"etumaski", "etukate", "kaasukahvat", "etupleksi", "kilpiehja", "kilpiehjaISO",
              "etuvaloparent", "penkki", "kahva", "kahva2", "kaasukahva", "turbogaugeparent"})
            EXPECT_NE(byName(root, name), nullptr) << "name " << name;
        const engine::GameObject* plate = byName(root, "kilpiehja");
        ASSERT_NE(plate, nullptr);
        auto* k = plate->getComponent<game::kilpikoodi>();
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->kilpi2.name, "kilpi2");
        // The reference must lead to the root of this same template. A link to another moped's
        // root would still be non-null, so the addresses are compared.
        EXPECT_EQ(k->mopo.get(), &root);
        const engine::GameObject* rack = byName(root, "tarakka");
        ASSERT_NE(rack, nullptr);
        EXPECT_NE(rack->getComponent<game::tarakkakoodi>(), nullptr);
        const engine::GameObject* head = byName(root, "paasensori");
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->getComponent<game::paakoodi>()->mopo.get(), &root);
        EXPECT_FALSE(head->getComponent<engine::BoxCollider>()->enabled())
            << "the head feels nothing until 3 s into the ride";
        // While attached, the pieces sense the street without pushing against it. A box that has
        // become solid is later one of the signs that a piece has fallen.
        for (auto* piece : {plate, rack, head})
            EXPECT_TRUE(piece->getComponent<engine::BoxCollider>()->isTrigger()) << piece->name();
    }
}

class StreetPieces : public StuntRide {
  protected:
    // Throws when the scene has no road, so the test fails with a clear message and no null object
    // is dereferenced.
    engine::Collider& road() {
        auto* r = e.scene().find("road").get();
        if (!r) throw engine::MissingObject("no road");
        return *r->getComponent<engine::Collider>();
    }
    // Looks below the moped, so a piece that has already fallen off can't be found this way. Fetch
    // the pointer before the scrape and keep it. The cast is needed because the search works on
    // const objects, while the tests change the piece.
    engine::GameObject* piece(const char* name) {
        return const_cast<engine::GameObject*>(byName(*findMoped(), name));
    }
    // Fallen means all three together: no parent, a rigidbody of its own, and a box that is solid
    // and no longer a trigger. A piece that is merely detached does not count.
    static bool fallen(engine::GameObject* p) {
        auto* box = p->getComponent<engine::BoxCollider>();
        return p->parent() == nullptr && p->getComponent<engine::Rigidbody>() && box &&
               !box->isTrigger();
    }
};

TEST_F(StreetPieces, TheRackScrapesTakesTheBrakeLightAndFallsOff) {
    game::BikeControl& b = ride();
    ASSERT_EQ(road().obj().tag(), "Street");
    engine::GameObject* rack = piece("tarakka");
    auto* code = rack->getComponent<game::tarakkakoodi>();
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->mopo.get(), findMoped());
    // Switched on first, so the 0 expected below can come only from the scrape.
    b.effects.onkojarruvalo = 1;
    // The callback is called directly with the road's collider, so the result does not depend on
    // physics bringing the two together.
    code->onTriggerEnter(road());
    EXPECT_EQ(code->howmanytime, 1);
    EXPECT_EQ(plays("tail"), 1);
    EXPECT_EQ(b.effects.onkojarruvalo, 0);
    EXPECT_TRUE(fallen(rack));
    // The rack itself outlives the frame and its pointer stays usable; what must be gone
    // afterwards is its scrape component.
    e.frame();
    EXPECT_EQ(rack->getComponent<game::tarakkakoodi>(), nullptr) << "the rack's code is done";
}

TEST_F(StreetPieces, TheIntactPlatePaysTheTailScrapeAndTheBrokenOneFallsOffLater) {
    ride();
    // A known balance makes the payment exact: 1000 + 500 = 1500. The same 1500 is expected again
    // after the broken plate touches the road.
    e.prefs().setInt("coins", 1000);
    engine::GameObject* plate = piece("kilpiehja");
    // The bracket and the position are saved before the scrape, because the plate is destroyed by
    // it and its replacement is found through the bracket.
    engine::GameObject* bracket = plate->parent();
    const engine::Vec3 at = plate->localPosition();
    auto* code = plate->getComponent<game::kilpikoodi>();
    code->onTriggerEnter(road());
    EXPECT_EQ(prefInt("coins"), 1500) << "the tail scrape's 500";
    EXPECT_TRUE(plate->destroyed());
    const std::vector<std::string> popups = popupTexts("coinprefab");
    EXPECT_NE(std::find(popups.begin(), popups.end(), "+500 coins"), popups.end());
    e.frame();
    // Exactly one child proves both halves of the swap: the old plate has left the bracket and a
    // single broken one hangs there.
    ASSERT_EQ(bracket->childCount(), 1);
    engine::GameObject* broken = bracket->child(0);
    auto* bent = broken->getComponent<game::kilpikoodi>();
    ASSERT_NE(bent, nullptr);
    EXPECT_EQ(bent->onkorikkinainen, 1);
    EXPECT_NEAR((broken->localPosition() - at).length(), 0, 1e-3f) << "where the plate was";

    bent->onTriggerEnter(road());
    EXPECT_FALSE(fallen(broken)) << "it hangs on for 5 s";
    EXPECT_EQ(prefInt("coins"), 1500) << "a broken plate pays nothing";
    // Waiting alone is not expected to drop the plate. The 5.1 s pass the 5 s limit and set the
    // finished flag, and then the next touch of the street makes it fall.
    e.runSeconds(5.1);
    EXPECT_EQ(bent->onkovalmis, 1);
    bent->onTriggerEnter(road());
    EXPECT_TRUE(fallen(broken));
}

TEST_F(StreetPieces, TheHeadSensorWakesAfterThreeSecondsAndCrashesOnTheGround) {
    spawn();
    engine::GameObject* head = piece("paasensori");
    auto* box = head->getComponent<engine::BoxCollider>();
    // The two waits bracket the 3 s delay: at 2.5 s the box is still off, and at 3.5 s it is on.
    e.runSeconds(2.5);
    EXPECT_FALSE(box->enabled());
    e.runSeconds(1.0);
    EXPECT_TRUE(box->enabled());
    game::BikeControl& b = bike();
    ASSERT_EQ(b.ready, 1);
    auto* code = head->getComponent<game::paakoodi>();
    engine::GameObject* bush = e.scene().create("bush");
    auto* leaves = bush->addComponent<engine::BoxCollider>();
    // Emptied so that the entry found next belongs to this touch. The bush was never given a tag,
    // which is why the logged text ends in "Untagged".
    engine::logtail::clear();
    code->onTriggerEnter(*leaves);
    EXPECT_TRUE(engine::logtail::contains("paaosuuUntagged"));
    EXPECT_EQ(b.ready, 1) << "only the street, the grass and obstacles crash";
    // A distinctive speed, so that the 12 read from the rider below shows that the moped's speed
    // at the crash was handed over.
    b.speed = 12;
    code->onTriggerEnter(road());
    EXPECT_EQ(b.ready, 0);
    auto* rider = b.bikeSetting.bikerMan->getComponent<game::BikeAnimation>();
    EXPECT_FLOAT_EQ(rider->kaatumisvauhti, 12);
}

TEST_F(StreetPieces, AMopedTurnedOverOntoTheStreetCrashes) {
    // Upside down just above the road: the street under the rider's head (or the upward ray)
    // ends the ride, through the road's own tag.
    game::BikeControl& b = ride();
    e.runSeconds(2.5);  // the head sensor is awake
    ASSERT_EQ(b.ready, 1);
    engine::GameObject* m = findMoped();
    engine::Vec3 p = m->position();
    // Lifted 2.2 units before the roll so that the upside-down moped has room to drop. The heading
    // is kept and the velocity cleared, so it falls from rest.
    m->setPosition({p.x, p.y + 2.2f, p.z});
    m->setRotation(engine::Quat::euler(0, m->eulerAngles().y, 180));
    body().setVelocity({0, 0, 0});
    // Stops at the first frame in which the ride has ended. The limit of 120 frames keeps a
    // missing crash from looping forever and lets the check below report it.
    for (int i = 0; i < 120 && b.ready == 1; ++i) e.frame();
    EXPECT_EQ(b.ready, 0);
}

TEST_F(StreetPieces, TheGaragesRiderHasNoHeadSensor) {
    e.loadSceneNow(0);
    e.frame();
    engine::GameObject* m = e.scene().instantiate("mopo0", {0, 5, 0}, engine::Quat::identity());
    // The sensor must be there right after the moped is created. Otherwise its absence two frames
    // later would prove nothing about its removal.
    ASSERT_NE(byName(*m, "paasensori"), nullptr);
    e.frame();
    e.frame();
    EXPECT_EQ(byName(*m, "paasensori"), nullptr);
}

}  // namespace
