#pragma once
// Small value types of the rendering layer shared by components and the drawing side.
#include <string>
#include <vector>

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };
enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class ClearFlags { SolidColor, Depth, Nothing };

inline const std::vector<std::string>& enumNames(LightType) {
    static const std::vector<std::string> n{"directional", "point", "spot"};
    return n;
}
inline const std::vector<std::string>& enumNames(LightShadows) {
    static const std::vector<std::string> n{"none", "hard", "soft"};
    return n;
}
inline const std::vector<std::string>& enumNames(FogMode) {
    static const std::vector<std::string> n{"linear", "exponential", "exponentialSquared"};
    return n;
}
inline const std::vector<std::string>& enumNames(ClearFlags) {
    static const std::vector<std::string> n{"color", "depth", "nothing"};
    return n;
}

// A part of the screen or target in 0..1 units from the bottom-left.
struct ViewRect {
    float x = 0, y = 0, w = 1, h = 1;
    bool operator==(const ViewRect&) const = default;
};

}  // namespace engine
