#pragma once
// A drop-down: a click opens the list of options under it (drawn on top of everything); a
// press on an option picks it, a press anywhere else closes the list. The value is the index
// of the picked option; setting it from code fires onValueChanged when it differs, as a pick
// does. `captionText` (a Text) shows the picked option.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Dropdown : public Component, public PointerHandler {
  public:
    bool interactable = true;
    std::vector<std::string> options;
    Ref<GameObject> captionText;
    float itemHeight = 0;  // canvas units; 0: the drop-down's own height
    UiEvent<int> onValueChanged;

    void setup() override;
    int value() const { return value_; }
    void setValue(int v);
    void setValueWithoutNotify(int v);
    void refreshShownValue();

    bool expanded() const { return expanded_; }
    void show();
    void hide() { expanded_ = false; }
    // The on-screen rectangle of option i while the list is open.
    ScreenRect itemRect(int i) const;
    // A press while the list is open; true when it picked an option.
    bool pressWhileOpen(Vec2 position);

    void pointerUp(const PointerData&, bool click) override;

  private:
    friend struct DropdownFields;
    int clampValue(int v) const;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
