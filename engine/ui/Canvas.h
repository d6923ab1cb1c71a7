#pragma once
// A screen-overlay canvas. It places its own object at the screen's centre, unrotated and
// scaled by the screen's size against the reference resolution, so a child's local position
// is in canvas units from the centre and its world position is its pixel position from the
// lower-left corner. It refits whenever the screen changes size.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

class Screen;
class UiSystem;

class Canvas : public Component {
  public:
    Vec2 referenceResolution{1280, 720};
    // 0 scales with the width, 1 with the height, between them a blend (in log space).
    float matchWidthOrHeight = 0.5f;
    // Instead of the blend: the scale at which the whole reference rectangle fits the screen,
    // so nothing laid out in it is ever cut off; the screen's spare room goes to the sides or
    // to the top and bottom, where anchored widgets (RectTransform::anchor) move into it.
    bool expand = false;
    // The upright layout: on a screen at least `portraitFrom` times as tall as it is wide, a
    // canvas with a portrait width is that many units across (its texts as large as on a wide
    // screen of that width), anchored widgets keep their edges and each widget takes its
    // RectTransform::portraitOffset. 0: upright screens fit the reference like any other.
    float portraitWidth = 0;
    float portraitFrom = 1.5f;
    // Higher canvases draw on top and are hit first. A canvas inside another (an open menu or
    // window over the HUD) takes its turn by its own order among the scene's canvases, after
    // the canvas it is in at the same order, while the canvas it is in lays out its widgets;
    // it covers what is under it and takes the touches there.
    int sortOrder = 0;

    void setup() override;
    // Places the canvas for the current screen, and widgets made since the last fit for it;
    // the UI system calls it each frame.
    void fit();
    float scaleFactor() const;
    bool upright() const { return upright_; }
    Vec2 size() const;  // the screen in canvas units

  private:
    const Canvas* outer() const;  // the root canvas this one is inside, or nullptr
    void placeAnchored(GameObject& o, Vec2 spare, Vec3 parentScale);

    UiSystem* ui_ = nullptr;
    int fittedGeneration_ = -1;
    int64_t fittedWidgets_ = -1;
    bool fittedExpand_ = false;
    Vec2 fittedReference_;
    float fittedMatch_ = -1;
    float fittedPortrait_ = -1, fittedPortraitFrom_ = -1;
    float scale_ = 1;
    bool upright_ = false;
};

}  // namespace engine
