#include "game/garage/valitseosa.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"

namespace game {

void valitseosa::valitse() {
    engine::guard(this, "valitse", [&] {
        engine::GameObject& holder = engine::need(paikka.get(), "the selector has no holder");
        // Nothing laid out (or fewer pieces than this selector's): nothing to show.
        if (osa < 0 || osa >= holder.childCount()) return;
        for (engine::GameObject* c : holder.children()) c->setActive(false);
        holder.child(osa)->setActive(true);
    });
}

REGISTER_COMPONENT(valitseosa) {
    REGISTER_FIELD(paikka);
    REGISTER_FIELD(osa);
    c.method("valitse", &valitseosa::valitse);
}

}  // namespace game
