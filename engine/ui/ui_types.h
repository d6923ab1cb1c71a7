#pragma once
// Small value types of the UI and how files write them. Pictures and fonts are held by name:
// the renderer owns the images and glyphs and looks the names up when it draws.
#include <string>

#include "engine/assets/fields.h"
#include "engine/math/vec.h"

namespace engine {

// {"sprite": "name"} or "name" in files; empty: no picture (a plain fill).
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};
// {"font": "name"} or "name"; empty: the game's default face.
struct FontRef {
    std::string name;
    bool operator==(const FontRef&) const = default;
};

// Where text sits in its rectangle: "UpperLeft", "MiddleCenter", "LowerRight" ...
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// How an image shows a fill amount below 1: "Horizontal" and "Vertical" grow from the left or
// bottom, "Radial360" sweeps clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A rectangle on the screen in pixels from the lower-left corner.
struct ScreenRect {
    Vec2 min, max;
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    Vec2 centre() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool overlaps(const ScreenRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    ScreenRect intersect(const ScreenRect& o) const;
};

template <>
struct FieldCodec<SpriteRef> : PlainCopy<SpriteRef> {
    static void read(SpriteRef& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<FontRef> : PlainCopy<FontRef> {
    static void read(FontRef& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<TextAnchor> : PlainCopy<TextAnchor> {
    static void read(TextAnchor& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<FillMethod> : PlainCopy<FillMethod> {
    static void read(FillMethod& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace engine
