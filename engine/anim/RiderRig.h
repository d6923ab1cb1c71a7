#pragma once
// The rider's skeleton: bone objects in a humanoid hierarchy under one root, with the names the
// hand and foot chains, the ragdoll and the crash code look for (the pelvis is " Pelvis").
// Proportions of an adult of about 1.8 m standing, arms out to the sides; the ride's clips seat
// it on the moped. Shapes (capsules, boxes) are added by the model that uses the rig.
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;

namespace riderrig {
std::vector<std::string> leftArm();
std::vector<std::string> rightArm();
std::vector<std::string> leftLeg();
std::vector<std::string> rightLeg();
// Every bone path, parents before children.
std::vector<std::string> bones();
// Builds the bones under a new object `name`; returns it.
GameObject* build(Scene& scene, const std::string& name = "Player", GameObject* parent = nullptr);
}  // namespace riderrig

}  // namespace engine
