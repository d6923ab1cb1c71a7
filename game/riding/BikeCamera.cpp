/*
 * Sets up the ride camera and ties it to a moped, so that the frame steps have a target, view
 * points and a `ready` of 1 to work with. start reads the saved settings and posts the first
 * findparts message. Outside network rides newtarget stores the moped and its components, and
 * findparts fetches the view points and anchors 1.5 seconds later. In a network ride findparts
 * leaves at once and newtargetONLINE does both jobs in one call, on a target set beforehand. The
 * registration at the end publishes fields and methods by name.
 */
#include "game/riding/BikeCamera.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/Camera.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/riding/BikeControl.h"

namespace game {

void BikeCamera::start() {
    myaudio = getComponent<engine::AudioSource>();
    onkoinvertedpois = prefs().getInt(keys::invertedpois);
    if (auto* cam = getComponent<engine::Camera>()) {
        cam->layerCullSpherical = true;
        cam->nearClipPlane = 0.1f;
        cam->fieldOfView = 80;
    }
    mopo = prefs().getInt(keys::mopo);
    joystikkii = prefs().getInt(keys::joystikkii);
    // The routine waits before it reads anything, so the settings below are in place by then. It
    // fetches views and anchors but not `target` or `bikeScript`; those come from newtarget, and
    // update routes no input without `bikeScript`.
    obj().sendMessage(messages::findparts);
    Switch = prefs().getInt(keys::cameraSwitch);
    checkohjain();
    // The value 3 switches on the first child of both the map camera's parent and the canvas;
    // either one is skipped when it is absent or has no children.
    if (prefs().getInt(keys::shadow2) == 3) {
        if (auto map = find(names::mapkameraparent); map && map->childCount() > 0)
            map->child(0)->setActive(true);
        if (auto canvas = find(names::canvas); canvas && canvas->childCount() > 0)
            canvas->child(0)->setActive(true);
    }
}

// The moped must already be in the scene, because the result of find is dereferenced at once.
void BikeCamera::newtarget() {
    engine::GameObject& moped = *find(names::mopo);
    target = &moped;
    bikeScript = moped.getComponent<BikeControl>();
    myRigidbody = moped.getComponent<engine::Rigidbody>();
    // Empties the slots so that no view point of the previous moped stays in use while findparts
    // waits.
    cameraSwitchView.assign(4, nullptr);
    obj().sendMessage(messages::findparts);
}

engine::Sequence BikeCamera::findparts() {
    // A network ride already has its target; going on here would look the moped up by name
    // instead.
    if (scenes::isNetworkRide(scene().buildIndex())) co_return;
    co_await engine::waitSeconds(1.5f);

    // A missing rider does not stop this pass: the moped's views are still bound and `ready` is
    // still set, while the new message starts another pass with its own wait. This repeats until
    // the rider is found.
    if (auto rider = find(names::player))
        BikerMan = rider.get();
    else
        obj().sendMessage(messages::findparts);  // the rider is not there yet: look again later

    BikeControl& moped =
        need(find(names::mopo)->getComponent<BikeControl>(), "moped has no BikeControl");
    // resize keeps slots that are already filled, and the loop copies at most four. With three
    // views on the moped, slot 3 keeps what it had. Slot 0 must hold a view by the end of the
    // loop, since it is moved further down.
    cameraSwitchView.resize(4);
    for (size_t i = 0; i < 4 && i < moped.views.size(); ++i) cameraSwitchView[i] = moped.views[i];
    cameratarget = moped.cameratarget;
    kyytilaisenpaikka = moped.kyytilaisenpaikka;
    kyytilaisenpaikka->setLocalEulerAngles({0, 180, 0});

    ready = 1;
    Switch = prefs().getInt(keys::cameraSwitch);
    // Switch 2 is the helmet view and 0 sets up the distance view; with other values height,
    // distance and Angle stay as they were.
    if (Switch == 2) {
        enableBody(prefs().getInt(keys::shadow2) != 0);
        toHelmetAnchor();
    } else if (Switch == 0) {
        height = 2;
        distance = 4;
        Angle = 0.22f;
    }
    cameraSwitchView[0]->setLocalPosition({-3, 0, -2});
    teeonlinee();
}

// `target` must be set before the call. Nothing waits here, so the camera counts as riding from
// the next update on.
void BikeCamera::newtargetONLINE() {
    BikeControl& moped = need(target->getComponent<BikeControl>(), "moped has no BikeControl");
    bikeScript = &moped;
    myRigidbody = target->getComponent<engine::Rigidbody>();
    cameraSwitchView.assign(4, nullptr);
    // assign has just cleared the slots, so with two views on the moped slots 2 and 3 stay null.
    for (size_t i = 0; i < 4 && i < moped.views.size(); ++i) cameraSwitchView[i] = moped.views[i];
    Switch = prefs().getInt(keys::cameraSwitch);
    if (Switch == 2) {
        hideHelmets();
        enableBody(prefs().getInt(keys::shadow2) != 0);
        toHelmetAnchor();
    } else if (Switch == 0) {
        height = 2;
        distance = 4;
        Angle = 5;
    }
    BikerMan = moped.bikeSetting.bikerMan;
    cameratarget = moped.cameratarget;
    kyytilaisenpaikka = moped.kyytilaisenpaikka;
    // Here the anchor may be null, and then the half turn is simply skipped.
    if (kyytilaisenpaikka) kyytilaisenpaikka->setLocalEulerAngles({0, 180, 0});
    ready = 1;
}

// Methods listed here can be reached by name, as start does with findparts, so renaming one means
// keeping its string and its senders in step. `bikeScript` and `myRigidbody` are not listed: the
// binding methods look them up on the moped.
REGISTER_COMPONENT(BikeCamera) {
    using C = BikeCamera;
    c.field("squel1", &C::squel1);
    c.field("squel2", &C::squel2);
    c.field("myaudio", &C::myaudio);
    c.field("nappiskaasu", &C::nappiskaasu);
    c.field("gyropower", &C::gyropower);
    c.field("gyropowerb", &C::gyropowerb);
    c.field("gyropowerc", &C::gyropowerc);
    c.field("onkoinvertedpois", &C::onkoinvertedpois);
    c.field("target", &C::target);
    c.field("cameratarget", &C::cameratarget);
    c.field("kyytilaisenpaikka", &C::kyytilaisenpaikka);
    c.field("BikerMan", &C::BikerMan);
    c.field("cameraSwitchView", &C::cameraSwitchView);
    c.field("smooth", &C::smooth);
    c.field("distance", &C::distance);
    c.field("height", &C::height);
    c.field("Angle", &C::Angle);
    c.field("Switch", &C::Switch);
    c.field("mirror", &C::mirror);
    c.field("ready", &C::ready);
    c.field("myhelmet", &C::myhelmet);
    c.field("skinmesh", &C::skinmesh);
    c.field("lineOfSightMask", &C::lineOfSightMask);
    c.field("yVelocity", &C::yVelocity);
    c.field("xVelocity", &C::xVelocity);
    c.field("direction", &C::direction);
    c.field("BikeUI", &C::BikeUI);
    c.field("variableJoystick", &C::variableJoystick);
    c.field("variableJoystick2", &C::variableJoystick2);
    c.field("gearst", &C::gearst);
    c.field("restTime", &C::restTime);
    c.field("painaatakajarruanyt", &C::painaatakajarruanyt);
    c.field("ottaa", &C::ottaa);
    c.field("soittaa", &C::soittaa);
    c.field("mopo", &C::mopo);
    c.field("nojaanyt", &C::nojaanyt);
    c.field("ottilahot", &C::ottilahot);
    c.field("gyrokaannos", &C::gyrokaannos);
    c.field("onkokytkinpohjas", &C::onkokytkinpohjas);
    c.field("joystick", &C::joystick);
    c.field("joystikkii", &C::joystikkii);
    c.field("sensitivy", &C::sensitivy);
    c.field("roundcoins", &C::roundcoins);
    c.field("maxkekespeed", &C::maxkekespeed);
    c.field("maxkekevaihe", &C::maxkekevaihe);

    c.method("newtarget", &C::newtarget);
    c.method("findparts", &C::findparts);
    c.method("newtargetONLINE", &C::newtargetONLINE);
    c.method("teeonlinee", &C::teeonlinee);
    c.method("BikeAccelForward", &C::BikeAccelForward);
    c.method("BikeAccelForward22", &C::BikeAccelForward22);
    c.method("BikeAccelBack", &C::BikeAccelBack);
    c.method("takajarruu", &C::takajarruu);
    c.method("takajarrupois", &C::takajarrupois);
    c.method("BikeHandBrake", &C::BikeHandBrake);
    c.method("BikeShift", &C::BikeShift);
    c.method("BikeShift2", &C::BikeShift2);
    c.method("shiftiiup", &C::shiftiiup);
    c.method("shiftiidown", &C::shiftiidown);
    c.method("clutchii", &C::clutchii);
    c.method("clutchii2", &C::clutchii2);
    c.method("nojaataakse", &C::nojaataakse);
    c.method("nojaataakse2", &C::nojaataakse2);
    c.method("nitro", &C::nitro);
    c.method("RestBike", &C::RestBike);
    c.method("BikeStuntnew", &C::BikeStuntnew);
    c.method("openchat", &C::openchat);
    c.method("closeechat", &C::closeechat);
    c.method("nappikaasu", &C::nappikaasu);
    c.method("joystickkaasu", &C::joystickkaasu);
    c.method("gyrosteering", &C::gyrosteering);
    c.method("joysticksteering", &C::joysticksteering);
    c.method("vaihtaanapit", &C::vaihtaanapit);
    c.method("checkohjain", &C::checkohjain);
    c.method("takaisin", &C::takaisin);
    c.method("CameraSwitch", &C::CameraSwitch);
    c.method("mirrorii", &C::mirrorii);
    c.method("kyparaa", &C::kyparaa);
    c.method("enabloi", &C::enabloi);
    c.method("aktivoispectaatoor", &C::aktivoispectaatoor);
    c.method("suljespectaatoor", &C::suljespectaatoor);
}

}  // namespace game
