/*
 * Turns JSON values into typed fields, call arguments and bindings. The codecs lean on the detail
 * helpers, which check a value's shape and range before converting it and report a mismatch
 * through ctx.fail; the code counts on that call not returning. References to objects cannot be
 * settled while a value is being read, so a binding stores its plain parts at once and leaves its
 * target to a deferred callback.
 */
#include "engine/assets/fields.h"

#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {

float readNumber(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number");
    const double d = j.get<double>();
    // Checked as a double, before narrowing: 1e39 fits a double but no float. The negated
    // comparison also refuses NaN, which fails every ordering test.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) ctx.fail("number out of range");
    return static_cast<float>(d);
}

std::array<float, 4> readFloats(const nlohmann::json& j, LoadContext& ctx, size_t minN,
                                size_t maxN) {
    // The fourth slot starts at 1 so that a colour given as three numbers comes out opaque. With
    // four slots, maxN must not exceed 4.
    std::array<float, 4> out{0, 0, 0, 1};
    if (!j.is_array() || j.size() < minN || j.size() > maxN)
        ctx.fail("expected a list of " + std::to_string(minN) +
                 (minN == maxN ? "" : " to " + std::to_string(maxN)) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) out[i] = readNumber(j[i], ctx);
    return out;
}

// List components are taken as written, without clamping to 0..1; only the text form is scaled
// down from 0..255.
Color readColor(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                auto hex = [&](size_t at) {
                    return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f;
                };
                // "#ff8000" gives 1, 128/255 (about 0.502), 0 and alpha 1. A pair stoi cannot
                // parse throws; the empty catch lets it fall through to the same message as a text
                // of the wrong length.
                try {
                    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
                } catch (const std::exception&) {
                }
            }
        }
        ctx.fail("expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    }
    auto a = readFloats(j, ctx, 3, 4);
    return {a[0], a[1], a[2], a[3]};
}

bool isNull(const nlohmann::json& j) {
    return j.is_null();
}

size_t listSize(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected a list");
    return j.size();
}

// No bounds check here: i must be below what listSize returned.
const nlohmann::json& listItem(const nlohmann::json& j, size_t i) {
    return j[i];
}

// In the object form the key is not compared with anything, only the value counts. On null, name
// is left untouched.
bool resourceName(const nlohmann::json& j, LoadContext& ctx, std::string& name) {
    if (j.is_string())
        name = j.get<std::string>();
    else if (j.is_object() && j.size() == 1 && j.begin().value().is_string())
        name = j.begin().value().get<std::string>();
    else if (j.is_null())
        return false;
    else
        ctx.fail("expected the name of a resource");
    return true;
}

// A number is an index into names, so the order of that list is part of the file format; a text
// must match an entry exactly, case included.
int readEnum(const nlohmann::json& j, LoadContext& ctx, const std::vector<std::string>& names) {
    if (j.is_number_integer()) {
        int i = j.get<int>();
        if (i < 0 || i >= static_cast<int>(names.size())) ctx.fail("value out of range");
        return i;
    }
    if (!j.is_string()) ctx.fail("expected a name");
    std::string s = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return static_cast<int>(i);
    std::string all;
    for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
    ctx.fail("expected one of " + all);
}

void forEachMember(const nlohmann::json& j, LoadContext& ctx, const char* notObject,
                   const std::function<void(const std::string&, const nlohmann::json&)>& each) {
    if (!j.is_object()) ctx.fail(notObject);
    // nlohmann::json keeps object keys sorted, so members arrive in key order, not in the order of
    // the file.
    for (auto it = j.begin(); it != j.end(); ++it) each(it.key(), it.value());
}

// Throws instead of using ctx.fail, as a method call has no LoadContext at hand.
void argMismatch(std::string_view method, const char* wanted, const Arg& a) {
    throw std::invalid_argument(std::string(method) + " wants " + wanted + ", got " + argText(a));
}

// The lower bound is the first float below -2^31, excluded by the strict comparison, so -2^31
// itself still passes. 2.9 gives 2 and -2.9 gives -2.
int wholeArg(std::string_view method, float f, const Arg& a) {
    // 2^31 is exact in float; every float below it truncates into the int range.
    if (!(f > -2147483904.0f && f < 2147483648.0f))
        argMismatch(method, "a whole number within the int range", a);
    return static_cast<int>(f);
}

}  // namespace detail

void FieldCodec<int>::read(int& v, const nlohmann::json& j, LoadContext& ctx) {
    auto outOfRange = [&ctx] {
        ctx.fail("whole number out of range (" + std::to_string(INT_MIN) + " to " +
                 std::to_string(INT_MAX) + ")");
    };
    if (j.is_boolean()) {
        v = j.get<bool>() ? 1 : 0;
        return;
    }
    // Whole numbers are read as they are written: through a float, button codes of eight
    // and more digits would come out as their neighbours.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > INT_MAX) outOfRange();
    // Unsigned values count as integers too, so the check above has to come first:
    // 18446744073709551615 read as long long would turn into -1 and pass the range test.
    if (j.is_number_integer()) {
        const long long n = j.get<long long>();
        if (n < INT_MIN || n > INT_MAX) outOfRange();
        v = static_cast<int>(n);
        return;
    }
    // Written with a fraction or an exponent (3e9, 1e10): whole and in range, or an error.
    float f = detail::readNumber(j, ctx);
    if (f != std::floor(f)) ctx.fail("expected a whole number");
    // The upper bound is exclusive because INT_MAX has no exact float; the nearest one is 2^31,
    // already too large to cast. 1e3 gives 1000, 3e9 is refused.
    if (!(f >= -2147483648.0f && f < 2147483648.0f)) outOfRange();
    v = static_cast<int>(f);
}

void FieldCodec<float>::read(float& v, const nlohmann::json& j, LoadContext& ctx) {
    v = detail::readNumber(j, ctx);
}

// Numbers are accepted as well: 0 is false and anything else, 0.5 included, is true.
void FieldCodec<bool>::read(bool& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_boolean())
        v = j.get<bool>();
    else
        v = detail::readNumber(j, ctx) != 0;
}

void FieldCodec<std::string>::read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a text");
    v = j.get<std::string>();
}

void FieldCodec<Vec2>::read(Vec2& v, const nlohmann::json& j, LoadContext& ctx) {
    auto a = detail::readFloats(j, ctx, 2, 2);
    v = {a[0], a[1]};
}

void FieldCodec<Vec3>::read(Vec3& v, const nlohmann::json& j, LoadContext& ctx) {
    auto a = detail::readFloats(j, ctx, 3, 3);
    v = {a[0], a[1], a[2]};
}

// Takes exactly three angles, so a quaternion written as four numbers is refused.
void FieldCodec<Quat>::read(Quat& v, const nlohmann::json& j, LoadContext& ctx) {
    auto a = detail::readFloats(j, ctx, 3, 3);
    v = Quat::euler(a[0], a[1], a[2]);
}

void FieldCodec<Color>::read(Color& v, const nlohmann::json& j, LoadContext& ctx) {
    v = detail::readColor(j, ctx);
}

void FieldCodec<Template>::read(Template& v, const nlohmann::json& j, LoadContext& ctx) {
    std::string name;
    if (j.is_null()) {
        v = {};
        return;
    }
    if (j.is_string())
        name = j.get<std::string>();
    else if (j.is_object() && j.contains("template") && j["template"].is_string())
        name = j["template"].get<std::string>();
    else
        ctx.fail("expected a template {\"template\": \"name\"}");
    // The name can only be checked when the context has an engine; without one it is stored as it
    // stands.
    if (ctx.engine() && !ctx.engine()->templates().exists(name))
        ctx.fail("no template named \"" + name + "\"");
    v.name = name;
}

Arg argFromJson(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return {};
    // Keeps whole numbers apart from fractions: 3 becomes an int argument, 3.0 a float. Going
    // through the int codec refuses values outside the int range. Booleans match none of the
    // branches and fail.
    if (j.is_number_integer()) {
        int v = 0;
        FieldCodec<int>::read(v, j, ctx);
        return v;
    }
    if (j.is_number()) return detail::readNumber(j, ctx);
    if (j.is_string()) return j.get<std::string>();
    ctx.fail("an argument is a whole number, a number or a text");
}

void FieldCodec<Binding>::read(Binding& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") ||
        !j["method"].is_string())
        ctx.fail("expected a binding {\"target\": {\"ref\": \"id\"}, \"method\": \"name\"}");
    v.method = j["method"].get<std::string>();
    v.component = j.contains("component") ? j["component"].get<std::string>() : std::string();
    v.arg = j.contains("arg") ? argFromJson(j["arg"], ctx) : Arg{};
    // The callback keeps references to v and ctx, so both must stay alive and in place until it
    // runs; a binding moved in the meantime would leave it writing to the old spot. It reads
    // v.method and v.component, which are already filled in above.
    ctx.deferObject(j["target"], [&v, &ctx](GameObject* o) {
        v.target = o;
        // A binding to a method no component of the target has is a mistake in the file.
        for (auto& c : o->components())
            if (c->classInfo() && c->classInfo()->method(v.method) &&
                (v.component.empty() || c->className() == v.component))
                return;
        ctx.fail("\"" + o->name() + "\" has no method \"" + v.method + "\"");
    });
}

}  // namespace engine
