#pragma once
// The embedded games platform. Its profile (a made-up user name, never the computer account's;
// an id; a secret) is made once in its own file in the save folder, so wiping the save keeps it.
// Sign-in modes (setting platform.prompt): "prompt" holds each sign-in until the player answers
// the platform's prompt (answerPrompt), and remembers an accept; "accept" signs in at once;
// "cancel" and "error" always answer cancelled or an internal error. Its tokens are signed with
// the key the embedded backend checks. Injects the failures of Faults (calls "signIn",
// "authenticate").
#include <filesystem>
#include <optional>
#include <string>

#include "services/common/Faults.h"
#include "services/platform/Platform.h"

namespace engine {
class Clock;
}

namespace services {

struct EmbeddedPlatformConfig {
    std::filesystem::path profileFile;  // empty: a profile in memory
    std::string mode = "prompt";
    std::string tokenKey;
    double tokenLifetimeSeconds = 3600;
    Faults faults;
};

class EmbeddedPlatform : public Platform {
  public:
    EmbeddedPlatform(engine::Completions& queue, const engine::Clock& clock,
                     EmbeddedPlatformConfig config);

    void activate() override { active_ = true; }
    bool active() const override { return active_; }
    void signIn(engine::Owner owner, std::function<void(SignInStatus)> done) override;
    void authenticate(engine::Owner owner, std::function<void(bool)> done) override;
    bool authenticated() const override { return signedIn_; }
    PlatformUser localUser() const override;
    std::string token() const override;
    bool showLeaderboards() override;

    // The platform's prompt: waiting for the player, and the player's answer.
    bool promptShown() const { return pending_.has_value(); }
    void answerPrompt(bool accept);
    Faults& faults() { return config_.faults; }
    // The profile (its secret is for the networked sign-in only; never log it).
    const PlatformUser& profile() const { return user_; }
    const std::string& profileSecret() const { return secret_; }

  private:
    struct Pending {
        engine::Owner owner;
        std::function<void(SignInStatus)> done;
    };
    void loadOrMakeProfile();
    void saveProfile() const;
    void finish(engine::Owner owner, std::function<void(SignInStatus)> done, SignInStatus s);

    engine::Completions& queue_;
    const engine::Clock& clock_;
    EmbeddedPlatformConfig config_;
    PlatformUser user_;
    std::string secret_;
    bool accepted_ = false;  // the player accepted the prompt once (kept in the profile)
    bool active_ = false;
    bool signedIn_ = false;
    std::optional<Pending> pending_;
};

}  // namespace services
