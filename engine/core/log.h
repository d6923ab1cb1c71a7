#pragma once
// The engine's plain-line log. Lines go to stderr and to a small in-memory tail that tests read.
#include <sstream>
#include <string>
#include <vector>

namespace engine {

void logLine(const std::string& line);

// log("spawned ", name, " at ", 3) writes one line from its pieces.
template <class... A>
void log(const A&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    logLine(s.str());
}

namespace logtail {
// The most recent lines (oldest first); clear() empties it. Meant for tests.
std::vector<std::string> lines();
void clear();
bool contains(const std::string& fragment);
// Stops echoing to stderr (the tail still records). Tests that provoke errors use it.
void setQuiet(bool quiet);
}  // namespace logtail

}  // namespace engine
