#pragma once
// What the player-settings widgets share: the settings keys, the moped the ride camera follows
// (none in the garage), the ride camera, the click and the label in a button's child 0.
#include <string>
#include <string_view>

namespace engine {
class Component;
}

namespace game {

class BikeCamera;
class BikeControl;

namespace settings {

inline constexpr std::string_view kVolume = "volume";
inline constexpr std::string_view kMusaVolume = "musavolume";    // the garage's music
inline constexpr std::string_view kMusaVolume2 = "musavolume2";  // every other scene's
inline constexpr std::string_view kSensitivy = "sensitivy";
inline constexpr std::string_view kOnkomusaa = "onkomusaa";
inline constexpr std::string_view kMusa = "musa";
inline constexpr std::string_view kIsmuted = "ismuted";
inline constexpr std::string_view kGearss = "gearss";
inline constexpr std::string_view kJoystikkii = "joystikkii";
inline constexpr std::string_view kRealistic = "realistic";

// The ride camera on "Main Camera", or null.
BikeCamera* rideCamera(const engine::Component& from);
// The moped the ride camera follows, or null (the garage has none).
BikeControl* riddenMoped(const engine::Component& from);
void label(const engine::Component& on, const std::string& text);
// The listener volume a scene starts with: silent while muted, else the stored volume (full
// while none is stored), whichever widget starts first.
float startVolume(const engine::Component& from);

}  // namespace settings
}  // namespace game
