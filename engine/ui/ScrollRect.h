#pragma once
// A scroll view: its own rectangle is the window, `content` (a child with a RectTransform)
// slides under it when dragged, and whatever of the content lies outside the window is clipped.
// The normalised position runs 0..1 on each axis: (0, 0) shows the bottom-left of the content,
// y = 1 its top.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect : public Component, public PointerHandler {
  public:
    Ref<GameObject> content;
    bool horizontal = false;
    bool vertical = true;
    UiEvent<> onValueChanged;

    void setup() override;
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 n);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);

    bool handlesPress() const override { return false; }
    bool handlesDrag() const override { return true; }
    void drag(const PointerData& p) override;

  private:
    // How far the content can travel on each axis, in the content's parent's units.
    Vec2 travel() const;
    void clamp();
};

}  // namespace engine
