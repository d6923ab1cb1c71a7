/*
 * Reads a JSON object of named numbers into the fields a codec lists; fields not named in it keep
 * their values.
 */
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/physics/physics_fields.h"

namespace engine {

namespace detail {
void readNamedFloats(const nlohmann::json& j, LoadContext& ctx,
                     std::initializer_list<NamedFloat> fields) {
    if (!j.is_object()) ctx.fail("expected an object of named numbers");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const NamedFloat* f = nullptr;
        for (const NamedFloat& n : fields)
            if (it.key() == n.name) f = &n;
        // The write below needs ctx.fail not to return, as f is null here.
        if (!f) ctx.fail("unknown value \"" + it.key() + "\"");
        *f->value = readNumber(it.value(), ctx);
    }
}
}  // namespace detail

}  // namespace engine
