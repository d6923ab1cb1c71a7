/*
 * Recolours the pictures of a row of options, both ends of the range included.
 */
#include "game/garage/option_row.h"

#include "engine/core/object.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

void tint(engine::GameObject& o, engine::Color c) {
    engine::need(o.getComponent<engine::Image>(), "option has no picture").color = c;
}

}  // namespace

void tintRow(engine::GameObject& parent, int from, int to, engine::GameObject& chosen) {
    for (int i = from; i <= to; ++i) tint(*parent.child(i), {0.5f, 0.5f, 0.5f, 1});
    // Must follow the loop, which greys the chosen child too when it lies in the range.
    tint(chosen, {1, 1, 1, 1});
}

}  // namespace game
