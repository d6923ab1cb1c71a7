/*
 * Keeps a value within its range and shows it through the knob and the fill image. Touches go
 * through follow() to setValue(), the same path as code, so both clamp, skip unchanged values and
 * notify alike.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Slider names this struct a friend, so registration can reach the private value_.
struct SliderFields {
    static constexpr float Slider::*value = &Slider::value_;
};

void Slider::setup() {
    scene().system<UiSystem>();
    // A loaded value may lie outside the range; it is fitted here without firing the event.
    value_ = clampValue(value_);
    placeHandle();
}

float Slider::clampValue(float v) const {
    // The limits may be given in either order, because std::clamp needs the lower one first. A
    // range from 10 down to 0 works: value 2 normalises to 0.8.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return (value_ - minValue) / (maxValue - minValue);
}

void Slider::setValue(float v) {
    v = clampValue(v);
    if (v == value_) return;
    // The value and the knob are up to date before listeners run, so a callback reads the new
    // state.
    value_ = v;
    placeHandle();
    onValueChanged.invoke(this, value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    placeHandle();
}

void Slider::follow(const PointerData& p) {
    if (!interactable) return;
    ScreenRect r = screenRectOf(obj());
    float len = vertical ? r.size().y : r.size().x;
    if (len <= 0) return;
    // On a slider 200 pixels wide starting at x = 100, a finger at 150 gives 0.25, or 2.5 in a
    // range of 0..10.
    float t = vertical ? (p.position.y - r.min.y) / len : (p.position.x - r.min.x) / len;
    t = std::clamp(t, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::placeHandle() {
    if (GameObject* f = fill.get())
        if (auto* img = f->getComponent<Image>())
            img->fillAmount = std::clamp(normalizedValue(), 0.0f, 1.0f);
    GameObject* h = handle.get();
    auto* rt = getComponent<RectTransform>();
    if (!h || !rt) return;
    // The knob lives in the slider's local space: it slides from one end to the other.
    Vec2 a = rt->localMin(), b = rt->localMax();
    float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    Vec3 p = h->localPosition();
    if (vertical)
        p.y = a.y + (b.y - a.y) * t;
    else
        p.x = a.x + (b.x - a.x) * t;
    // The position is in the slider's own units, so only a direct child is moved.
    if (h->parent() == gameObject()) h->setLocalPosition(p);
}

REGISTER_COMPONENT(Slider) {
    REGISTER_FIELD(interactable);
    REGISTER_FIELD(minValue);
    REGISTER_FIELD(maxValue);
    REGISTER_FIELD(wholeNumbers);
    REGISTER_FIELD(vertical);
    c.field("value", SliderFields::value);
    REGISTER_FIELD(handle);
    REGISTER_FIELD(fill);
    REGISTER_FIELD(onValueChanged);
}

}  // namespace engine
