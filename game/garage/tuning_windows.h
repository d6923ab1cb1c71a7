#pragma once
// The tuning windows share their way of opening: a window is moved to (0, -9990, 0) and its own
// animation slides it onto the screen; the windows it replaces are parked at (9990, -9990, 0).
#include <initializer_list>
#include <string_view>

namespace engine {
class Component;
}

namespace game::tuning_windows {

inline constexpr std::string_view finetuning = "finetuningmenuwindow";
inline constexpr std::string_view customrims = "tuningrimmenuwindow";
inline constexpr std::string_view gauges = "gaugesmenuwindow";
inline constexpr std::string_view levers = "levermenuwindow";

// The button click, then the window shown and the others parked, in that order.
void open(const engine::Component& by, std::string_view window,
          std::initializer_list<std::string_view> parked);

}  // namespace game::tuning_windows
