#pragma once
// The wanted-level stars: once a waiting police car has started a chase they count physics
// steps and, stage by stage, light more stars, bring more police cars into the town and
// speed up the first three. After the last stage the row stays lit and the stars go.
#include <initializer_list>

#include "engine/core/component.h"
#include "engine/ui/Image.h"
#include "engine/ui/ui_types.h"

namespace game {

class tahtiparent : public engine::Component {
  public:
    int jahtaako = 0;
    float timer = 0;
    int laski = 0;
    engine::Ref<engine::Image> tahti0, tahti1, tahti2, tahti3, tahti4;
    engine::SpriteRef tahti;
    engine::Ref<engine::GameObject> policeparent;

    void fixedUpdate() override;
    void laskeenyt() { jahtaako = 1; }

  private:
    void light(int upTo);
    void switchOn(std::initializer_list<int> cars);
    void speedUp();
};

}  // namespace game
