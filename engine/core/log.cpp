/*
 * Writes each line to stderr unless quiet, and records it in a bounded in-memory tail shared by
 * the functions below.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <deque>

namespace engine {

namespace {
struct Tail {
    std::deque<std::string> lines;
    bool quiet = false;
};
Tail& tail() {
    static Tail t;
    return t;
}
constexpr size_t kTailSize = 512;
}  // namespace

void logLine(const std::string& line) {
    Tail& t = tail();
    if (!t.quiet) std::fprintf(stderr, "%s\n", line.c_str());
    t.lines.push_back(line);
    // Dropping the oldest after each push keeps at most 512 lines, so contains() cannot find a
    // line pushed out since.
    if (t.lines.size() > kTailSize) t.lines.pop_front();
}

namespace logtail {
std::vector<std::string> lines() {
    return {tail().lines.begin(), tail().lines.end()};
}
void clear() {
    tail().lines.clear();
}
bool contains(const std::string& fragment) {
    for (const auto& l : tail().lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
void setQuiet(bool quiet) {
    tail().quiet = quiet;
}
}  // namespace logtail

}  // namespace engine
