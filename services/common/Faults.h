#pragma once
// Failures an embedded service injects so the game's error paths can be played and tested:
// the whole service offline, one chosen call failing, and answers held back a number of frames.
#include <string>
#include <string_view>

namespace services {

class Settings;

struct Faults {
    bool offline = false;
    std::string failCall;  // the call (by name) that fails; empty: none
    int latencyFrames = 0;

    // Reads <service>.offline, <service>.failCall and <service>.latencyFrames.
    static Faults fromSettings(const Settings& s, std::string_view service);
    bool fails(std::string_view call) const { return !failCall.empty() && failCall == call; }
};

}  // namespace services
