// The hidden items of the rides: a found item never shows again, the near area's hint (sound,
// sparkles, spin) on and off, a touch stored and counted once with or without its popup, and
// the 35 items the generated rides hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/modes/hidden/hiddenitem.h"
#include "game/modes/hidden/renderpyoritys.h"
#include "tests/game/modes/world_fixture.h"

namespace {

// Tests hidden items in the loaded yard, as bare objects and inside the track templates. The hint
// is driven by calling an item's own methods: avaa starts it, sulkee stops it, and koskee is the
// touch that stores the find and destroys the item. Finds live in the preferences, as one
// hiddenfound key per item number plus a running total, so they carry over to the next load. An
// item checks its key when it starts, so keys and item numbers have to be set before the frame
// that starts it.
class HiddenItems : public WorldTest {
  protected:
    // The second ride's yard holds items 0 to 4.
    engine::GameObject* ride4Item(int number) {
        // Gives null once the item is freed, which is what the checks for a vanished item rely on.
        return scene().find("hiddenitem" + std::to_string(number)).get();
    }
    void loadYard() {
        e.loadSceneNow(4);
        e.frame();
    }
};

TEST_F(HiddenItems, AFoundItemNeverShowsAgain) {
    e.prefs().setInt("hiddenfound2", 1);
    loadYard();
    // A found item destroys itself while starting, and one more frame makes sure that it is really
    // gone from the scene.
    e.frame();
    EXPECT_FALSE(ride4Item(2));
    // The neighbours must still be there, which shows that only the item with the stored key was
    // removed.
    EXPECT_TRUE(ride4Item(1));
    EXPECT_TRUE(ride4Item(3));
}

TEST_F(HiddenItems, NearAreaStartsAndStopsTheHint) {
    loadYard();
    engine::GameObject* o = ride4Item(0);
    ASSERT_TRUE(o);
    auto* item = o->getComponent<game::hiddenitem>();
    auto* spin = o->getComponent<game::renderpyoritys>();
    ASSERT_TRUE(item->audioo);
    auto* fx = o->getComponent<engine::ParticleSystem>();
    ASSERT_TRUE(fx);
    EXPECT_FALSE(item->audioo->isPlaying());
    EXPECT_FALSE(fx->isPlaying()) << "an item starts quiet and still";
    // The rotation is compared exactly, so even a slight turn before the hint starts would fail.
    const engine::Quat still = o->rotation();
    e.runFrames(5);
    EXPECT_EQ(o->rotation(), still);

    // The second round shows that the hint can start again after it was stopped.
    for (int round = 0; round < 2; ++round) {
        // Sent by name to the parent of the collider child, so the method has to stay reachable as
        // a message and not only as a C++ call.
        o->findChild("hiddenitemcollider")->parent()->sendMessage("avaa");
        EXPECT_EQ(item->onlahella, 1);
        EXPECT_TRUE(item->audioo->isPlaying());
        EXPECT_TRUE(fx->isPlaying());
        EXPECT_EQ(spin->pyorii, 1);
        const float yaw = o->localEulerAngles().y;
        e.runFrames(10);
        // The spin turns half a degree a frame, so ten frames give 5 degrees, measured from
        // wherever the round before stopped.
        EXPECT_NEAR(o->localEulerAngles().y - yaw, 5, 1e-2);
        item->sulkee();
        EXPECT_EQ(item->onlahella, 0);
        EXPECT_FALSE(item->audioo->isPlaying());
        EXPECT_FALSE(fx->isPlaying());
        EXPECT_EQ(spin->pyorii, 0);
    }
}

TEST_F(HiddenItems, ATouchIsStoredCountedAndShownOnce) {
    // Starting at 4 shows that a find adds to the stored total, giving 5 here and 6 after the next
    // item.
    e.prefs().setInt("howmanyhiddenfound", 4);
    loadYard();
    engine::GameObject* o = ride4Item(3);
    auto* item = o->getComponent<game::hiddenitem>();
    item->koskee();
    item->koskee();  // a second touch in the same step
    EXPECT_EQ(e.prefs().getInt("hiddenfound3"), 1);
    EXPECT_EQ(e.prefs().getInt("howmanyhiddenfound"), 5);
    EXPECT_TRUE(o->destroyed());
    int popups = 0;
    // The comparison adds 1 for each text that matches. This runs before the next frame, so a
    // popup from the second touch would be counted as well.
    for (auto* t : scene().findComponents<engine::Text>()) popups += t->text == "20 000";
    EXPECT_EQ(popups, 1);
    e.frame();
    EXPECT_FALSE(ride4Item(3));
    ride4Item(4)->getComponent<game::hiddenitem>()->koskee();
    EXPECT_EQ(e.prefs().getInt("howmanyhiddenfound"), 6);
}

TEST_F(HiddenItems, WithoutABikespawnTheFindStillCountsAndTheItemGoes) {
    loadYard();
    // The spawner is needed only for the popup. It is destroyed and a frame is run, so the touch
    // below looks for it in vain.
    scene().destroy(scene().find("bikespawn").get());
    e.frame();
    engine::GameObject* o = ride4Item(1);
    // Cleared so that the "no popup" line can only come from this touch.
    engine::logtail::clear();
    o->getComponent<game::hiddenitem>()->koskee();
    EXPECT_TRUE(o->destroyed());
    EXPECT_EQ(e.prefs().getInt("hiddenfound1"), 1);
    EXPECT_EQ(e.prefs().getInt("howmanyhiddenfound"), 1);
    EXPECT_TRUE(engine::logtail::contains("no popup"));
}

TEST_F(HiddenItems, TwoItemsOfOneNumberAreOneFind) {
    e.runFrames(1);
    // The number is set before the next frame, because the item looks for its stored key when it
    // starts.
    auto add = [&] {
        engine::GameObject* o = scene().create("item");
        o->addComponent<game::hiddenitem>()->itemnumber = 77;
        return o;
    };
    engine::GameObject* a = add();
    engine::GameObject* b = add();
    e.frame();
    a->getComponent<game::hiddenitem>()->koskee();
    b->getComponent<game::hiddenitem>()->koskee();
    EXPECT_EQ(e.prefs().getInt("howmanyhiddenfound"), 2);
    e.frame();
    // Made after number 77 was stored as found, so it has to go in its first frame.
    engine::Ref<engine::GameObject> again = add();  // reads as missing once freed
    e.frame();
    EXPECT_TRUE(!again || again->destroyed());
}

TEST_F(HiddenItems, CheckByDistanceLooksTheMopedUp) {
    engine::GameObject* o = scene().create("item");
    auto* item = o->addComponent<game::hiddenitem>();
    e.frame();
    item->checkifgo();
    // Without a moped the distance keeps its starting value of 100, which is too far for the hint.
    EXPECT_FLOAT_EQ(item->distance, 100);
    EXPECT_EQ(item->onlahella, 0);
    engine::GameObject* mopo = scene().create("mopo");
    // The item stands at the origin, so z is the distance. At 54 the hint comes on and at 55 it
    // goes off again, so the edge lies between these two.
    mopo->setPosition({0, 0, 54});
    item->checkifgo();
    EXPECT_FLOAT_EQ(item->distance, 100) << "looked up this time, measured the next";
    item->checkifgo();
    EXPECT_FLOAT_EQ(item->distance, 54);
    EXPECT_EQ(item->onlahella, 1);
    mopo->setPosition({0, 0, 55});
    item->checkifgo();
    EXPECT_EQ(item->onlahella, 0);
}

// Every track template and the yard: 35 numbers, each at one place; a map's two track versions
// share theirs.
TEST_F(HiddenItems, TheRidesHoldThirtyFiveNumberedItems) {
    std::set<int> numbers;
    // Walks the tree with a stack of its own and puts each item's number into the given set.
    // insert() reports false for a number already there, so a repeat within one root or across
    // roots sharing a set fails by number.
    auto collect = [&](engine::GameObject& root, std::set<int>& into) {
        std::vector<engine::GameObject*> stack{&root};
        while (!stack.empty()) {
            engine::GameObject* o = stack.back();
            stack.pop_back();
            if (auto* h = o->getComponent<game::hiddenitem>()) {
                EXPECT_EQ(o->tag(), "hiddenitem");
                EXPECT_TRUE(o->findChild("hiddenitemcollider")) << o->name();
                EXPECT_TRUE(into.insert(h->itemnumber).second) << "twice: " << h->itemnumber;
            }
            for (engine::GameObject* c : o->children()) stack.push_back(c);
        }
    };
    loadYard();
    for (engine::GameObject* root : scene().roots()) collect(*root, numbers);
    // The yard contributes numbers 0 to 4, which leaves 30 for the track templates.
    EXPECT_EQ(numbers.size(), 5u);
    for (const auto& f : std::filesystem::directory_iterator(GAME_ASSET_DIR "/templates")) {
        const std::string name = f.path().stem().string();
        // The folder holds other templates too; only names beginning with "rata" are tracks, and
        // that includes the "ratahd" ones.
        if (name.rfind("rata", 0) != 0) continue;
        std::set<int> own;
        engine::GameObject* t = scene().instantiate(name);
        ASSERT_TRUE(t) << name;
        collect(*t, own);
        if (name.rfind("ratahd", 0) != 0) {
            // Added to the shared set, so a number used by two different tracks, or by a track and
            // the yard, fails here.
            for (int n : own) EXPECT_TRUE(numbers.insert(n).second) << name << " repeats " << n;
        } else {
            std::set<int> low;
            // The plain version is found by cutting off the six letters of "ratahd", so "ratahd3"
            // is compared with "rata3". It is instantiated here because a directory listing has no
            // fixed order, and its numbers go into a separate set so that they are not taken for
            // repeats.
            engine::GameObject* plain = scene().instantiate("rata" + name.substr(6));
            collect(*plain, low);
            EXPECT_EQ(own, low) << name;
        }
    }
    EXPECT_EQ(numbers.size(), 35u);
    EXPECT_EQ(*numbers.begin(), 0);
    // 35 different numbers with 0 as the lowest and 34 as the highest leave no gap.
    EXPECT_EQ(*numbers.rbegin(), 34);
}

}  // namespace

namespace {

// The generated item's triggers meet the spawned moped: set down beside the item, the ride
// hints it; on it, the find is paid and the item goes.
TEST_F(HiddenItems, TheSpawnedMopedFindsAnItemItRidesInto) {
    e.prefs().setInt("coins", 0);
    loadYard();
    // Gives the ride time to spawn its moped, which is looked up by name on the next line.
    e.runSeconds(3);
    engine::GameObject* mopo = scene().find("mopo").get();
    ASSERT_TRUE(mopo);
    // Held as a Ref because the item is freed during this test. The plain item pointer below may
    // only be used before the moped is set onto it.
    engine::Ref<engine::GameObject> o = ride4Item(0);
    auto* item = o->getComponent<game::hiddenitem>();
    const engine::Vec3 at = o->position();
    // 20 units away is inside the near area but clear of the item itself, so the hint comes on and
    // nothing is found yet.
    mopo->setPosition(at + engine::Vec3{0, 0, -20});
    steps(3);
    EXPECT_EQ(item->onlahella, 1);
    mopo->setPosition(at + engine::Vec3{0, -0.4f, 0});
    steps(3);
    EXPECT_TRUE(!o || o->destroyed());
    EXPECT_EQ(e.prefs().getInt("hiddenfound0"), 1);
    EXPECT_EQ(e.prefs().getInt("howmanyhiddenfound"), 1);
    // The coins were set to 0 at the start, so this is exactly the reward for one find, paid once
    // although several steps ran.
    EXPECT_EQ(e.prefs().getInt("coins"), 20000);
}

}  // namespace
