/*
 * Turns numbers into text by way of decimal digits rather than binary arithmetic. A float or
 * double first becomes a digit string with a point position, cut to the digits its type can
 * honestly show. The pattern and plain float writers then place the point, zeros and sign
 * themselves. Each takes the sign from the original value, since the digit form drops it, and
 * deals with NaN and infinities before asking for digits. No state is kept between calls.
 */
#include "engine/math/format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// |value| as decimal digits without leading or trailing zeros, the point after `point` of
// them (point may be <= 0 or past the end). Zero gives no digits.
struct Decimal {
    // 65.25 is held as "6525" with point 2, and 0.004 as "4" with point -2.
    std::string digits;
    int point = 0;
};

// Reads to_chars' scientific output "d.ddde+XX".
Decimal parseScientific(const char* first, const char* last) {
    Decimal d;
    const char* p = first;
    if (*p == '-') ++p;
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    int exp = 0;
    // from_chars accepts a minus but not a plus, so a '+' is stepped over.
    std::from_chars(p + 1 + (p[1] == '+'), last, exp);
    d.point = exp + 1;
    std::size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) return {};
    std::size_t tail = d.digits.find_last_not_of('0');
    d.digits = d.digits.substr(lead, tail - lead + 1);
    d.point -= int(lead);
    return d;
}

// The digits a number prints as: shortest round trip, rounded to maxDigits when longer.
template <typename T>
Decimal decimalOf(T v, int maxDigits) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    Decimal d = parseScientific(buf, r.ptr);
    if (int(d.digits.size()) > maxDigits) {
        // The precision counts digits after the point, hence one less than maxDigits. Rounding
        // starts again from v, not from the longer digit string, so it happens only once.
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, maxDigits - 1);
        d = parseScientific(buf, r.ptr);
    }
    return d;
}

// Values the game computed as floats print as floats; a float widened to double would
// otherwise show its binary tail (1.005f is 1.00499999523...).
Decimal decimalOfDouble(double v) {
    // The range test comes first because casting a double beyond float's range is undefined.
    if (std::fabs(v) <= FLT_MAX && static_cast<double>(static_cast<float>(v)) == v)
        return decimalOf(static_cast<float>(v), 7);
    return decimalOf(v, 15);
}

// Call only with a non-finite value; a finite one would come out as an infinity.
const char* nonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// "0.0#" gives minInt 1, minFrac 1 and maxFrac 2.
struct Pattern {
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
};

Pattern parsePattern(std::string_view s) {
    Pattern p;
    std::size_t i = 0;
    for (; i < s.size() && (s[i] == '#' || s[i] == '0'); ++i) p.minInt += s[i] == '0';
    bool valid = i > 0;
    if (valid && i < s.size()) {
        valid = s[i++] == '.';
        for (; i < s.size() && s[i] == '0'; ++i) ++p.minFrac;
        p.maxFrac = p.minFrac;
        for (; i < s.size() && s[i] == '#'; ++i) ++p.maxFrac;
        valid = valid && i == s.size();
    }
    if (!valid) throw std::invalid_argument("unsupported number pattern: " + std::string(s));
    return p;
}

}  // namespace

std::string formatPattern(double value, std::string_view pattern) {
    Pattern p = parsePattern(pattern);
    // The pattern is parsed before this test, so a bad one throws even for NaN.
    if (!std::isfinite(value)) return nonFinite(value);
    Decimal d = decimalOfDouble(value);

    // Whole digits of |value| * 10^maxFrac, rounded half away from zero on the next digit.
    int keep = d.point + p.maxFrac;
    std::string whole;
    if (keep > 0) {
        whole = d.digits.substr(0, std::min<std::size_t>(keep, d.digits.size()));
        whole.append(std::max(0, keep - int(d.digits.size())), '0');
    }
    // With keep at 0 the first digit alone decides: 0.5 under "#" has an empty whole, and the
    // carry makes it "1". Under "#.#", 9.96 keeps "99", which carries to "100" and prints "10". A
    // negative keep lies too far below the last place to round up.
    if (keep >= 0 && keep < int(d.digits.size()) && d.digits[keep] >= '5') {
        int i = int(whole.size()) - 1;
        for (; i >= 0 && whole[i] == '9'; --i) whole[i] = '0';
        if (i >= 0)
            ++whole[i];
        else
            whole.insert(whole.begin(), '1');
    }
    // Tested after rounding, so -0.004 under "0.00" prints without a minus.
    bool zero = whole.find_first_not_of('0') == std::string::npos;

    // Guarantees maxFrac digits for the split below: 0.05 under "#.##" goes from "5" to "05".
    if (int(whole.size()) < p.maxFrac) whole.insert(0, p.maxFrac - whole.size(), '0');
    std::string intPart = whole.substr(0, whole.size() - p.maxFrac);
    std::string frac = whole.substr(whole.size() - p.maxFrac);
    while (int(frac.size()) > p.minFrac && frac.back() == '0') frac.pop_back();
    std::size_t lead = intPart.find_first_not_of('0');
    intPart = lead == std::string::npos ? std::string() : intPart.substr(lead);
    if (int(intPart.size()) < p.minInt) intPart.insert(0, p.minInt - intPart.size(), '0');

    std::string out = (value < 0 && !zero) ? "-" : "";
    out += intPart;
    if (!frac.empty()) out += "." + frac;
    return out;
}

std::string formatInt(long long v) {
    return std::to_string(v);
}

std::string formatFloat(float v) {
    if (!std::isfinite(v)) return nonFinite(v);
    Decimal d = decimalOf(v, 7);
    // Zero has no digits, and the branches below need at least one.
    if (d.digits.empty()) return "0";
    std::string out = v < 0 ? "-" : "";
    int exp = d.point - 1;
    if (exp < -5 || exp >= 15) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        std::string e = std::to_string(std::abs(exp));
        out += (exp < 0 ? "E-" : "E+") + std::string(e.size() < 2 ? 1 : 0, '0') + e;
    } else if (d.point <= 0) {
        out += "0." + std::string(-d.point, '0') + d.digits;
    } else if (d.point >= int(d.digits.size())) {
        out += d.digits + std::string(d.point - d.digits.size(), '0');
    } else {
        out += d.digits.substr(0, d.point) + "." + d.digits.substr(d.point);
    }
    return out;
}

std::string formatCoins(long long v) {
    std::string digits = std::to_string(v);
    if (v < 1000 || v > 99999999) return digits;
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counting from the right puts the breaks in 1234567 before the 2 and the 5; i > 0
        // prevents a leading space in 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return out;
}

}  // namespace engine
