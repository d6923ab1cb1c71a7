#include "game/riding/RearLookAt.h"

#include "engine/assets/fields.h"
#include "engine/math/quat.h"
#include "game/common/names.h"

namespace game {

// The scene's "WheelBack" first; the moped's own rear wheel, when this piece has it as a
// sibling, wins, so two mopeds in one scene each follow their own wheel.
void RearLookAt::start() {
    wheelback = find(names::wheelBack);
    if (engine::GameObject* parent = obj().parent())
        for (engine::GameObject* c : parent->children())
            if (c->name() == names::wheelBack) {
                wheelback = c;
                toimii = 1;
            }
}

void RearLookAt::update() {
    if (toimii != 1 || !target || !wheelback) return;
    const engine::Vec3 toward = target->localPosition() - obj().localPosition() + position;
    obj().setLocalRotation(engine::Quat::lookRotation(toward));
    obj().setPosition(wheelback->position());
}

REGISTER_COMPONENT(RearLookAt) {
    using R = RearLookAt;
    c.field("target", &R::target);
    c.field("position", &R::position);
    c.field("toimii", &R::toimii);
    c.field("wheelback", &R::wheelback);
    c.field("siirtomaara", &R::siirtomaara);
}

}  // namespace game
