#pragma once
// Numbers as the game's texts show them.
#include <string>
#include <string_view>

namespace engine {

// Formats value by a digit pattern: an integer part of '#' and '0', optionally a point and a
// fractional part of '0' (always written) followed by '#' (written unless a trailing zero).
// A '0' in the integer part forces that many integer digits; with none, a zero integer part is
// left out (0.5 -> ".5"), so "#" writes nothing for a value that rounds to 0. Halves round
// away from zero on the decimal digits the value prints as (a float's at most 7, a double's at
// most 15), so 2.675f with "#.##" is "2.68". No thousands separator; NaN is "NaN", infinities
// "Infinity" and "-Infinity". Any other pattern throws std::invalid_argument.
//   "#": 2.5 -> "3", 70 -> "70", 0.4 -> ""      "#.#": 65.25 -> "65.3", -0.5 -> "-.5"
//   "#.##": 1.5 -> "1.5", 0.004 -> ""           "0.00": 1 -> "1.00", 0.004 -> "0.00"
std::string formatPattern(double value, std::string_view pattern);

// Plain decimal: "-42".
std::string formatInt(long long v);

// The shortest text that reads back as v, cut to 7 significant digits when longer:
// 1.5f -> "1.5", 0.1f -> "0.1", 100.0f -> "100". Plain decimals for 1e-5 <= |v| < 1e15,
// exponent form beyond ("1E+15", "1.5E-06"). Zero (either sign) is "0"; NaN is "NaN",
// infinities "Infinity" and "-Infinity".
std::string formatFloat(float v);

// The wallet as the garage shows it: a space between groups of three digits for 1 000 to
// 99 999 999, plain digits below and above that range and for negatives.
std::string formatCoins(long long v);

}  // namespace engine
