#pragma once
// Field codecs and the registration builder. Include this in the .cpp that registers a class.
// A layer adds a field type by specialising FieldCodec<T> with read() and copy(). The JSON
// library is only declared here: codec bodies that look into a value live in .cpp files (or
// go through the helpers in detail), so component headers stay light to compile.
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/binding.h"
#include "engine/assets/load_context.h"
#include "engine/assets/registry.h"
#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

template <class T, class Enable = void>
struct FieldCodec;  // no codec: the type cannot be a registered field

template <class T>
struct PlainCopy {
    static void copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

namespace detail {
float readNumber(const nlohmann::json& j, LoadContext& ctx);
std::array<float, 4> readFloats(const nlohmann::json& j, LoadContext& ctx, size_t minN,
                                size_t maxN);
Color readColor(const nlohmann::json& j, LoadContext& ctx);
// The pieces the templated codecs below need, kept out of line so that this header (and every
// component header that includes it) stays free of the JSON library's body.
bool isNull(const nlohmann::json& j);
// The list's length; anything but a list fails.
size_t listSize(const nlohmann::json& j, LoadContext& ctx);
const nlohmann::json& listItem(const nlohmann::json& j, size_t i);
// A resource's name, written "name" or {"kind": "name"}; false for null (no resource).
bool resourceName(const nlohmann::json& j, LoadContext& ctx, std::string& name);
// An enumeration written by name or by its number; fails with the names it takes.
int readEnum(const nlohmann::json& j, LoadContext& ctx, const std::vector<std::string>& names);
// Each key and value of an object; anything but an object fails with `notObject`.
void forEachMember(const nlohmann::json& j, LoadContext& ctx, const char* notObject,
                   const std::function<void(const std::string&, const nlohmann::json&)>& each);
}  // namespace detail

template <>
struct FieldCodec<int> : PlainCopy<int> {
    static void read(int& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<float> : PlainCopy<float> {
    static void read(float& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void read(bool& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void read(std::string& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec2> : PlainCopy<Vec2> {
    static void read(Vec2& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Vec3> : PlainCopy<Vec3> {
    static void read(Vec3& v, const nlohmann::json& j, LoadContext& ctx);
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> : PlainCopy<Quat> {
    static void read(Quat& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static void read(Color& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Template> : PlainCopy<Template> {
    static void read(Template& v, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<Binding> {
    static void read(Binding& v, const nlohmann::json& j, LoadContext& ctx);
    static void copy(Binding& dst, const Binding& src, const CloneMap& m) {
        dst = src;
        dst.target = m.remap(src.target.get());
    }
};

// References to objects or components of the same file.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static void read(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (detail::isNull(j)) {
            v = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            ctx.deferObject(j, [&v](GameObject* o) { v = o; });
        } else {
            ctx.deferComponent(j, [&v](Component* c) {
                if (auto* t = dynamic_cast<T*>(c)) {
                    v = t;
                    return true;
                }
                return false;
            });
        }
    }
    static void copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& m) {
        dst = m.remap(src.get());
    }
};

// Resources of other layers, by name.
template <class K>
struct FieldCodec<Asset<K>> : PlainCopy<Asset<K>> {
    static void read(Asset<K>& v, const nlohmann::json& j, LoadContext& ctx) {
        std::string name;
        if (!detail::resourceName(j, ctx, name)) {
            v = {};
            return;
        }
        if (!AssetKinds::get().hasLoader(typeid(K))) {
            v = {name, nullptr};
            return;
        }
        v = Asset<K>::load(name);
        if (!v.ptr) ctx.fail("no resource named \"" + name + "\"");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        const size_t n = detail::listSize(j, ctx);
        v.clear();
        v.resize(n);  // deferred references point into the elements: size once
        for (size_t i = 0; i < n; ++i) FieldCodec<T>::read(v[i], detail::listItem(j, i), ctx);
    }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& m) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::copy(dst[i], src[i], m);
    }
};

namespace detail {
template <class... P>
struct FirstArg {
    using type = void;
};
template <class P>
struct FirstArg<P> {
    using type = std::decay_t<P>;
};
void argMismatch(std::string_view method, const char* wanted, const Arg& a);
// A number sent to a whole-number method: cut toward zero, as before; NaN, infinity or a value
// past the int range is refused like a wrong type (its cast would be undefined).
int wholeArg(std::string_view method, float f, const Arg& a);
}  // namespace detail

template <class C>
class ClassBuilder {
  public:
    using Class = C;
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A member of C or of one of its bases (a collider's shared fields, say).
    template <class T, class B>
    requires std::is_base_of_v<B, C> ClassBuilder& field(std::string name, T B::*member) {
        info_.fields.push_back(
            FieldInfo{std::move(name),
                      [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                          FieldCodec<T>::read(static_cast<C&>(c).*member, j, ctx);
                      },
                      [member](const Component& s, Component& d, const CloneMap& m) {
                          FieldCodec<T>::copy(static_cast<C&>(d).*member,
                                              static_cast<const C&>(s).*member, m);
                      }});
        return *this;
    }

    // A value held by a part of C (a member object that owns it): `at` returns a reference to
    // it, as in c.field("rpm", [](C& c) -> float& { return c.engine.rpm; }).
    template <class At>
    requires std::is_invocable_v<At, C&> && std::is_lvalue_reference_v<std::invoke_result_t<At, C&>>
    ClassBuilder& field(std::string name, At at) {
        using T = std::remove_reference_t<std::invoke_result_t<At, C&>>;
        info_.fields.push_back(
            FieldInfo{std::move(name),
                      [at](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                          FieldCodec<T>::read(at(static_cast<C&>(c)), j, ctx);
                      },
                      [at](const Component& s, Component& d, const CloneMap& m) {
                          FieldCodec<T>::copy(at(static_cast<C&>(d)),
                                              at(const_cast<C&>(static_cast<const C&>(s))), m);
                      }});
        return *this;
    }

    // A value C keeps behind a getter and a setter (a setter that tells someone of the change):
    // files and clones set it through the setter. The read starts from the current value, so a
    // codec that sets only the parts a file names keeps the rest.
    template <class G, class B1, class B2, class... P>
    requires std::is_base_of_v<B1, C> && std::is_base_of_v<B2, C>
    ClassBuilder& property(std::string name, G (B1::*get)() const, void (B2::*set)(P...)) {
        using T = std::remove_cvref_t<G>;
        static_assert(sizeof...(P) == 1, "a setter takes the value");
        info_.fields.push_back(
            FieldInfo{std::move(name),
                      [get, set](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                          C& self = static_cast<C&>(c);
                          T v = (self.*get)();
                          FieldCodec<T>::read(v, j, ctx);
                          (self.*set)(std::move(v));
                      },
                      [get, set](const Component& s, Component& d, const CloneMap& m) {
                          T v = (static_cast<C&>(d).*get)();
                          FieldCodec<T>::copy(v, (static_cast<const C&>(s).*get)(), m);
                          (static_cast<C&>(d).*set)(std::move(v));
                      }});
        return *this;
    }

    // void f(), void f(int), void f(float), void f(std::string) and the same returning Sequence.
    template <class R, class B, class... P>
    requires std::is_base_of_v<B, C> ClassBuilder& method(std::string name, R (B::*fn)(P...)) {
        static_assert(sizeof...(P) <= 1, "registered methods take at most one argument");
        constexpr bool isSeq = std::is_same_v<R, Sequence>;
        std::string n = name;
        info_.methods.push_back(MethodInfo{
            std::move(name),
            [fn, n](Component& c, const Arg& a) {
                C& self = static_cast<C&>(c);
                auto run = [&](auto&&... args) {
                    if constexpr (isSeq)
                        self.startSequence((self.*fn)(args...), n);
                    else
                        (self.*fn)(args...);
                };
                if constexpr (sizeof...(P) == 0) {
                    run();
                } else {
                    using A = typename detail::FirstArg<P...>::type;
                    if constexpr (std::is_same_v<A, int>) {
                        if (auto* i = std::get_if<int>(&a))
                            run(*i);
                        else if (auto* f = std::get_if<float>(&a))
                            run(detail::wholeArg(n, *f, a));
                        else if (!hasArg(a))
                            run(0);
                        else
                            detail::argMismatch(n, "a whole number", a);
                    } else if constexpr (std::is_same_v<A, float>) {
                        if (auto* f = std::get_if<float>(&a))
                            run(*f);
                        else if (auto* i = std::get_if<int>(&a))
                            run(static_cast<float>(*i));
                        else if (!hasArg(a))
                            run(0.0f);
                        else
                            detail::argMismatch(n, "a number", a);
                    } else if constexpr (std::is_same_v<A, std::string>) {
                        if (auto* s = std::get_if<std::string>(&a))
                            run(*s);
                        else if (!hasArg(a))
                            run(std::string());
                        else
                            detail::argMismatch(n, "a text", a);
                    } else {
                        static_assert(sizeof(A) == 0, "argument must be int, float or std::string");
                    }
                }
            },
            isSeq});
        return *this;
    }

    // A sequence reached by this name that runs fn on the component with the caller's argument:
    // a family of names over one routine (each name binding its own data).
    ClassBuilder& sequence(std::string name, std::function<Sequence(C&, const Arg&)> fn) {
        std::string n = name;
        info_.methods.push_back(MethodInfo{
            std::move(name),
            [fn = std::move(fn), n](Component& c, const Arg& a) {
                C& self = static_cast<C&>(c);
                self.startSequence(fn(self, a), n);
            },
            true});
        return *this;
    }

  private:
    ClassInfo& info_;
};

template <class C>
struct AutoRegister {
    AutoRegister(const char* name, void (*body)(ClassBuilder<C>&)) {
        ClassInfo& info = Registry::get().add(name, typeid(C));
        info.create = [] { return std::unique_ptr<Component>(new C()); };
        info.typeKey = detail::typeKey<C>();
        info.steps = detail::stepMask<C>();
        ClassBuilder<C> b(info);
        body(b);
    }
};

}  // namespace engine

// Inside a REGISTER_COMPONENT body: registers a member under its own name, so that
// REGISTER_FIELD(coins) is c.field("coins", &bikespawn::coins). A field whose file name differs
// from the member, or that is reached through a part or a setter, keeps the explicit form.
#define REGISTER_FIELD(member) \
    c.field(#member, &std::remove_reference_t<decltype(c)>::Class::member)

#define REGISTER_COMPONENT(Class)                                                     \
    static void register_##Class(::engine::ClassBuilder<Class>& c);                   \
    [[maybe_unused]] static const ::engine::AutoRegister<Class> autoRegister_##Class( \
        #Class, &register_##Class);                                                   \
    static void register_##Class([[maybe_unused]] ::engine::ClassBuilder<Class>& c)
