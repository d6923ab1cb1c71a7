#include "engine/anim/Ragdoll.h"

#include "engine/anim/Animator.h"
#include "engine/anim/RiderRig.h"
#include "engine/assets/fields.h"
#include "engine/core/log.h"

namespace engine {

std::vector<GameObject*> Ragdoll::boneObjects() const {
    std::vector<GameObject*> out;
    if (!bones.empty()) {
        for (const auto& b : bones)
            if (GameObject* o = b.get()) out.push_back(o);
        return out;
    }
    for (const std::string& p : riderrig::bones())
        if (GameObject* o = obj().findChild(p)) out.push_back(o);
    return out;
}

void Ragdoll::setRagdoll(bool on) {
    if (on == active_) return;
    active_ = on;
    // The animator lets go of the bones while they fall and takes them back after.
    if (auto* a = getComponent<Animator>()) a->setEnabled(!on);
    // until the physics layer has joints: the bones stay where the animation left them.
    log("ragdoll on \"", obj().name(), "\": ", on ? "on" : "off", " (", boneObjects().size(),
        " bones; no physics bodies yet)");
}

REGISTER_COMPONENT(Ragdoll) {
    c.field("bones", &Ragdoll::bones);
    c.field("mass", &Ragdoll::mass);
    c.method("enableRagdoll", &Ragdoll::enableRagdoll);
    c.method("disableRagdoll", &Ragdoll::disableRagdoll);
}

}  // namespace engine
