#pragma once
// Map ids ("maa") and the build list of scenes.
#include <array>
#include <string>

namespace game {

// Build indices of the scenes the code loads by number.
namespace scenes {
inline constexpr int garage = 0;
inline constexpr int mainRide = 1;  // "touchuus1"
inline constexpr int lobby = 2;
inline constexpr int secondRide = 4;
inline constexpr int packetSeries = 18;
inline constexpr const char* mainRideName = "touchuus1";
inline bool isNetworkRide(int buildIndex) {
    return buildIndex == 3 || buildIndex == 5 || buildIndex == 6;
}
}  // namespace scenes

// Map ids with a meaning of their own in the ride code.
namespace maps {
inline constexpr int freeTrack = 0;
inline constexpr int first = 1;
inline constexpr int lobbyMap = 7;       // the map screen loads the lobby for it
inline constexpr int secondRideMap = 6;  // loads build index 4
inline constexpr int challenge = 12;
inline constexpr int packetSeries = 18;
inline constexpr int dailyScenario = 19;
inline constexpr int freeRide = 999;
inline constexpr int highway = 1001;
}  // namespace maps

// Every map id that can reach the main ride scene: the garage launchers (0, 1, 999, 1001), the
// challenge list (12) and the map screen's buttons. Each has the track templates "rata" + id and
// "ratahd" + id.
inline constexpr std::array<int, 19> kRideMapIds = {0,  1,  2,  3,  4,  5,  8,  9,   10,  11,
                                                    12, 13, 14, 15, 16, 17, 19, 999, 1001};

// Track template of a map at a graphics level: "ratahd" + id from level 2 up, "rata" + id below.
std::string trackTemplateName(int mapId, bool detailed);

}  // namespace game
