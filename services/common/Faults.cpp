/*
 * Fills a Faults from the settings whose names begin with the service's name.
 */
#include "services/common/Faults.h"

#include <algorithm>

#include "services/settings/Settings.h"

namespace services {

Faults Faults::fromSettings(const Settings& s, std::string_view service) {
    std::string p(service);
    Faults f;
    f.offline = s.flag(p + ".offline");
    f.failCall = s.text(p + ".failCall");
    // Clamped before the cast to int: -5 gives 0, 250000 gives 100000.
    f.latencyFrames = static_cast<int>(std::clamp<long long>(s.number(p + ".latencyFrames"), 0,
                                                             100000));
    return f;
}

}  // namespace services
