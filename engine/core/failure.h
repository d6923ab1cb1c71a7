#pragma once
// The failure barrier: an exception or a missing object inside a callback or a sequence step
// ends that operation with one plain log line, and the game goes on.
#include <exception>
#include <string>

namespace engine {

class Component;

void reportFailure(const Component* where, const char* what, const std::exception* e);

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
