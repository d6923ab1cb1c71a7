#pragma once
// File codecs for the rendering layer's own field types: named enumerations and viewport
// rectangles. Include in the .cpp that registers a rendering component.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/render/render_types.h"

namespace engine {

// Enumerations are written by name ("point") or by number.
template <class E>
struct EnumCodec : PlainCopy<E> {
    static void read(E& v, const nlohmann::json& j, LoadContext& ctx) {
        v = static_cast<E>(detail::readEnum(j, ctx, enumNames(E{})));
    }
};

template <>
struct FieldCodec<LightType> : EnumCodec<LightType> {};
template <>
struct FieldCodec<LightShadows> : EnumCodec<LightShadows> {};
template <>
struct FieldCodec<FogMode> : EnumCodec<FogMode> {};
template <>
struct FieldCodec<ClearFlags> : EnumCodec<ClearFlags> {};

template <>
struct FieldCodec<ViewRect> : PlainCopy<ViewRect> {
    static void read(ViewRect& v, const nlohmann::json& j, LoadContext& ctx) {
        auto a = detail::readFloats(j, ctx, 4, 4);
        v = {a[0], a[1], a[2], a[3]};
    }
};

}  // namespace engine
