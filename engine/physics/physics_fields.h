#pragma once
// Scene-file codecs for the physics value types: objects of named numbers, e.g.
// "suspensionSpring": {"spring": 35000, "damper": 5000, "targetPosition": 0.8}. Names not
// given keep their defaults; unknown names are an error, so a typo does not pass silently.
#include "engine/assets/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"

namespace engine {

namespace detail {
struct NamedFloat {
    const char* name;
    float* value;
};
void readNamedFloats(const nlohmann::json& j, LoadContext& ctx,
                     std::initializer_list<NamedFloat> fields);
}  // namespace detail

template <>
struct FieldCodec<WheelFrictionCurve> : PlainCopy<WheelFrictionCurve> {
    static void read(WheelFrictionCurve& v, const nlohmann::json& j, LoadContext& ctx) {
        detail::readNamedFloats(j, ctx,
                                {{"extremumSlip", &v.extremumSlip},
                                 {"extremumValue", &v.extremumValue},
                                 {"asymptoteSlip", &v.asymptoteSlip},
                                 {"asymptoteValue", &v.asymptoteValue},
                                 {"stiffness", &v.stiffness}});
    }
};

template <>
struct FieldCodec<JointSpring> : PlainCopy<JointSpring> {
    static void read(JointSpring& v, const nlohmann::json& j, LoadContext& ctx) {
        detail::readNamedFloats(
            j, ctx,
            {{"spring", &v.spring}, {"damper", &v.damper}, {"targetPosition", &v.targetPosition}});
    }
};

// The settings every collider class reads from files.
template <class C>
void colliderFields(ClassBuilder<C>& c) {
    c.property("isTrigger", &C::isTrigger, &C::setTrigger);
    c.property("center", &C::center, &C::setCenter);
}

}  // namespace engine
