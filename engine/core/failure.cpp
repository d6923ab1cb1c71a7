/*
 * Turns an exception caught by guard() into one log line naming the component, its object and the
 * operation. Those caused by a missing object read "stopped" instead of "failed" and also enter a
 * tally, which grows until reset().
 */
#include "engine/core/failure.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

void reportFailure(const Component* where, const char* what, const std::exception* e) {
    std::string at;
    if (where && where->gameObject())
        at = std::string(where->className()) + " on \"" + where->gameObject()->name() + "\"";
    else if (where)
        at = std::string(where->className());
    std::string why = e ? e->what() : "unknown error";
    // A null e casts to null, so an unknown exception counts as a failure.
    bool missing = dynamic_cast<const MissingObject*>(e) != nullptr;
    std::string line = (at.empty() ? std::string() : at + ": ") + what +
                       (missing ? " stopped: " : " failed: ") + why;
    if (missing) stopped::note(line);
    logLine(line);
}

namespace stopped {
namespace {
struct Tally {
    int count = 0;
    std::vector<std::string> first;
};
Tally& tally() {
    static Tally t;
    return t;
}
}  // namespace
void note(const std::string& line) {
    Tally& t = tally();
    ++t.count;
    // After 12 stops count() gives 12, while firstLines() still holds the first ten.
    if (t.first.size() < kKeptLines) t.first.push_back(line);
}
int count() {
    return tally().count;
}
const std::vector<std::string>& firstLines() {
    return tally().first;
}
void reset() {
    tally() = Tally{};
}
}  // namespace stopped

}  // namespace engine
