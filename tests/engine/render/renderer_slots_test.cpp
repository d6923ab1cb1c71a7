// A renderer that dresses like another: its sub-meshes draw with the other's slots, as they
// are when drawn.
#include <memory>

#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/render_fixture.h"

namespace rendertest {
namespace {

using Slots = RenderTest;

std::shared_ptr<engine::Material> named(const char* n) {
    auto m = std::make_shared<engine::Material>();
    m->name = n;
    return m;
}

TEST_F(Slots, AFollowerDrawsTheSourcesCurrentSlotsAndNeverLoops) {
    auto* body = scene().create("body")->addComponent<engine::MeshRenderer>();
    auto skin = named("skin"), jacket = named("jacket"), own = named("own"), other = named("other");
    body->setSharedMaterials({skin, jacket});
    auto* arm = scene().create("arm")->addComponent<engine::MeshRenderer>();
    arm->setSharedMaterial(own);
    arm->materialsOf = body;
    arm->materialSlot = 1;
    EXPECT_EQ(arm->drawnMaterial(0), jacket.get());
    EXPECT_EQ(arm->drawnMaterial(2), jacket.get());  // past the source's last slot: its last

    // The body's own copies (what the clothes change) and later swaps are what the arm draws.
    auto copies = body->materials();
    EXPECT_EQ(arm->drawnMaterial(0), copies[1].get());
    body->setSharedMaterials({skin, other});
    EXPECT_EQ(arm->drawnMaterial(0), other.get());

    // A follower of a follower, a renderer following itself and a follower whose source is
    // gone draw their own slots.
    auto* hand = scene().create("hand")->addComponent<engine::MeshRenderer>();
    hand->setSharedMaterial(skin);
    hand->materialsOf = arm;
    EXPECT_EQ(hand->drawnMaterial(0), skin.get());
    hand->materialsOf = hand;
    EXPECT_EQ(hand->drawnMaterial(0), skin.get());
    scene().destroy(&body->obj());
    e->runFrames(1);
    EXPECT_EQ(arm->drawnMaterial(0), own.get());
}

}  // namespace
}  // namespace rendertest
