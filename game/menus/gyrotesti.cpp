/*
 * Switches the gyroscope on once at start, then rewrites one label every frame with the current
 * sensor values.
 */
#include "game/menus/gyrotesti.h"

#include <sstream>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/common/labels.h"

namespace game {

void gyrotesti::start() { engine().system<engine::Input>().setGyroEnabled(true); }

void gyrotesti::update() {
    // Without a label object there is nothing to show, so no sensor is read.
    if (!teksti) return;
    const engine::Input& input = engine().system<engine::Input>();
    const engine::Gyro& g = input.gyro();
    std::ostringstream s;
    // From top to bottom: user acceleration along x, the three rotation rates, the four attitude
    // components and the acceleration along x.
    s << "userAcceleration:" << g.userAcceleration.x << "\n(" << g.rotationRate.x << ", "
      << g.rotationRate.y << ", " << g.rotationRate.z << ")\n(" << g.attitude.x << ", "
      << g.attitude.y << ", " << g.attitude.z << ", " << g.attitude.w << ")\n"
      << input.acceleration().x;
    setLabel(*teksti, s.str());
}

REGISTER_COMPONENT(gyrotesti) {
    REGISTER_FIELD(teksti);
}

}  // namespace game
