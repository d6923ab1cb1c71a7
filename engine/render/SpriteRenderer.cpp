#include "engine/render/SpriteRenderer.h"

#include "engine/assets/fields.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer) {
    c.field("sprite", &SpriteRenderer::sprite);
    c.field("color", &SpriteRenderer::color);
    c.field("flipX", &SpriteRenderer::flipX);
    c.field("flipY", &SpriteRenderer::flipY);
    c.field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine
