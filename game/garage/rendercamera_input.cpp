// The garage camera: one finger (or the mouse) orbits it around the stand, two fingers zoom.
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/Camera.h"
#include "game/garage/rendercamera.h"

namespace game {

namespace {
constexpr float kTurnRate = 0.005f;  // degrees per pixel of drag, every frame the touch moves
constexpr float kDeadZone = 30;      // pixels a finger must travel before the camera turns
constexpr float kZoomRate = 0.01f;   // metres per pixel of finger spread
}  // namespace

// The zoom runs before the clamp, so a step that goes too far is pulled back in the same frame. A
// turn that goes too far is corrected by pitchLimits at the start of the next one.
void rendercamera::update() {
    pitchLimits();
    oneFinger();
    twoFingers();
    clampCamera();
}

void rendercamera::pitchLimits() {
    engine::GameObject& pivot = *camerapivot;
    engine::Vec3 e = pivot.localEulerAngles();
    // Angles are read as 0 to 360, so a slight upward tilt shows as a value just under 360. A
    // pitch of 31 is set back to 19, and one of 340 passes this test and becomes 351 below.
    if (e.x > 30 && e.x < 300) pivot.setLocalEulerAngles({19, e.y, 0});
    e = pivot.localEulerAngles();
    if (e.x < 350 && e.x > 320) pivot.setLocalEulerAngles({351, e.y, 0});
}

void rendercamera::oneFinger() {
    engine::Input& input = engine().system<engine::Input>();
    if (toimii != 1 || input.touchCount() != 1) return;
    const engine::Touch& t = input.touches()[0];
    const engine::Vec3 at{t.position.x, t.position.y, 0};
    if (t.phase == engine::TouchPhase::Began) {
        // fp stays where the finger landed, so the drag is measured from there and not from the
        // last frame. A finger 200 pixels away turns the camera 1 degree in each frame it moves.
        fp = lp = at;
        return;
    }
    if (t.phase != engine::TouchPhase::Moved) return;
    lp = at;
    dragDistance = lp.x - fp.x;
    dragDistance2 = lp.y - fp.y;
    const int screenHeight = engine().system<engine::Screen>().height();
    // Drags in the first fifth of the screen height are ignored: at a height of 1080, y must be
    // above 216.
    if (working != 1 || !(lp.y > static_cast<float>(screenHeight / 5))) return;
    if (!(std::fabs(dragDistance) > kDeadZone || std::fabs(dragDistance2) > kDeadZone)) return;
    engine::GameObject& pivot = *camerapivot;
    const engine::Vec3 e = pivot.localEulerAngles();
    // Only the longer direction turns the camera, so one drag never mixes both; equal lengths
    // count as vertical.
    if (std::fabs(dragDistance) > std::fabs(dragDistance2))
        pivot.setLocalEulerAngles({e.x, e.y + kTurnRate * dragDistance, 0});
    else
        pivot.setLocalEulerAngles({e.x + kTurnRate * dragDistance2, e.y, 0});
}

void rendercamera::twoFingers() {
    engine::Input& input = engine().system<engine::Input>();
    if (input.touchCount() != 2) return;
    const engine::Touch& a = input.touches()[0];
    const engine::Touch& b = input.touches()[1];
    // Subtracting each finger's last movement gives the spread one frame ago. A spread growing
    // from 200 to 250 pixels makes change -50 and moves the camera 0.5 metres forward.
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
    const float now = (a.position - b.position).length();
    const float change = before - now;
    engine::GameObject& cam = camera->obj();
    cam.setPosition(cam.position() + cam.forward() * (-change * kZoomRate));
}

void rendercamera::clampCamera() {
    engine::GameObject& cam = camera->obj();
    engine::Vec3 p = cam.localPosition();
    // Limits are in the parent's space, so they hold however the pivot is turned; x is left free.
    const engine::Vec3 held{p.x, std::clamp(p.y, 0.0f, 2.0f), std::clamp(p.z, -6.0f, 6.0f)};
    if (!(held == p)) cam.setLocalPosition(held);
}

}  // namespace game
