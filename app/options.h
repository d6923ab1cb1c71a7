#pragma once
// The game program's command line.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool realtime = false;            // --realtime: headless frames at the wall clock's pace
    std::optional<long long> frames;  // --frames N
    std::optional<double> seconds;    // --seconds S (game seconds)
    std::string scene;                // --scene NAME|INDEX; empty: build index 0
    std::string saveDir;              // --save DIR; empty: the user's data folder
    std::string screenshot;           // --screenshot FILE: render offscreen, write a PNG
    int width = 1280, height = 720;   // --size WxH (a portrait window: --size 720x1280)
    bool vsync = true;                // --no-vsync
    std::string assetDir;             // --assets DIR
    std::string settingsFile;         // --settings FILE: outside services' settings
    std::string input;                // --input FILE: a timeline of scripted input
    std::string report;               // --report FILE: a JSON summary written at exit
    unsigned long long seed = 1;      // --seed N
    bool help = false;
};

// The limits of the numbers, as --help states them: a run that would never end or a picture
// that could not be held in memory is refused up front.
constexpr long long kMaxFrames = 10'000'000;
constexpr double kMaxSeconds = 100'000;
constexpr long long kMinSide = 16, kMaxSide = 8192;

// Parses argv; on a bad argument returns nullopt and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
// The build index a --scene value gives as a number; -1 when it is no number (a scene name) or
// too long to be an index of any build list.
int sceneNumber(const std::string& s);
// The user's data folder for save data: $XDG_DATA_HOME/moped or ~/.local/share/moped.
std::string defaultSaveDir();

}  // namespace app
