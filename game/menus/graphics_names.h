#pragma once
// Keys, scene objects and tags the graphics level works on: the scenes' side of the contract.
#include <string_view>

namespace game::graphics {

inline constexpr std::string_view graffat = "graffat";  // first-start guard of "shadow2"

inline constexpr std::string_view sun = "Directional Light";
inline constexpr std::string_view sun2 = "Directional Light(1)";
inline constexpr std::string_view takavaloa = "takavaloa";
inline constexpr std::string_view pointLight = "Point Light";
inline constexpr std::string_view spotLight = "Spot Light";
inline constexpr std::string_view rata = "rata";
inline constexpr std::string_view ratahd = "ratahd";
inline constexpr std::string_view lisajutut = "lisajutut";  // extra scenery of network rides

inline constexpr std::string_view tunnelmavalo = "tunnelmavalo";  // tag of the mood lights
// Tags of the moped holders whose child 0 is the detailed piece.
inline constexpr std::string_view putkiparent = "putkiparent";
inline constexpr std::string_view jarrulevy = "jarrulevy";
inline constexpr std::string_view jarrucaliber = "jarrucaliber";

// Far clip of the ride camera by level 0 to 3.
inline constexpr float farClip[4] = {150, 300, 500, 600};

// Levels outside 0 to 3 are applied as the lowest.
inline int appliedLevel(int stored) {
    return stored >= 0 && stored <= 3 ? stored : 0;
}

}  // namespace game::graphics
