/*
 * Applies the stored steering, throttle and inversion choices to the camera script and the touch
 * controls, and flips them on a press. start sets things up from prefs; each of the three press
 * methods changes one choice, passes it on to the camera and the labels, and stores it last. The
 * steering and throttle buttons hold their own copies of the fields, so prefs is what they share.
 */
#include "game/riding/steeringss.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Text.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/common/names.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeCamera.h"

namespace game {

namespace {

// Accepts null, so callers can pass the result of a lookup unchecked.
void setTextOn(engine::GameObject* o, const char* text) {
    if (!o) return;
    if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

}  // namespace

BikeCamera* steeringss::camera() const {
    auto cam = find(names::mainCamera);
    return cam ? cam->getComponent<BikeCamera>() : nullptr;
}

// An index past the last child is ignored, so a scene with fewer controls still works.
void steeringss::showControl(int index, bool on) const {
    if (auto control = find(names::control); control && index < control->childCount())
        control->child(index)->setActive(on);
}

// The brake moves only when both it and the named place are found.
void steeringss::moveBrakeTo(std::string_view place) const {
    auto brake = find(names::brake);
    auto at = find(place);
    if (brake && at) brake->setPosition(at->position());
}

void steeringss::setOwnText(const char* text) {
    if (obj().childCount() > 0) setTextOn(obj().child(0), text);
}

void steeringss::click() const {
    if (auto s = find(names::sound1))
        if (auto* player = s->getComponent<sound1>()) player->soitabuttonpush();
}

void steeringss::start() {
    invertedpois = prefs().getInt(keys::invertedpois);
    // Only the off state is written; at 0 the label keeps the text it has.
    if (invertedpois == 1) setTextOn(find(names::invertedtext).get(), "Inverted:\nOff");
    steeringis = prefs().getInt(keys::steering);
    nappikaasu = prefs().getInt(keys::nappikaasu);
    const bool ride = scene().buildIndex() != scenes::garage;
    BikeCamera* cam = camera();
    if (steeringis == 1) {
        if (ride) {
            if (cam) cam->gyrosteering();
            if (onkosteeringnappula == 1) setOwnText("Steering:\nTilting");
            // With tilt steering and button throttle neither stick is needed, so the throttle
            // stick goes here and the steering stick just below.
            if (nappikaasu == 1) showControl(0, false);
        }
        showControl(3, false);
    }
    if (nappikaasu == 1) {
        if (ride) {
            if (cam) cam->nappikaasu();
            // Both buttons run start, but only the throttle button may write this label and swap
            // these controls.
            if (onkosteeringnappula == 0) {
                setOwnText("Throttle:\nButtons");
                showControl(1, true);
                showControl(2, true);
                showControl(0, false);
                if (obj().childCount() > 1) obj().child(1)->setActive(false);
            }
        }
        // Also done in the garage, unlike the label and the throttle controls.
        moveBrakeTo(names::jarrupaikka1);
    }
}

// Flips steering between tilt and stick: the camera changes mode, child 3 follows the choice, and
// the new value is stored.
void steeringss::vaihaa() {
    click();
    BikeCamera* cam = camera();
    if (steeringis == 1) {
        showControl(3, true);
        steeringis = 0;
        if (cam) cam->joysticksteering();
        setOwnText("Steering:\nJoystick");
        showControl(0, true);
    } else {
        steeringis = 1;
        if (cam) cam->gyrosteering();
        showControl(3, false);
        setOwnText("Steering:\nTilting");
        // Read from prefs because the throttle button may have changed the choice since this
        // component's start, leaving its own nappikaasu behind.
        if (prefs().getInt(keys::nappikaasu) != 1) showControl(0, true);
    }
    prefs().setInt(keys::steering, steeringis);
}

// Flips throttle between stick and buttons. Child 0 and children 1 and 2 of the controls swap
// visibility, the brake moves to the place for that mode, and this button's own child 1 shows only
// with the stick.
void steeringss::vaihtaakaasun() {
    click();
    BikeCamera* cam = camera();
    if (nappikaasu == 1) {
        moveBrakeTo(names::jarrupaikka0);
        nappikaasu = 0;
        if (cam) cam->joystickkaasu();
        showControl(0, true);
        setOwnText("Throttle:\nJoystick");
        showControl(1, false);
        showControl(2, false);
        if (obj().childCount() > 1) obj().child(1)->setActive(true);
    } else {
        nappikaasu = 1;
        if (cam) cam->nappikaasu();
        showControl(0, false);
        moveBrakeTo(names::jarrupaikka1);
        setOwnText("Throttle:\nButtons");
        showControl(1, true);
        showControl(2, true);
        if (obj().childCount() > 1) obj().child(1)->setActive(false);
    }
    prefs().setInt(keys::nappikaasu, nappikaasu);
}

void steeringss::laitainverted() {
    invertedpois = invertedpois == 1 ? 0 : 1;
    // The camera flips its own flag instead of taking this one, so the two agree only as long as
    // they started equal.
    if (BikeCamera* cam = camera()) cam->onkoinvertedpois = cam->onkoinvertedpois == 1 ? 0 : 1;
    setTextOn(find(names::invertedtext).get(),
              invertedpois == 1 ? "Inverted:\nOff" : "Inverted:\nOn");
    prefs().setInt(keys::invertedpois, invertedpois);
}

REGISTER_COMPONENT(steeringss) {
    c.field("steeringis", &steeringss::steeringis);
    c.field("nappikaasu", &steeringss::nappikaasu);
    c.field("onkosteeringnappula", &steeringss::onkosteeringnappula);
    c.field("invertedpois", &steeringss::invertedpois);
    c.method("vaihaa", &steeringss::vaihaa);
    c.method("vaihtaakaasun", &steeringss::vaihtaakaasun);
    c.method("laitainverted", &steeringss::laitainverted);
}

}  // namespace game
