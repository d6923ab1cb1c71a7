/*
 * Turns the backend's callback calls into plain function calls that return an Answer. Each wrapper
 * hands run() a small lambda that starts one request; run() supplies the two callbacks, pumps the
 * engine's frames until one fires, and copies out what it stored. The login calls also set the
 * title id first, so a test picks its title by changing the public field before logging in.
 * Failures to answer, or to answer exactly once, are reported as test failures inside run().
 */
#pragma once
// Drives a Backend from a test: each call runs frames until its one answer arrives and returns
// it, counting how many callbacks ran (exactly one, or none when the owner is gone).
#include <gtest/gtest.h>

#include <variant>

#include "services/backend/client/Backend.h"
#include "tests/services/support/loopback.h"

namespace servicetest {

// Holds the value or the error, whichever callback ran; after a time-out both are empty and
// callbacks is 0.
template <class T>
struct Answer {
    std::optional<T> value;
    std::optional<services::BackendError> error;
    int callbacks = 0;
    bool ok() const { return value.has_value(); }
    // Empty when there was no error, so a test can compare it without checking first.
    std::string message() const { return error ? error->message : std::string(); }
};

class BackendDriver {
  public:
    BackendDriver(engine::Engine& e, services::Backend& b) : engine_(e), b_(b) {}
    services::Backend& backend() { return b_; }

    // T has to be named by the caller, since it can't be deduced from the callables. `start`
    // receives the owner, the success callback and the error callback, in that order.
    template <class T, class F>
    Answer<T> run(F&& start, engine::Owner owner = {}) {
        // Shared with both callbacks, so one that arrives after this call has timed out still
        // writes to live memory.
        auto a = std::make_shared<Answer<T>>();
        start(owner, [a](const T& v) { a->value = v, ++a->callbacks; },
              [a](const services::BackendError& e) { a->error = e, ++a->callbacks; });
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value;
        // a time-out is recorded and the empty answer is still returned.
        EXPECT_TRUE(runUntil(engine_, [&] { return a->callbacks > 0; }));
        // Two more frames give a wrongly repeated callback the chance to show up in the count
        // below.
        engine_.runFrames(2);
        EXPECT_EQ(a->callbacks, 1);
        return *a;
    }

    Answer<services::LoginResult> login(const std::string& secret, bool create = true) {
        b_.setTitleId(title);
        // Capturing by reference works because run() calls this lambda before it returns, while
        // the arguments are still alive.
        return run<services::LoginResult>([&](auto o, auto ok, auto err) {
            b_.loginWithCustomId(secret, create, o, ok, err);
        });
    }
    Answer<services::LoginResult> loginPlatform(const std::string& token) {
        b_.setTitleId(title);
        return run<services::LoginResult>([&](auto o, auto ok, auto err) {
            b_.loginWithPlatformToken(token, o, ok, err);
        });
    }
    Answer<services::Done> name(const std::string& n) {
        return run<services::Done>(
            [&](auto o, auto ok, auto err) { b_.updateDisplayName(n, o, ok, err); });
    }
    Answer<services::Done> post(services::Statistics s) {
        return run<services::Done>(
            [&](auto o, auto ok, auto err) { b_.updateStatistics(s, o, ok, err); });
    }
    Answer<services::Board> top(const std::string& stat, int start, int rows,
                                services::ProfileFields f = {}) {
        return run<services::Board>([&](auto o, auto ok, auto err) {
            b_.getLeaderboard(stat, start, rows, f, o, ok, err);
        });
    }
    Answer<services::Board> around(const std::string& stat, int rows,
                                   services::ProfileFields f = {}) {
        return run<services::Board>([&](auto o, auto ok, auto err) {
            b_.getLeaderboardAroundPlayer(stat, rows, f, o, ok, err);
        });
    }
    Answer<services::PlayerProfile> profile(const std::string& id, services::ProfileFields f) {
        return run<services::PlayerProfile>(
            [&](auto o, auto ok, auto err) { b_.getPlayerProfile(id, f, o, ok, err); });
    }
    Answer<services::Done> putData(services::Session s, std::map<std::string, std::string> d,
                                   services::Visibility v) {
        return run<services::Done>(
            [&](auto o, auto ok, auto err) { b_.updateUserData(s, d, v, o, ok, err); });
    }
    Answer<services::UserData> data(services::Session s, const std::string& id) {
        return run<services::UserData>(
            [&](auto o, auto ok, auto err) { b_.getUserData(s, id, o, ok, err); });
    }

    // Read only by the login calls: a change takes effect at the next login, not on requests in
    // between.
    std::string title = "M0PED";

  private:
    // Both are references, so the engine and the backend must outlive the driver.
    engine::Engine& engine_;
    services::Backend& b_;
};

}  // namespace servicetest
