/*
 * Turns a finished click into onClick: pointerUp drops the pressed state first, then click()
 * checks interactable and active state, so a press from code obeys both too.
 */
#include "engine/ui/Button.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Button::setup() {
    scene().system<UiSystem>();
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.invoke(this);
}

void Button::pointerUp(const PointerData&, bool isClick) {
    pressed_ = false;
    if (isClick) click();
}

REGISTER_COMPONENT(Button) {
    REGISTER_FIELD(interactable);
    REGISTER_FIELD(onClick);
    c.method("click", &Button::click);
}

}  // namespace engine
