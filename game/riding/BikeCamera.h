#pragma once
// The ride camera on "Main Camera": follows the moped `target` and routes the player's input to
// it. This file holds the binding to a new moped; `ready` is the camera state (0 idle, 1 riding,
// 2 crash view, 3 crash menu or spectator).
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/rigidbody.h"

namespace game {

class BikeControl;

class BikeCamera : public engine::Component {
  public:
    engine::Ref<engine::GameObject> target;
    engine::Ref<BikeControl> bikeScript;
    engine::Ref<engine::Rigidbody> myRigidbody;
    engine::Ref<engine::GameObject> cameratarget;
    engine::Ref<engine::GameObject> kyytilaisenpaikka;
    engine::Ref<engine::GameObject> BikerMan;
    std::vector<engine::Ref<engine::GameObject>> cameraSwitchView;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    int Switch = 0;
    int mirror = 0;
    int ready = 0;
    engine::Ref<engine::GameObject> myhelmet;
    engine::Ref<engine::GameObject> skinmesh;
    // Written by other parts of the game (gamepad settings, sensitivity, the ride's coins).
    int joystick = 0;
    int joystikkii = 0;
    float sensitivy = 1;
    float roundcoins = 0;
    int maxkekespeed = 60;
    int maxkekevaihe = 1;

    // Binds to the ride's moped "mopo" and starts the binding routine.
    void newtarget();
    // Binds the view points and anchors of the moped 1.5 s later and sets the camera riding.
    engine::Sequence findparts();
};

}  // namespace game
