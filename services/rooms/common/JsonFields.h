#pragma once
// Poses in the JSON messages of a network ride: a number is taken only when a 32-bit float
// holds it as a finite value. A double such as 1e300 is finite, but its cast to float is
// undefined, so the server must not relay it nor a client read it.
#include <cfloat>
#include <cmath>

#include <nlohmann/json.hpp>

namespace services::rooms {

inline bool finiteFloat(const nlohmann::json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= FLT_MAX;
}

}  // namespace services::rooms
