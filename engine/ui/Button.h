#pragma once
// A button: a release over it after a press on it calls onClick (bindings from the file, then
// listeners from code), while it is interactable.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Component, public PointerHandler {
  public:
    bool interactable = true;
    UiEvent<> onClick;

    void setup() override;
    // What a click does; code and tests press the button through it too.
    void click();
    bool pressed() const { return pressed_; }

    void pointerDown(const PointerData&) override { pressed_ = true; }
    void pointerUp(const PointerData&, bool click) override;

  private:
    bool pressed_ = false;
};

}  // namespace engine
