/*
 * Turns an Arg into log text: numbers through std::to_string, strings in quotes, anything else as
 * "(none)".
 */
#include "engine/core/arg.h"

namespace engine {

std::string argText(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    if (auto* s = std::get_if<std::string>(&a)) return "\"" + *s + "\"";
    return "(none)";
}

}  // namespace engine
