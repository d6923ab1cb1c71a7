#pragma once
// A widget's event: the calls bound in the asset file (each with its own argument, or else the
// widget's value) and listeners added by code. Clones keep the bindings, not the listeners,
// since those usually point at the components that added them.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/failure.h"

namespace engine {

inline Arg uiArg() {
    return {};
}
inline Arg uiArg(float v) {
    return v;
}
inline Arg uiArg(int v) {
    return v;
}
inline Arg uiArg(bool v) {
    return v ? 1 : 0;
}
inline Arg uiArg(const std::string& v) {
    return v;
}

template <class... T>
struct UiEvent {
    std::vector<Binding> bindings;
    std::vector<std::function<void(T...)>> listeners;

    void addListener(std::function<void(T...)> f) { listeners.push_back(std::move(f)); }
    void removeAllListeners() { listeners.clear(); }
    size_t size() const { return bindings.size() + listeners.size(); }

    void invoke(const Component* owner, const T&... v) const {
        Arg value = uiArg(v...);
        // Copies: a call may add listeners or rebuild the widget.
        std::vector<Binding> bound = bindings;
        for (const Binding& b : bound) {
            if (hasArg(b.arg))
                b.invoke();
            else
                b.invoke(value);
        }
        auto calls = listeners;
        for (auto& f : calls) guard(owner, "UI event", [&] { f(v...); });
    }
};

template <class... T>
struct FieldCodec<UiEvent<T...>> {
    static void read(UiEvent<T...>& v, const nlohmann::json& j, LoadContext& ctx) {
        FieldCodec<std::vector<Binding>>::read(v.bindings, j, ctx);
    }
    static void copy(UiEvent<T...>& dst, const UiEvent<T...>& src, const CloneMap& m) {
        FieldCodec<std::vector<Binding>>::copy(dst.bindings, src.bindings, m);
        dst.listeners.clear();
    }
};

}  // namespace engine
