/*
 * Registers the sprite component's fields; buildDrawList turns them into quads for each camera.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer) {
    REGISTER_FIELD(sprite);
    REGISTER_FIELD(color);
    REGISTER_FIELD(flipX);
    REGISTER_FIELD(flipY);
    REGISTER_FIELD(sortingOrder);
}

}  // namespace engine
