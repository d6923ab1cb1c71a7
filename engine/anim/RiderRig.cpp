/*
 * Keeps the skeleton as one table of slash-separated paths and offsets, from which build() creates
 * the objects and bones() hands out the paths. The limb functions spell their three paths out
 * separately, so renaming a bone means changing the table and its limb function together.
 */
#include "engine/anim/RiderRig.h"

#include "engine/core/scene.h"

namespace engine::riderrig {

namespace {
struct Bone {
    const char* path;
    Vec3 offset;  // from the parent bone
};
// Parents must stand before their children, as build() looks each parent up among the bones
// already made. Offsets add up down a branch: a foot ends at 1.0 - 0.05 - 0.45 - 0.45 = 0.05 above
// the root.
const Bone kBones[] = {
    {" Pelvis", {0, 1.0f, 0}},
    {" Pelvis/Spine", {0, 0.2f, 0}},
    {" Pelvis/Spine/Chest", {0, 0.25f, 0}},
    {" Pelvis/Spine/Chest/Head", {0, 0.3f, 0}},
    {" Pelvis/Spine/Chest/UpperArm_L", {-0.2f, 0.15f, 0}},
    {" Pelvis/Spine/Chest/UpperArm_L/Forearm_L", {-0.3f, 0, 0}},
    {" Pelvis/Spine/Chest/UpperArm_L/Forearm_L/Hand_L", {-0.27f, 0, 0}},
    {" Pelvis/Spine/Chest/UpperArm_R", {0.2f, 0.15f, 0}},
    {" Pelvis/Spine/Chest/UpperArm_R/Forearm_R", {0.3f, 0, 0}},
    {" Pelvis/Spine/Chest/UpperArm_R/Forearm_R/Hand_R", {0.27f, 0, 0}},
    {" Pelvis/Thigh_L", {-0.1f, -0.05f, 0}},
    {" Pelvis/Thigh_L/Shin_L", {0, -0.45f, 0}},
    {" Pelvis/Thigh_L/Shin_L/Foot_L", {0, -0.45f, 0}},
    {" Pelvis/Thigh_R", {0.1f, -0.05f, 0}},
    {" Pelvis/Thigh_R/Shin_R", {0, -0.45f, 0}},
    {" Pelvis/Thigh_R/Shin_R/Foot_R", {0, -0.45f, 0}},
};

std::vector<std::string> chain(const char* a, const char* b, const char* c) {
    return {a, std::string(a) + "/" + b, std::string(a) + "/" + b + "/" + c};
}
}  // namespace

std::vector<std::string> leftArm() {
    return chain(" Pelvis/Spine/Chest/UpperArm_L", "Forearm_L", "Hand_L");
}
std::vector<std::string> rightArm() {
    return chain(" Pelvis/Spine/Chest/UpperArm_R", "Forearm_R", "Hand_R");
}
std::vector<std::string> leftLeg() {
    return chain(" Pelvis/Thigh_L", "Shin_L", "Foot_L");
}
std::vector<std::string> rightLeg() {
    return chain(" Pelvis/Thigh_R", "Shin_R", "Foot_R");
}

std::vector<std::string> bones() {
    std::vector<std::string> out;
    for (const Bone& b : kBones) out.emplace_back(b.path);
    return out;
}

GameObject* build(Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* root = scene.create(name, parent);
    for (const Bone& b : kBones) {
        std::string path = b.path;
        size_t cut = path.rfind('/');
        // For " Pelvis/Spine" the cut is at 7: the parent is looked up as " Pelvis" and the new
        // object is named "Spine". A path without a slash hangs directly under the root.
        GameObject* up = cut == std::string::npos ? root : root->findChild(path.substr(0, cut));
        GameObject* bone = scene.create(path.substr(cut == std::string::npos ? 0 : cut + 1), up);
        bone->setLocalPosition(b.offset);
    }
    return root;
}

}  // namespace engine::riderrig
