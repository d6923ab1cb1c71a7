#pragma once
// What the game backend knows and refuses, the same in the embedded backend and in
// moped-backend: the statistics with how successive values combine and when their board
// starts over, the row limit, display-name rules, and the hashing and random ids of accounts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services::backend {

enum class Aggregation { Best, Last };
enum class Period { AllTime, Daily, Monthly };

struct StatisticInfo {
    const char* name;
    Aggregation aggregation;
    Period period;
};

// Every statistic the game posts or reads. Others are refused.
const std::vector<StatisticInfo>& statistics();
const StatisticInfo* findStatistic(std::string_view name);

constexpr int kMaxRows = 100;
constexpr size_t kMaxDisplayName = 64;  // bytes
constexpr size_t kMaxUserDataKey = 64;
constexpr size_t kMaxUserDataValue = 1024;
constexpr size_t kMaxUserDataEntries = 32;
constexpr size_t kMaxStatisticsPerPost = 32;

// The board of a statistic at a moment: "all", "d20261227" or "m202612", and how many times
// the board has started over by then (its version).
struct PeriodKey {
    std::string id;
    int64_t version = 0;
};
PeriodKey periodAt(const StatisticInfo& s, double utcSeconds);

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF, no stray or missing continuation bytes.
bool wellFormedUtf8(std::string_view s);

// Empty when the name is fine, else why it is refused: empty, too long, not UTF-8, or holding
// control characters.
std::string displayNameProblem(std::string_view name);

// Lower-case hex SHA-256 of the text (install secrets are kept only as this).
std::string sha256Hex(std::string_view text);
// Lower-case hex HMAC-SHA256.
std::string hmacSha256Hex(std::string_view key, std::string_view message);
// Hex of n bytes from the system's random source (not the game's seeded random).
std::string randomHex(size_t bytes);
// Compares without leaking where two texts differ through timing.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace services::backend

namespace services::backend {

// A board's order as one number (what a sorted set scores by): the value first, then the
// earlier post. The post time counts in seconds from the start of a daily or monthly board,
// in minutes since 2026 on the all-time boards (ties within a minute there go by player id).
int64_t boardScore(int32_t value, const StatisticInfo& s, double utcSeconds);
int32_t valueOfScore(int64_t score);
// The lowest and the highest score of a value, whenever it was posted.
std::pair<int64_t, int64_t> scoresOfValue(int32_t value);

// Where a window of `maxRows` centred on `rank` starts on a board of `count` rows.
int aroundStart(int rank, int count, int maxRows);

// The platform's signed token: "v1.<platform id>.<expiry>.<hmac>", the HMAC-SHA256 of the part
// before it under the platform key. Empty id on a forged, foreign-key or expired token.
std::string makePlatformToken(std::string_view platformId, double expiresUtc,
                              std::string_view key);
std::string verifyPlatformToken(std::string_view token, std::string_view key, double nowUtc,
                                std::string* why = nullptr);

}  // namespace services::backend
