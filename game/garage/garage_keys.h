#pragma once
// Preferences keys and scene names of the garage's own screens: the bike in use and its part
// conditions, the part variants and the sixteen-type fittings.
#include <string>
#include <string_view>

#include "game/common/keys.h"

namespace game::garage_keys {

// The seven part conditions of the bike in use, 100 = new ("partcondition0" .. "partcondition6").
inline std::string partCondition(int k) {
    return keys::numbered("partcondition", k);
}
// The bike in use's part slots, plain (no moped number): "partinuse1" raises wear 1 and so on.
inline std::string partSlot(int k) {
    return keys::numbered("partinuse", k);
}
// The variant in use of type t on moped N ("partinuse" + t + N) and the record that it was
// taken ("partpaid" + N + t + n).
inline std::string variantInUse(int t, int moped) {
    return "partinuse" + std::to_string(t) + std::to_string(moped);
}
inline std::string variantTaken(int moped, int t, int n) {
    return "partpaid" + std::to_string(moped) + std::to_string(t) + std::to_string(n);
}

// The bike in use (0 = none) and the bike shop's moped category.
inline constexpr std::string_view mopoinuse = "mopoinuse";
inline constexpr std::string_view category = "category";
// The buttons a purchase of the bike in use enables and a sale disables (with "gotoplay").
inline constexpr std::string_view openpartsmenu = "openpartsmenu";
inline constexpr std::string_view openpaintmenu = "openpaintmenu";
inline constexpr std::string_view openupgradesmenu = "openupgradesmenu";
inline constexpr std::string_view opensellmenu = "opensellmenu";

// The ride window that the ride check opens.
inline constexpr std::string_view levelwindow = "levelwindow";

}  // namespace game::garage_keys
