#pragma once
// An on-screen stick. While pressed, the direction is the finger's offset from the stick's
// centre over `radius` (canvas units), at most 1 long; it reads zero while the offset is
// within `deadZone` (a fraction of the radius) and after release. `handle` (the knob) follows.
#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Joystick : public Component, public PointerHandler {
  public:
    float radius = 50;
    float deadZone = 0.1f;
    Ref<GameObject> handle;

    void setup() override;
    Vec2 direction() const { return direction_; }
    float horizontal() const { return direction_.x; }
    float vertical() const { return direction_.y; }
    bool held() const { return held_; }
    // The direction for a finger at this screen position.
    Vec2 directionAt(Vec2 screenPos) const;

    bool handlesDrag() const override { return true; }
    void pointerDown(const PointerData& p) override;
    void drag(const PointerData& p) override;
    void pointerUp(const PointerData&, bool) override;
    void onDisable() override;

  private:
    void set(Vec2 d);
    Vec2 direction_;
    bool held_ = false;
};

}  // namespace engine
