#pragma once
// The failure barrier: an exception or a missing object inside a callback or a sequence step
// ends that operation with one plain log line, and the game goes on.
#include <exception>
#include <string>
#include <vector>

namespace engine {

class Component;

void reportFailure(const Component* where, const char* what, const std::exception* e);

// The operations stopped by a missing object since the engine started (a ride's report says
// how many and which came first).
namespace stopped {
inline constexpr size_t kKeptLines = 10;
void note(const std::string& line);
int count();
const std::vector<std::string>& firstLines();
void reset();
}  // namespace stopped

template <class F>
bool guard(const Component* where, const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        reportFailure(where, what, &e);
    } catch (...) {
        reportFailure(where, what, nullptr);
    }
    return false;
}

}  // namespace engine
