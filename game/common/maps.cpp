/*
 * Builds track template names: map 12 gives "ratahd12" when detailed, otherwise "rata12".
 */
#include "game/common/maps.h"

namespace game {

std::string trackTemplateName(int mapId, bool detailed) {
    return (detailed ? "ratahd" : "rata") + std::to_string(mapId);
}

}  // namespace game
