#pragma once
// An on/off switch: a click flips it. `graphic` (the check mark) is shown while it is on.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Component, public PointerHandler {
  public:
    bool interactable = true;
    Ref<GameObject> graphic;
    UiEvent<bool> onValueChanged;

    void setup() override;
    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the value differs, as a click does.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void pointerUp(const PointerData&, bool click) override;

  private:
    friend struct ToggleFields;
    void showGraphic();
    bool isOn_ = false;
};

}  // namespace engine
