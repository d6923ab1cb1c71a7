/*
 * Holds the checks for templates, text and numbers as plain functions without state, so server and
 * client can apply the same rules to what they receive.
 */
#include "services/rooms/common/RoomRules.h"

#include <charconv>
#include <cmath>

namespace services::rooms {

bool isCoinTemplate(std::string_view name) {
    return name == kCoinTemplate;
}

// The size test leaves one or two characters after "mopo": "mopo31" passes, "mopo32" is past the
// range, and "mopo3x" fails because parsing stops before the end.
bool allowedTemplate(std::string_view name) {
    if (isCoinTemplate(name)) return true;
    if (name.size() < 5 || name.size() > 6 || name.substr(0, 4) != "mopo") return false;
    auto digits = name.substr(4);
    if (digits.size() == 2 && digits[0] == '0') return false;  // "mopo07" is no template
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc() && end == digits.data() + digits.size() && n >= 0 && n <= 31;
}

// Dropped bytes do not count towards `max`. The cut comes at the first character that does not
// fit: "aé" with a max of 2 gives "a".
std::string capText(std::string_view text, size_t max) {
    std::string out;
    out.reserve(std::min(text.size(), max));
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) {  // a broken sequence: skip the byte
            ++i;
            continue;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k)
            ok &= (static_cast<unsigned char>(text[i + k]) >> 6) == 2;
        // Only the lead byte is skipped, so in 0xC3 followed by "a" the letter survives.
        if (!ok) {
            ++i;
            continue;
        }
        if (len == 1 && (c < 0x20 || c == 0x7f)) {
            ++i;
            continue;
        }
        if (out.size() + len > max) break;
        out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

// True for no values at all.
bool allFinite(const float* v, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

bool allFinite(const std::vector<float>& v) {
    return allFinite(v.data(), v.size());
}

}  // namespace services::rooms
