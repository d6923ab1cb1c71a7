/*
 * Holds the decisions about statistics, names, secrets and tokens as free functions with no state
 * beyond one constant table. A statistic's period in that table decides the board id and version
 * from periodAt and the time scale of boardScore, which packs value and post time into one integer
 * that valueOfScore and scoresOfValue take apart again. The two token functions mirror each other,
 * both signing the text before the last dot. Times are UTC seconds.
 */
#include "services/backend/common/rules.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/clock.h"

namespace services::backend {

namespace {
std::string hex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        s[2 * i] = digits[p[i] >> 4];
        s[2 * i + 1] = digits[p[i] & 15];
    }
    return s;
}
}  // namespace

const std::vector<StatisticInfo>& statistics() {
    using A = Aggregation;
    using P = Period;
    // Records keep the best value; experience counters and the academy level keep the last.
    static const std::vector<StatisticInfo> table = {
        {"vantorix6", A::Best, P::AllTime},
        {"totalexp", A::Last, P::AllTime},
        {"exp", A::Last, P::AllTime},
        {"academylevel", A::Last, P::AllTime},
        {"timeattack", A::Best, P::AllTime},
        {"time8", A::Best, P::AllTime},
        {"wheelie", A::Best, P::AllTime},
        {"endo", A::Best, P::AllTime},
        {"stuntareacoins", A::Best, P::AllTime},
        {"vant7dailyscore", A::Best, P::Daily},
        {"vant7dailyscore2", A::Best, P::Monthly},
        {"vant7dailyscore3", A::Best, P::Monthly},
        {"endlessrecord2a", A::Best, P::AllTime},
        {"endlessrecord2apacket", A::Best, P::AllTime},
        {"vant5traffic", A::Best, P::AllTime},
        {"vant5lava", A::Best, P::AllTime},
        {"vant5stunts", A::Best, P::AllTime},
        {"vant5stunts2", A::Best, P::AllTime},
    };
    return table;
}

// The pointer goes into the static table, so it stays valid for the whole run; null means an
// unknown name.
const StatisticInfo* findStatistic(std::string_view name) {
    for (const StatisticInfo& s : statistics())
        if (name == s.name) return &s;
    return nullptr;
}

// The zero offset makes boards turn over at UTC midnight. Versions count days or months since
// January 1970: December 2026 gives "m202612" and (2026 - 1970) * 12 + 11 = 683.
PeriodKey periodAt(const StatisticInfo& s, double utc) {
    int64_t days = static_cast<int64_t>(std::floor(utc / 86400.0));
    engine::LocalTime t = engine::Clock::civil(utc, 0);
    int y = t.year, m = t.month, d = t.day;
    char buf[16];
    switch (s.period) {
        case Period::AllTime: return {"all", 0};
        case Period::Daily:
            std::snprintf(buf, sizeof buf, "d%04d%02d%02d", y, m, d);
            return {buf, days};
        case Period::Monthly:
            std::snprintf(buf, sizeof buf, "m%04d%02d", y, m);
            return {buf, (static_cast<int64_t>(y) - 1970) * 12 + (m - 1)};
    }
    return {"all", 0};
}

bool wellFormedUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        // It is narrowed for four lead bytes: below A0 after E0 and below 90 after F0 are overlong
        // forms, above 9F after ED are surrogates, and above 8F after F4 is past U+10FFFF. C0 and
        // C1 could only begin overlong forms, so they fail as lead bytes.
        unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (end - p <= more) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (int k = 2; k <= more; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return false;
        p += more + 1;
    }
    return true;
}

std::string displayNameProblem(std::string_view name) {
    if (name.empty()) return "the display name is empty";
    if (name.size() > kMaxDisplayName) return "the display name is too long";
    // Must come before the loop, which reads the bytes after each lead byte without checking
    // bounds.
    if (!wellFormedUtf8(name)) return "the display name is not UTF-8 text";
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload. For C2 85, 0xC2 & 0x1F is 2 and (2 << 6) | 5 is
        // U+0085, a control character.
        uint32_t cp = len == 1 ? c : c & (0x7fu >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3fu);
        if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0) || cp == 0x2028 || cp == 0x2029)
            return "the display name holds control characters";
        i += static_cast<size_t>(len);
    }
    return {};
}

std::string sha256Hex(std::string_view text) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), out, &n, EVP_sha256(), nullptr);
    return hex(out, n);
}

std::string hmacSha256Hex(std::string_view key, std::string_view message) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &n);
    return hex(out, n);
}

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> b(bytes);
    if (RAND_bytes(b.data(), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("the system's random source failed");
    return hex(b.data(), bytes);
}

bool sameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace services::backend

namespace services::backend {

namespace {
// A score is the value times 2^22 plus a 22-bit time part. With a 32-bit value its magnitude stays
// within 2^53, so a double holds it exactly.
constexpr int64_t kTickBits = 22;
constexpr int64_t kTickSpan = int64_t(1) << kTickBits;
constexpr double k2026 = 1767225600.0;  // 2026-01-01 00:00 UTC
}  // namespace

int64_t boardScore(int32_t value, const StatisticInfo& s, double utc) {
    double start = k2026, unit = 60.0;
    if (s.period != Period::AllTime) {
        int64_t days = static_cast<int64_t>(std::floor(utc / 86400.0));
        if (s.period == Period::Daily) {
            start = static_cast<double>(days) * 86400.0;
        } else {
            int d = engine::Clock::civil(utc, 0).day;
            // Back to the first of the month: on the 15th, 14 days come off. The longest month has
            // 2678400 seconds, which fits in the 4194304 ticks.
            start = static_cast<double>(days - (d - 1)) * 86400.0;
        }
        unit = 1.0;
    }
    int64_t tick = static_cast<int64_t>(std::floor((utc - start) / unit));
    // Posts outside the range share its first or last tick; on all-time boards the range lasts
    // nearly eight years from 2026. The tick is then subtracted so that earlier posts score
    // higher: value 5 posted 90 seconds into a daily board gives 5 * 4194304 + 4194213 = 25165733,
    // and a second later 25165732.
    tick = std::clamp<int64_t>(tick, 0, kTickSpan - 1);
    return static_cast<int64_t>(value) * kTickSpan + (kTickSpan - 1 - tick);
}

// Plain division would round negative scores towards zero: value -1 at tick 0 scores -1, and -1 /
// 4194304 is 0, while the formula below gives -1.
int32_t valueOfScore(int64_t score) {
    // Floor division: the tick part is never negative.
    int64_t v = score >= 0 ? score / kTickSpan : -((-score + kTickSpan - 1) / kTickSpan);
    return static_cast<int32_t>(v);
}

std::pair<int64_t, int64_t> scoresOfValue(int32_t value) {
    const int64_t lowest = static_cast<int64_t>(value) * kTickSpan;
    return {lowest, lowest + kTickSpan - 1};
}

int aroundStart(int rank, int count, int maxRows) {
    // Near the end the window slides back to stay full: rank 50 of 53 with 10 rows gives 45, then
    // 43. A board shorter than the window starts at 0.
    int start = rank - maxRows / 2;
    if (start + maxRows > count) start = count - maxRows;
    return std::max(0, start);
}

std::string makePlatformToken(std::string_view platformId, double expiresUtc,
                              std::string_view key) {
    std::string body = "v1." + std::string(platformId) + "." +
                       std::to_string(static_cast<long long>(std::floor(expiresUtc)));
    return body + "." + hmacSha256Hex(key, body);
}

// Returns the platform id, or an empty string with the reason in why. The signature is checked
// before the expiry and the id are read.
std::string verifyPlatformToken(std::string_view token, std::string_view key, double now,
                                std::string* why) {
    auto refuse = [&](const char* w) {
        if (why) *why = w;
        return std::string();
    };
    if (token.substr(0, 3) != "v1.") return refuse("not a platform token");
    size_t mac = token.rfind('.');
    // Split from the right, so a platform id may hold dots itself: in "v1.a.b.99.mac" the id is
    // "a.b". The prefix test puts the last dot at 2 or later, so mac - 1 cannot wrap.
    size_t exp = mac == std::string_view::npos ? mac : token.rfind('.', mac - 1);
    if (mac == std::string_view::npos || exp == std::string_view::npos || exp < 3)
        return refuse("not a platform token");
    std::string_view body = token.substr(0, mac);
    if (!sameSecret(hmacSha256Hex(key, body), token.substr(mac + 1)))
        return refuse("the token's signature does not match");
    std::string_view expiry = token.substr(exp + 1, mac - exp - 1);
    // Only digits and at most 15 of them, so stod cannot throw and a double holds the number
    // exactly.
    if (expiry.empty() || expiry.find_first_not_of("0123456789") != std::string_view::npos ||
        expiry.size() > 15)
        return refuse("not a platform token");
    if (std::stod(std::string(expiry)) <= now) return refuse("the token has expired");
    std::string id(token.substr(3, exp - 3));
    if (id.empty()) return refuse("not a platform token");
    return id;
}

}  // namespace services::backend
