#pragma once
// A call bound in an asset file: a button's click, a slider's change. It reaches the named
// method on the target object's components with the bound argument (or the caller's).
#include <string>

#include "engine/core/arg.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

struct Binding {
    Ref<GameObject> target;
    std::string component;  // empty: every component of the target that has the method
    std::string method;
    Arg arg;
    // Runs through the failure barrier; a missing or inactive target does nothing.
    void invoke() const;
    void invoke(const Arg& callerArg) const;
};

}  // namespace engine
