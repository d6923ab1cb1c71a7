#pragma once
// The graphics level the world props read at their start step ("shadow2", 0 lowest .. 3).
#include "engine/core/component.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"

namespace game {

inline int graphicsLevel(const engine::Component& c) {
    return c.prefs().getInt(keys::shadow2);
}

// Switches child `index` of `parent` on or off; a model short of that child logs and is left.
void switchChild(engine::GameObject* parent, int index, bool on);

}  // namespace game
