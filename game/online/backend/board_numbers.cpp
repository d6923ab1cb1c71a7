/*
 * Turns scores and times into 32-bit board values and board values into display text. Times are
 * stored negated, so the formatters take the sign off again. The encoders pass through nearest,
 * which returns nothing for NaN and holds larger values at the int32 limits.
 */
#include "game/online/backend/board_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace game::boardnum {

std::optional<int32_t> nearest(double v) {
    if (std::isnan(v)) return std::nullopt;
    const double r = std::nearbyint(v);  // the default rounding: halves to even
    // The limits are tested before the cast, because casting an out-of-range double to an integer
    // is undefined.
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(r);
}

std::optional<int32_t> negativeMillis(float seconds) {
    if (std::isnan(seconds)) return std::nullopt;
    // Rounds to whole seconds before scaling, so 12.4 gives -12000.
    return nearest(std::nearbyint(static_cast<double>(seconds)) * -1000.0);
}

std::optional<int32_t> time8(float besttime8) {
    if (std::isnan(besttime8)) return std::nullopt;
    // Scales first and so keeps the milliseconds: 12.345 gives -12345.
    const float product = besttime8 * 1000.0f;
    return nearest(-std::nearbyint(static_cast<double>(product)));
}

namespace {
std::string digitsOf(int32_t v) {
    // Widened first, since INT32_MIN has no positive int32 counterpart.
    return std::to_string(v < 0 ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
}
std::string commaBeforeLastThree(std::string digits) {
    digits.insert(digits.size() - 3, ",");
    return digits;
}
}  // namespace

std::string commaTime(int32_t v) {
    // Values above -10000 stay plain, sign included: -9999 is "-9999", while -12345 becomes
    // "12,345".
    if (v > -10000) return std::to_string(v);
    return commaBeforeLastThree(digitsOf(v));
}

std::string commaTime8(int32_t v) {
    std::string d = digitsOf(v);
    // Padding to four digits leaves one before the comma: -45 becomes "0,045".
    if (d.size() < 4) d.insert(0, 4 - d.size(), '0');
    return commaBeforeLastThree(d);
}

std::string minutesSeconds(int32_t v) {
    const int64_t ms = -static_cast<int64_t>(v);
    const int64_t w = ms / 1000;
    // -75000 is 75 seconds and gives "1:15"; leftover milliseconds are dropped.
    const int64_t m = ms > 59999 ? w / 60 : 0;
    const int64_t s = ms > 59999 ? w % 60 : w;
    return std::to_string(m) + ":" + std::to_string(s);
}

namespace {
std::string fixed(double v, int decimals) {
    if (v == 0) v = 0;  // no "-0"
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}
}  // namespace

std::string whole(float v) {
    // Halves go away from zero here, unlike in nearest: 2.5 gives "3".
    return fixed(std::round(static_cast<double>(v)), 0);
}

std::string oneDecimal(float v) {
    const double tenths = std::round(static_cast<double>(v) * 10.0);
    // 12.34 gives "12.3", but 12.04 rounds to 120 tenths and gives "12".
    return std::fmod(tenths, 10.0) == 0 ? fixed(tenths / 10.0, 0) : fixed(tenths / 10.0, 1);
}

std::string general(float v) {
    char buf[128];
    // Shortest digits that read back as the same float, without an exponent.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (ec != std::errc()) return fixed(v, 0);
    std::string s(buf, end);
    return s == "-0" ? "0" : s;
}

std::string loginTime(std::optional<double> secondsSince1970) {
    if (!secondsSince1970 || !std::isfinite(*secondsSince1970)) return {};
    // Floor, not truncation, keeps times before 1970 in the right second.
    const std::time_t t = static_cast<std::time_t>(std::floor(*secondsSince1970));
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return {};
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace game::boardnum
