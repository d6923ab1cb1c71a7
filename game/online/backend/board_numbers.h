#pragma once
// The numbers of the backend component: the whole values posted as statistics and the texts
// the boards show.
//
// Posts: a float record goes to the nearest whole number (widened to double, halves to the even
// neighbour); a value past the 32-bit range posts the nearest limit, also when it only leaves
// the range as a product (-1000 x seconds, "besttime8" x 1000); a value that is not a number
// posts nothing (nullopt).
#include <cstdint>
#include <optional>
#include <string>

namespace game::boardnum {

std::optional<int32_t> nearest(double v);
// "vant7dailyscore2" and "3": the time rounded to whole seconds first, then x -1000.
std::optional<int32_t> negativeMillis(float seconds);
// "time8": x 1000 in single precision, to the nearest whole number, sign reversed.
std::optional<int32_t> time8(float besttime8);

// The "timeattack" board's time: from five digits on (v at most -10000) the digits without the
// minus sign with a comma before the last three; shorter values as they are, sign and all.
std::string commaTime(int32_t v);
// The "time8" board's time: the digits without the minus sign, padded with zeros to four, a
// comma before the last three.
std::string commaTime8(int32_t v);
// The monthly boards' minutes and seconds of -v milliseconds, without padding ("1:5").
std::string minutesSeconds(int32_t v);

// The own-score line's forms: the nearest whole number, halves away from zero; at most one
// decimal (halves away from zero, a zero decimal dropped); the shortest text that reads back as
// the same float, without exponent or trailing zeros.
std::string whole(float v);
std::string oneDecimal(float v);
std::string general(float v);
// A row's last login: UTC "YYYY-MM-DD HH:MM:SS", empty without one.
std::string loginTime(std::optional<double> secondsSince1970);

}  // namespace game::boardnum
