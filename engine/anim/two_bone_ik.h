#pragma once
// Two-bone inverse kinematics (upper arm and forearm, thigh and shin): turns the two bones so
// the chain's end lands on the target, bending in the plane the hint points into. A target
// out of reach straightens the chain towards it; one closer than the bones allow folds it as
// far as they go.
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

class GameObject;

struct TwoBoneChain {
    Vec3 root, mid, end;  // world positions of the joints
};

struct TwoBoneResult {
    Quat rootTurn;  // world rotation to apply to the upper bone (about root)
    Quat midTurn;   // then to the lower bone (about the new mid)
    Vec3 mid, end;  // where the joints end up
};

// hint: a direction the middle joint should bend towards (e.g. knees forward, elbows back);
// zero keeps the chain's present bend.
TwoBoneResult solveTwoBone(const TwoBoneChain& c, Vec3 target, Vec3 hint = {});

// The world positions of three bone objects, each exactly as its position() gives it; when
// each is the parent of the next, the ancestors they share are walked once for all three.
TwoBoneChain chainPositions(const GameObject& upper, const GameObject& lower,
                            const GameObject& end);

// Applies the solution to three bone objects (upper, lower, end): each bone turns in world space.
void applyTwoBone(GameObject& upper, GameObject& lower, GameObject& end, Vec3 target,
                  Vec3 hint = {});
// The same with the joints' world positions already known (chainPositions).
void applyTwoBone(GameObject& upper, GameObject& lower, const TwoBoneChain& joints, Vec3 target,
                  Vec3 hint = {});

}  // namespace engine
