/*
 * Keeps an index into the options and mirrors the chosen option into the caption. A click only
 * opens the list; the choice comes with a later press through pressWhileOpen, which tests it
 * against itemRect and hands the row to setValue, so picks and code share one path to
 * onValueChanged.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

struct DropdownFields {
    static constexpr int Dropdown::*value = &Dropdown::value_;
};

void Dropdown::setup() {
    scene().system<UiSystem>();
    // Registration exposes value_ directly, past setValue, so it is clamped here before the
    // caption uses it as an index.
    value_ = clampValue(value_);
    refreshShownValue();
}

int Dropdown::clampValue(int v) const {
    // std::clamp needs its upper bound not below its lower one; an empty list would give -1.
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int v) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    refreshShownValue();
    onValueChanged.invoke(this, value_);
}

void Dropdown::setValueWithoutNotify(int v) {
    value_ = clampValue(v);
    refreshShownValue();
}

void Dropdown::refreshShownValue() {
    GameObject* c = captionText.get();
    if (!c) return;
    if (auto* t = c->getComponent<Text>())
        t->text = value_ < static_cast<int>(options.size()) ? options[value_] : std::string();
}

void Dropdown::show() {
    if (interactable && !options.empty()) expanded_ = true;
}

ScreenRect Dropdown::itemRect(int i) const {
    ScreenRect own = screenRectOf(obj());
    float scale = obj().lossyScale().y;
    float h = itemHeight > 0 ? itemHeight * scale : own.size().y;
    // Rows hang downwards while y grows upwards: with own.min.y 100 and h 30, row 0 spans 70 to
    // 100 and row 1 spans 40 to 70.
    float top = own.min.y - h * static_cast<float>(i);
    return {{own.min.x, top - h}, {own.max.x, top}};
}

bool Dropdown::pressWhileOpen(Vec2 p) {
    // Closed before setValue, so an onValueChanged handler already finds the list shut.
    expanded_ = false;
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (itemRect(i).contains(p)) {
            setValue(i);
            return true;
        }
    return false;
}

void Dropdown::pointerUp(const PointerData&, bool click) {
    if (click) show();
}

REGISTER_COMPONENT(Dropdown) {
    REGISTER_FIELD(interactable);
    REGISTER_FIELD(options);
    c.field("value", DropdownFields::value);
    REGISTER_FIELD(captionText);
    REGISTER_FIELD(itemHeight);
    REGISTER_FIELD(onValueChanged);
}

}  // namespace engine
