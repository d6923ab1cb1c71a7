#pragma once
// What a widget implements to hear the pointer. The UI system sends a press to the nearest
// object at or above the hit that handles presses, and drags to the nearest that handles
// drags; every handler component on that object hears it.
#include "engine/math/vec.h"

namespace engine {

struct PointerData {
    int pointerId = 0;
    Vec2 position;       // pixels from the lower-left corner
    Vec2 delta;          // movement this frame
    Vec2 pressPosition;  // where the press began
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool handlesPress() const { return true; }
    virtual bool handlesDrag() const { return false; }
    virtual void pointerDown(const PointerData&) {}
    // The press ended: released (click true when released over the same object) or taken
    // over by a drag of an enclosing scroll view (click false).
    virtual void pointerUp(const PointerData&, bool /*click*/) {}
    virtual void drag(const PointerData&) {}
    virtual void endDrag(const PointerData&) {}
};

}  // namespace engine
