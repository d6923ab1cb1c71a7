#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/physics/physics_fields.h"

namespace engine {

// First piece: from (0, 0) with twice the mean slope (the tyre's stiffness at small slip) to
// a flat top at the extremum. Second piece: a smooth step, flat at both ends, from the
// extremum to the asymptote. Flat beyond.
float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::abs(slip);
    float v;
    if (extremumSlip > 0 && s < extremumSlip) {
        float t = s / extremumSlip;
        v = extremumValue * t * (2 - t);
    } else if (asymptoteSlip > extremumSlip && s < asymptoteSlip) {
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
    } else {
        v = asymptoteSlip > extremumSlip || extremumSlip <= 0 ? asymptoteValue : extremumValue;
        if (asymptoteSlip <= extremumSlip && s >= extremumSlip) v = asymptoteValue;
    }
    return v * stiffness;
}

namespace detail {
void readNamedFloats(const nlohmann::json& j, LoadContext& ctx,
                     std::initializer_list<NamedFloat> fields) {
    if (!j.is_object()) ctx.fail("expected an object of named numbers");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const NamedFloat* f = nullptr;
        for (const NamedFloat& n : fields)
            if (it.key() == n.name) f = &n;
        if (!f) ctx.fail("unknown value \"" + it.key() + "\"");
        *f->value = readNumber(it.value(), ctx);
    }
}
}  // namespace detail

}  // namespace engine
