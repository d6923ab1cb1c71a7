#include "engine/assets/fields.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {

float readNumber(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number");
    const double d = j.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) ctx.fail("number out of range");
    return static_cast<float>(d);
}

std::array<float, 4> readFloats(const nlohmann::json& j, LoadContext& ctx, size_t minN,
                                size_t maxN) {
    std::array<float, 4> out{0, 0, 0, 1};
    if (!j.is_array() || j.size() < minN || j.size() > maxN)
        ctx.fail("expected a list of " + std::to_string(minN) +
                 (minN == maxN ? "" : " to " + std::to_string(maxN)) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) out[i] = readNumber(j[i], ctx);
    return out;
}

Color readColor(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                auto hex = [&](size_t at) {
                    return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f;
                };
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

void argMismatch(std::string_view method, const char* wanted, const Arg& a) {
    throw std::invalid_argument(std::string(method) + " wants " + wanted + ", got " + argText(a));
}

int wholeArg(std::string_view method, float f, const Arg& a) {
    // 2^31 is exact in float; every float below it truncates into the int range.
    if (!(f > -2147483904.0f && f < 2147483648.0f))
        argMismatch(method, "a whole number within the int range", a);
    return static_cast<int>(f);
}

}  // namespace detail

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
    if (ctx.engine() && !ctx.engine()->templates().exists(name))
        ctx.fail("no template named \"" + name + "\"");
    v.name = name;
}

Arg argFromJson(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return {};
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
