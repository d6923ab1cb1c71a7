/*
 * Turns JSON values into sprite and font names and UI enums, and intersects screen rectangles. The
 * two name codecs share one reader and the two enum codecs another; each reader hands input it
 * can't use to ctx.fail.
 */
#include "engine/ui/ui_types.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace engine {

ScreenRect ScreenRect::intersect(const ScreenRect& o) const {
    ScreenRect r{{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                 {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    // Ranges 0 to 10 and 20 to 30 give min 20 and max 10; max is raised to 20, so rectangles that
    // don't meet yield zero size, never a negative one.
    if (r.max.x < r.min.x) r.max.x = r.min.x;
    if (r.max.y < r.min.y) r.max.y = r.min.y;
    return r;
}

namespace {
std::string resourceName(const nlohmann::json& j, LoadContext& ctx, const char* kind) {
    if (j.is_null()) return {};
    if (j.is_string()) return j.get<std::string>();
    // The single entry's value is taken whatever its key; kind only words the error.
    if (j.is_object() && j.size() == 1 && j.begin().value().is_string())
        return j.begin().value().get<std::string>();
    ctx.fail(std::string("expected the name of a ") + kind);
}

// A name's place in the list is cast to the enum, so names must keep the enum's order: for
// TextAnchor both 4 and "MiddleCenter" give MiddleCenter.
template <class E, size_t N>
E readEnum(const nlohmann::json& j, LoadContext& ctx, const std::array<const char*, N>& names) {
    if (j.is_number_integer()) {
        int i = j.get<int>();
        if (i >= 0 && i < static_cast<int>(N)) return static_cast<E>(i);
    } else if (j.is_string()) {
        for (size_t i = 0; i < N; ++i)
            if (j.get<std::string>() == names[i]) return static_cast<E>(i);
    }
    std::string all;
    for (const char* n : names) all += std::string(all.empty() ? "" : ", ") + n;
    // No value is returned after this, so the function relies on fail not coming back.
    ctx.fail("expected one of " + all);
}
}  // namespace

void FieldCodec<SpriteRef>::read(SpriteRef& v, const nlohmann::json& j, LoadContext& ctx) {
    v.name = resourceName(j, ctx, "sprite");
}
void FieldCodec<FontRef>::read(FontRef& v, const nlohmann::json& j, LoadContext& ctx) {
    v.name = resourceName(j, ctx, "font");
}
void FieldCodec<TextAnchor>::read(TextAnchor& v, const nlohmann::json& j, LoadContext& ctx) {
    v = readEnum<TextAnchor>(j, ctx,
                             std::array<const char*, 9>{"UpperLeft", "UpperCenter", "UpperRight",
                                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                        "LowerLeft", "LowerCenter", "LowerRight"});
}
void FieldCodec<FillMethod>::read(FillMethod& v, const nlohmann::json& j, LoadContext& ctx) {
    v = readEnum<FillMethod>(
        j, ctx, std::array<const char*, 4>{"None", "Horizontal", "Vertical", "Radial360"});
}

}  // namespace engine
