/*
 * Turns the command-line words into an Options value and supplies the usage text, the scene index
 * and the fallback save folder that main works with. parseOptions walks the words once from left
 * to right, takes an option's value from the word after it, and stops at the first bad one with a
 * message. Only single options are judged here; combinations such as --headless with --screenshot
 * are refused by main. An option given twice keeps its last value.
 */
#include "app/options.h"

#include <cstdlib>
#include <limits>

namespace app {

namespace {
// A whole number or a number from 0 to `max`; anything else (signs, spaces, NaN, infinities,
// numbers past the limit) is refused.
template <class T>
bool parseNumber(const std::string& s, T& out, T max) {
    // stod and stoll throw both on text without a number and on a value too large for the type;
    // the catch turns either into a plain refusal.
    try {
        size_t used = 0;
        if constexpr (std::is_floating_point_v<T>)
            out = std::stod(s, &used);
        else
            out = std::stoll(s, &used);
        // "12abc" stops after 2 of 5 characters and is refused, as is "1e3" for a whole number,
        // while a double reads it as 1000. NaN fails the comparisons. A refused value may already
        // be in out, so use out only after true.
        return used == s.size() && out >= 0 && out <= max;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i, captured by reference, onto the value so that the loop does not read it as an
        // option. The next word is taken whatever it looks like: "--scene --headless" asks for a
        // scene named "--headless".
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
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--help" || a == "-h") {
            // Does not end the parse: a bad argument further on still gives an error instead of
            // the help.
            o.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n, kMaxFrames)) {
                error = "--frames wants a whole number from 0 to " + std::to_string(kMaxFrames);
                return std::nullopt;
            }
            // Being optional, 0 stays distinct from not given. When --seconds is set too, main
            // goes by the frames.
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, s, kMaxSeconds)) {
                // The cast keeps the limit readable: to_string of the double would print
                // 100000.000000.
                error = "--seconds wants a number from 0 to " +
                        std::to_string(static_cast<long long>(kMaxSeconds));
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n, std::numeric_limits<long long>::max())) {
                error = "--seed wants a whole number from 0 up";
                return std::nullopt;
            }
            // Loses nothing, since parseNumber has refused negatives; seeds above the long long
            // maximum cannot be given.
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--save") {
            if (!value(o.saveDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            long long w = 0, h = 0;
            // "1280x720" splits at 4 into "1280" and "720". The npos test must come first, as npos
            // + 1 would wrap to 0. An empty side, as in "800x", is refused by parseNumber, which
            // checks the upper limit but knows no minimum but 0.
            size_t x = v.find('x');
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w, kMaxSide) ||
                !parseNumber(v.substr(x + 1), h, kMaxSide) || w < kMinSide || h < kMinSide) {
                error = "--size wants WIDTHxHEIGHT in pixels, each " + std::to_string(kMinSide) +
                        " to " + std::to_string(kMaxSide) + ", e.g. 1280x720";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--assets") {
            if (!value(o.assetDir)) return std::nullopt;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.input)) return std::nullopt;
        } else if (a == "--report") {
            if (!value(o.report)) return std::nullopt;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    return o;
}

// The limits are written out by hand here, unlike in the error messages, so a change to the
// constants in options.h must be repeated in this text.
std::string usage() {
    return "usage: moped [--headless [--realtime] | --screenshot FILE] [--frames N | --seconds S]\n"
           "             [--scene NAME|INDEX] [--save DIR] [--assets DIR] [--seed N]\n"
           "             [--size WxH] [--no-vsync] [--settings FILE]\n"
           "             [--input FILE] [--report FILE]\n"
           "  --frames 0 to 10000000, --seconds 0 to 100000 (game seconds), --size each side\n"
           "  16 to 8192 pixels, --scene a name or a build index of assets/scenes/build.json.\n"
           "  without --headless the game opens a window (or runs headless when there is no\n"
           "  display); --realtime paces a headless run at 60 frames a wall-clock second, as\n"
           "  a window does (games riding together on the network keep time with each other);\n"
           "  --screenshot renders offscreen and writes a PNG after N frames (by default once\n"
           "  the scene has loaded and the --input timeline has played).\n"
           "  --settings names the outside services' settings (JSON; MOPED_* variables\n"
           "  override it); without it the game uses its embedded, offline services.\n"
           "  --input plays a timeline of input (JSON, docs/scripted-rides.md); --report\n"
           "  writes what the run did (JSON) when it ends.\n";
}

int sceneNumber(const std::string& s) {
    // Nine digits give at most 999999999, which fits a 32-bit int, so stoi cannot throw. Leading
    // zeros pass: "007" is 7. Whether the index exists is for the caller to check.
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(s);
}

std::string defaultSaveDir() {
    // A variable that is set but empty counts as unset, which avoids a path at the file system's
    // root.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/moped";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/moped";
    // With neither variable the folder is relative to the working directory.
    return "moped-save";
}

}  // namespace app
