#pragma once
// Plain records inside components (a moped's tuning record, its wheel wiring) read from asset
// files as JSON objects, one key per member. A record lists its members once:
//
//   struct WheelSetting {
//       float Radius = 0.3f;
//       static constexpr auto fields() {
//           return std::make_tuple(game::member("Radius", &WheelSetting::Radius));
//       }
//   };
//
// Keys a file leaves out keep the record's defaults; a key the record does not have is an
// error, so a misspelt value in a template is caught when it loads, not on the road.
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/assets/fields.h"

namespace game {

template <class S, class M>
struct Member {
    const char* name;
    M S::*ptr;
};

template <class S, class M>
constexpr Member<S, M> member(const char* name, M S::*ptr) {
    return {name, ptr};
}

template <class T>
concept Record = requires {
    T::fields();
};

}  // namespace game

namespace engine {

template <class T>
struct FieldCodec<T, std::enable_if_t<game::Record<T>>> {
    static void read(T& v, const nlohmann::json& j, LoadContext& ctx) {
        const std::string outer = ctx.field;
        detail::forEachMember(j, ctx, "expected a record (an object of named values)",
                              [&](const std::string& key, const nlohmann::json& value) {
                                  bool known = false;
                                  std::apply(
                                      [&](auto... m) {
                                          ((known = known || readOne(v, m, key, value, ctx, outer)),
                                           ...);
                                      },
                                      T::fields());
                                  if (!known) {
                                      ctx.field = outer;
                                      ctx.fail("no value named \"" + key + "\" in this record");
                                  }
                              });
        ctx.field = outer;
    }
    static void copy(T& dst, const T& src, const CloneMap& map) {
        std::apply(
            [&](auto... m) {
                ((FieldCodec<std::remove_cvref_t<decltype(dst.*(m.ptr))>>::copy(dst.*(m.ptr),
                                                                                src.*(m.ptr), map)),
                 ...);
            },
            T::fields());
    }

  private:
    template <class M>
    static bool readOne(T& v, game::Member<T, M> m, const std::string& key,
                        const nlohmann::json& value, LoadContext& ctx, const std::string& outer) {
        if (key != m.name) return false;
        ctx.field = outer + "." + key;
        FieldCodec<M>::read(v.*(m.ptr), value, ctx);
        return true;
    }
};

}  // namespace engine
