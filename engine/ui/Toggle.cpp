/*
 * Flips a switch on a click and shows or hides its check mark. Every change goes through
 * setIsOnWithoutNotify(), so the mark is right before the event fires.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// A friend of Toggle, giving registration access to the private isOn_.
struct ToggleFields {
    static constexpr bool Toggle::*isOn = &Toggle::isOn_;
};

void Toggle::setup() {
    scene().system<UiSystem>();
    showGraphic();
}

void Toggle::showGraphic() {
    if (GameObject* g = graphic.get()) g->setActive(isOn_);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(this, isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

// A release that is not a click, such as one after a scroll view took over, changes nothing.
void Toggle::pointerUp(const PointerData&, bool click) {
    if (click && interactable) setIsOn(!isOn_);
}

REGISTER_COMPONENT(Toggle) {
    REGISTER_FIELD(interactable);
    c.field("isOn", ToggleFields::isOn);
    REGISTER_FIELD(graphic);
    REGISTER_FIELD(onValueChanged);
}

}  // namespace engine
