#pragma once
// A sprite drawn on a 3D object: a quad in the object's x/y plane, facing -z, sized by the
// sprite's pixels per unit and the object's scale. Sprites of the same texture batch.
#include "engine/assets/asset.h"
#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    Asset<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    int sortingOrder = 0;  // higher draws later among sprites

    void setSprite(std::shared_ptr<Sprite> s) {
        sprite.name = s ? s->name : std::string();
        sprite.ptr = std::move(s);
    }
};

}  // namespace engine
