/*
 * Switches one child of a model by index, and logs instead of failing when the parent is null, so
 * callers can pass a looked-up group unchecked.
 */
#include "game/modes/props/graphics_level.h"

#include "engine/core/log.h"

namespace game {

void switchChild(engine::GameObject* parent, int index, bool on) {
    engine::GameObject* c = parent ? parent->child(index) : nullptr;
    if (!c) {
        engine::log(parent ? parent->name() : std::string("a missing part"), " has no child ",
                    index, " to switch ", on ? "on" : "off");
        return;
    }
    c->setActive(on);
}

}  // namespace game
