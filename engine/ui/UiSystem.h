#pragma once
// The scene's UI: scene.system<UiSystem>(). At the start of every frame (beginFrame, right
// after the input system has read the devices and before any physics or frame step) it refits
// the canvases to the screen and routes this frame's touches into hit tests and widget events,
// so clicks run before the frame's steps see the frame. drawList() gives the renderer the
// widgets in draw order with their screen rectangles.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/vec.h"
#include "engine/ui/ui_types.h"

namespace engine {

class Scene;
class GameObject;
class Graphic;
class InputField;
class Dropdown;

struct DrawItem {
    enum class Kind { Image, Text, DropdownItem } kind = Kind::Image;
    Ref<GameObject> object;
    ScreenRect rect;  // pixels from the lower-left corner
    Color color;
    bool clipped = false;  // inside a scroll view: draw only within clip
    ScreenRect clip;
    // Image
    std::string sprite;  // empty: a plain fill
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    // Text (and the options of an open drop-down)
    std::string text;
    float fontSize = 0;  // pixels
    std::string font;    // empty: the default face
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    bool ellipsis = false;  // lines wider than the rectangle are cut short with "…"
    float lineSpacing = 1;
    float outline = 0;  // pixels
    Color outlineColor;
    Vec2 shadow;  // pixels, x right, y down
    Color shadowColor;
    Color plate{0, 0, 0, 0};
    Vec2 padding;  // pixels
    // Image
    float border = 0;  // pixels
    Color borderColor;
};

class UiSystem : public SceneSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::UI;
    explicit UiSystem(Scene& scene);
    void beginFrame() override;

    // Widgets in draw order (canvases by sort order, each depth first), rebuilt at most once a
    // frame; objects entirely off the screen (parked panels) are left out.
    const std::vector<DrawItem>& drawList();
    // The topmost object at a screen position that catches the pointer, or nullptr.
    GameObject* raycast(Vec2 screenPos);

    InputField* focused() const;
    void setFocus(InputField* f);
    void clearFocus(InputField* f);

    // Pixels a finger may travel before a press inside a scroll view becomes a scroll.
    float dragThreshold = 10;

    // Widgets made since the scene began (each RectTransform counts itself at its set-up):
    // a canvas places the ones made after its last fit (popups, notes, list rows) at once.
    void widgetMade() { ++widgetsMade_; }
    int64_t widgetsMade() const { return widgetsMade_; }

  private:
    struct Node {
        GameObject* object;
        ScreenRect rect;
        bool clipped;
        ScreenRect clip;
        Graphic* graphic;
        bool catches;
    };
    struct Press {
        Ref<GameObject> press, drag;
        Vec2 start;
        bool dragging = false;
    };
    // A canvas's turn in the drawing: its object, its order, and the clip it is drawn in.
    struct Layer {
        GameObject* object;
        int order;
        bool clipped;
        ScreenRect clip;
    };
    void fitCanvases();
    void collect(std::vector<Node>& out);
    // Adds the nodes of o's tree; a canvas inside it goes to `later` for a turn of its own.
    void walk(GameObject* o, bool clipped, ScreenRect clip, std::vector<Node>& out,
              std::vector<Layer>& later);
    void route();
    Dropdown* openDropdown() const;

    Scene& scene_;
    std::vector<DrawItem> draw_;
    int64_t drawFrame_ = -1;
    std::map<int, Press> presses_;
    Ref<InputField> focus_;
    int64_t widgetsMade_ = 0;
};

}  // namespace engine
