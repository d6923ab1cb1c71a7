#pragma once
// The rectangle of a UI object in its own local units (canvas units under an unscaled parent):
// `size` around the object's position, the pivot marking where the position sits inside it.
// With `stretch` the rectangle takes its parent's size, the whole screen under a canvas
// (full-screen backgrounds, overlays, menus).
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_types.h"

namespace engine {

class RectTransform : public Component {
  public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    bool stretch = false;
    // The point of the screen the widget keeps its distance to as the screen's shape changes,
    // from (0, 0) bottom-left to (1, 1) top-right; (0.5, 0.5), the centre, never moves it.
    Vec2 anchor{0.5f, 0.5f};
    // Where the widget goes on an upright screen (a canvas with a portrait width, held upright),
    // in canvas units from the place its anchor gives it: the upright layout's own arrangement.
    Vec2 portraitOffset{0, 0};
    // How far the canvas has moved it for the current screen (a copy of the widget keeps it,
    // so a copy that keeps the original's place is not moved twice).
    Vec2 anchorShift{0, 0};

    void setup() override;  // counts the widget in, so its canvas places it

    Vec2 resolvedSize() const;
    // Local-space corners of the rectangle (z 0).
    Vec2 localMin() const;
    Vec2 localMax() const { return localMin() + resolvedSize(); }
    // The rectangle on the screen: the bounds of the four corners placed by the transform.
    ScreenRect screenRect() const;
};

// The screen rectangle of any UI object: its RectTransform's, or an empty one at its position.
ScreenRect screenRectOf(const GameObject& o);

}  // namespace engine
