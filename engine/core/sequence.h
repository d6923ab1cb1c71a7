#pragma once
// Timed sequences: C++20 coroutines owned by a component. A sequence runs until its first wait
// inside the call that starts it, then the scene resumes it when its wait is over:
//
//   engine::Sequence bikespawn::spawnLater() {
//       co_await engine::waitSeconds(0.9f);   // game seconds, stretched by the time scale
//       spawn();
//   }
//
// Awaiting another Sequence runs it inside this one; an error in it ends both.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace engine {

class Component;
struct Time;

enum class WaitKind { None, Frame, Seconds, RealSeconds, FixedStep, EndOfFrame };

// One running sequence as the scene sees it.
struct SequenceRunner {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::string name;
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;  // innermost suspended coroutine
    const Time* clock = nullptr;
    WaitKind wait = WaitKind::None;
    double until = 0;            // for Seconds / RealSeconds
    int64_t notBeforeFrame = 0;  // a wait never ends in the frame that started it
    bool cancelled = false;
    bool running = false;  // inside resume(): not to be freed now
};

class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        SequenceRunner* runner = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }
    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // Awaiting a sequence runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().runner = parent.promise().runner;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game seconds, stretched by the time scale.
inline detail::WaitAwaiter waitSeconds(float s) {
    return {WaitKind::Seconds, s};
}
// Real seconds: for menus that run while the game time is stopped.
inline detail::WaitAwaiter waitRealSeconds(float s) {
    return {WaitKind::RealSeconds, s};
}
inline detail::WaitAwaiter waitFrame() {
    return {WaitKind::Frame, 0};
}
inline detail::WaitAwaiter waitPhysicsStep() {
    return {WaitKind::FixedStep, 0};
}
inline detail::WaitAwaiter waitEndOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}

}  // namespace engine
