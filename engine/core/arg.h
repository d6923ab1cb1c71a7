#pragma once
// The optional argument of a message, a button binding or a sequence started by name.
#include <string>
#include <variant>

namespace engine {

using Arg = std::variant<std::monostate, int, float, std::string>;

inline bool hasArg(const Arg& a) {
    return !std::holds_alternative<std::monostate>(a);
}
std::string argText(const Arg& a);  // for log lines

}  // namespace engine
