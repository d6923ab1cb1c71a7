#pragma once
// Calls on press and on release, for controls that act while held (brake, clutch, lean back).
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class PointerTrigger : public Component, public PointerHandler {
  public:
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    void setup() override;
    void pointerDown(const PointerData&) override { onPointerDown.invoke(this); }
    void pointerUp(const PointerData&, bool) override { onPointerUp.invoke(this); }
};

}  // namespace engine
