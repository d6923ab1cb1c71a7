#pragma once
// The games platform: an interactive sign-in, the local user's name and id, a yes/no
// authentication of the local user, the platform's own leaderboard screen, and a signed token
// that the game backend checks for the cloud save's session. Answers come through the engine's
// completion queue, on the game thread, once each; an answer whose owner is gone is dropped.
#include <functional>
#include <string>

#include "engine/core/completions.h"

namespace services {

enum class SignInStatus { Success, InternalError, Canceled };
const char* signInStatusName(SignInStatus s);  // "Success", "InternalError", "Canceled"

struct PlatformUser {
    std::string userName;
    std::string userId;
};

class Platform {
  public:
    virtual ~Platform() = default;
    // Makes the platform the game's social interface (before signing in).
    virtual void activate() = 0;
    virtual bool active() const = 0;
    // The platform shows its own sign-in screen when it needs one.
    virtual void signIn(engine::Owner owner, std::function<void(SignInStatus)> done) = 0;
    virtual void authenticate(engine::Owner owner, std::function<void(bool)> done) = 0;
    virtual bool authenticated() const = 0;
    // Valid once signed in; empty before.
    virtual PlatformUser localUser() const = 0;
    // The token for the backend's cloud session; empty until signed in. Never log or show it.
    virtual std::string token() const = 0;
    // The platform's leaderboard screen; false (with a log line) when it cannot be shown.
    virtual bool showLeaderboards() = 0;
};

}  // namespace services
