#include "app/options.h"

#include <cstdlib>

namespace app {

namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
    try {
        size_t used = 0;
        if constexpr (std::is_floating_point_v<T>)
            out = std::stod(s, &used);
        else
            out = std::stoll(s, &used);
        return used == s.size() && out >= 0;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n)) {
                error = "--frames wants a whole number";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, s)) {
                error = "--seconds wants a number";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n)) {
                error = "--seed wants a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--save") {
            if (!value(o.saveDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetDir)) return std::nullopt;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    return o;
}

std::string usage() {
    return "usage: moped [--headless] [--frames N | --seconds S] [--scene NAME|INDEX] [--save "
           "DIR]\n"
           "             [--screenshot FILE] [--assets DIR] [--seed N]\n";
}

std::string defaultSaveDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/moped";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/moped";
    return "moped-save";
}

}  // namespace app
