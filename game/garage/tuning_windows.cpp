/*
 * Plays the button sound, brings one named window to its opening position and moves the listed
 * ones aside.
 */
#include "game/garage/tuning_windows.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/Animation.h"
#include "game/common/names.h"
#include "game/ridestart/sound1.h"

namespace game::tuning_windows {

void open(const engine::Component& by, std::string_view window,
          std::initializer_list<std::string_view> parked) {
    engine::need(by.find(names::sound1)->getComponent<sound1>(), "no sound player")
        .soitabuttonpush();
    engine::GameObject& w = *by.find(window);
    w.setLocalPosition({0, -9990, 0});
    // Played after the move, so the slide begins from the opening position. A window without an
    // animation just stays there.
    if (auto* a = w.getComponent<engine::Animation>()) a->play();
    for (std::string_view other : parked) by.find(other)->setLocalPosition({9990, -9990, 0});
}

}  // namespace game::tuning_windows
