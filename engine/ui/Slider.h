#pragma once
// A horizontal (or vertical) slider over its rectangle. A press or drag puts the value where
// the finger is; setting the value from code fires onValueChanged in the same way when the
// value differs, and setValueWithoutNotify does not. `handle` (the knob) follows the value, and
// so does the fill amount of the `fill` image (a bar that grows with the value).
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Component, public PointerHandler {
  public:
    bool interactable = true;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;
    Ref<GameObject> handle;
    Ref<GameObject> fill;  // an image whose fill amount shows the value (bars)
    UiEvent<float> onValueChanged;

    void setup() override;
    float value() const { return value_; }
    float normalizedValue() const;
    void setValue(float v);
    void setValueWithoutNotify(float v);

    bool handlesDrag() const override { return true; }
    void pointerDown(const PointerData& p) override { follow(p); }
    void drag(const PointerData& p) override { follow(p); }

  private:
    friend struct SliderFields;
    float clampValue(float v) const;
    void follow(const PointerData& p);
    void placeHandle();
    float value_ = 0;
};

}  // namespace engine
