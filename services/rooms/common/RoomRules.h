#pragma once
// What every side of a network ride checks: the server before it accepts or relays anything,
// the client again on what it receives. Names and lines are capped in length, values are
// finite, objects come only from the moped and coin templates.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace services::rooms {

inline constexpr size_t kMaxNickname = 32;    // bytes
inline constexpr size_t kMaxRoomName = 64;    // bytes, the track prefix included
inline constexpr size_t kMaxChatLine = 200;   // bytes
inline constexpr size_t kMaxChannels = 8;
inline constexpr size_t kMaxStreamValues = 16;
inline constexpr int kMaxObjectsPerPlayer = 4;  // alive objects one player made
inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 16;
inline constexpr const char* kCoinTemplate = "lisacoinmulti";

// "mopo0" .. "mopo31" and the network coin.
bool allowedTemplate(std::string_view name);
bool isCoinTemplate(std::string_view name);
// Cuts a text to at most `max` bytes without splitting a UTF-8 sequence, and drops control
// characters (a nickname or line can not break the chat panel's layout or the log).
std::string capText(std::string_view text, size_t max);
bool allFinite(const float* v, size_t n);
bool allFinite(const std::vector<float>& v);

}  // namespace services::rooms
