#include "game/riding/BikeCamera.h"

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/maps.h"
#include "game/common/names.h"
#include "game/riding/BikeControl.h"

namespace game {

void BikeCamera::newtarget() {
    engine::GameObject& moped = *find(names::mopo);
    target = &moped;
    bikeScript = moped.getComponent<BikeControl>();
    myRigidbody = moped.getComponent<engine::Rigidbody>();
    cameraSwitchView.assign(4, nullptr);
    obj().sendMessage("findparts");
}

engine::Sequence BikeCamera::findparts() {
    if (scenes::isNetworkRide(scene().buildIndex())) co_return;
    co_await engine::waitSeconds(1.5f);

    if (auto rider = find(names::player))
        BikerMan = rider.get();
    else
        obj().sendMessage("findparts");  // the rider is not there yet: look again later

    BikeControl& moped =
        need(find(names::mopo)->getComponent<BikeControl>(), "moped has no BikeControl");
    cameraSwitchView.resize(4);
    for (size_t i = 0; i < 4 && i < moped.views.size(); ++i) cameraSwitchView[i] = moped.views[i];
    cameratarget = moped.cameratarget;
    kyytilaisenpaikka = moped.kyytilaisenpaikka;
    kyytilaisenpaikka->setLocalEulerAngles({0, 180, 0});

    ready = 1;
    Switch = prefs().getInt(keys::cameraSwitch);
    if (Switch == 2) {
        // The body renderer of the helmet view comes with the rider's renderers.
        obj().setParent(moped.fpspaikka.get(), false);
        obj().setLocalPosition({0, 0, 0});
        obj().setLocalEulerAngles({0, 0, 0});
    } else if (Switch == 0) {
        height = 2;
        distance = 4;
        Angle = 0.22f;
    }
    cameraSwitchView[0]->setLocalPosition({-3, 0, -2});
    // Dressing the rider (teeonlinee) comes with the clothes and the rider's renderers.
}

REGISTER_COMPONENT(BikeCamera) {
    using C = BikeCamera;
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
    c.field("joystick", &C::joystick);
    c.field("joystikkii", &C::joystikkii);
    c.field("sensitivy", &C::sensitivy);
    c.field("roundcoins", &C::roundcoins);
    c.field("maxkekespeed", &C::maxkekespeed);
    c.field("maxkekevaihe", &C::maxkekevaihe);
    c.method("newtarget", &C::newtarget);
    c.method("findparts", &C::findparts);
}

}  // namespace game
