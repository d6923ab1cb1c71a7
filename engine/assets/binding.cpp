/*
 * Delivers a bound call either as a message to the whole target or, when a component is named,
 * through that component's registered method table.
 */
#include "engine/assets/binding.h"

#include "engine/assets/registry.h"
#include "engine/core/component.h"
#include "engine/core/failure.h"
#include "engine/core/object.h"

namespace engine {

void Binding::invoke() const {
    invoke(arg);
}

void Binding::invoke(const Arg& a) const {
    GameObject* t = target.get();
    if (!t || !t->activeInHierarchy() || t->destroyed()) return;
    if (component.empty()) {
        t->sendMessage(method, a);
        return;
    }
    Component* c = t->getComponent(component);
    // A component without class info, or without the method, is passed over silently.
    if (!c || !c->classInfo()) return;
    if (const MethodInfo* m = c->classInfo()->method(method))
        guard(c, m->name.c_str(), [&] { m->call(*c, a); });
}

}  // namespace engine
