#pragma once
// Stacks the active children of its object from the top down, `spacing` apart, centred on x,
// and makes its own rectangle tall enough to hold them (a scroll view's content, say).
// Inactive children take no room.
#include "engine/core/component.h"

namespace engine {

class VerticalLayout : public Component {
  public:
    float spacing = 50;  // from one child's centre to the next
    float padding = 10;  // above the first and below the last

    void lateUpdate() override;
    // Arranges at once (a test, or right after rows are added).
    void arrange();
};

}  // namespace engine
