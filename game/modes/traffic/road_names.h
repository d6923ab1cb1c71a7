#pragma once
// The names a road tile carries and the traffic cars look for.
#include <string_view>

namespace game::road {

inline constexpr std::string_view endCoords = "roadEndCoords";
inline constexpr std::string_view laneR1 = "laneR1";
inline constexpr std::string_view laneR2 = "laneR2";
inline constexpr std::string_view laneL1 = "laneL1";
inline constexpr std::string_view laneL2 = "laneL2";
inline constexpr std::string_view firstTile = "road_straight1";
inline constexpr std::string_view firstTileClone = "road_straight1(Clone)";
inline constexpr std::string_view car = "car";

inline bool isLane(std::string_view name) {
    return name == laneR1 || name == laneR2 || name == laneL1 || name == laneL2;
}

// A tile or car far from the moped goes only once the moped has been near it: the road is laid
// and the cars are spawned well beyond this distance ahead of the moped.
inline constexpr float removeBeyond = 300;

}  // namespace game::road
