#pragma once
// Whole numbers read from JSON that came from outside (a server's answer, a client's request).
// A plain get<int>() casts a float such as 1e300 straight to int, which is undefined; these
// refuse anything that is not a number within the type's range with the library's own
// exceptions, the way a wrong type is refused, so the caller's usual "malformed" path takes it.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace services {

template <class T>
T wholeNumber(const nlohmann::json& j) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (std::cmp_less_equal(u, hi)) return static_cast<T>(u);
        } else {
            const auto v = j.get<int64_t>();
            if (std::cmp_greater_equal(v, lo) && std::cmp_less_equal(v, hi)) return static_cast<T>(v);
        }
    } else if (j.is_number_float()) {
        // Cut toward zero as a cast would. The range's ends are exact in double: the low end is
        // 0 or -2^k, and one past the high end is 2^k.
        const double d = std::trunc(j.get<double>());
        const double top = static_cast<double>(hi / 2 + 1) * 2.0;
        if (d >= static_cast<double>(lo) && d < top) return static_cast<T>(d);
    } else {
        throw nlohmann::json::type_error::create(302, "not a number", &j);
    }
    throw nlohmann::json::out_of_range::create(406, "number out of range", &j);
}

// The member as a whole number, or fallback when it is absent.
template <class T>
T wholeNumber(const nlohmann::json& object, const char* key, T fallback) {
    if (!object.is_object()) throw nlohmann::json::type_error::create(302, "not an object", &object);
    const auto it = object.find(key);
    return it == object.end() ? fallback : wholeNumber<T>(*it);
}

}  // namespace services
