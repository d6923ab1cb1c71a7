#pragma once
// The games platform signing in at moped-backend: the local profile and its prompt are the
// embedded platform's; a sign-in then sends the profile's id and secret to the server, which
// registers them on the first sign-in (keeping only the secret's hash), checks them after, and
// answers with a token signed over the id and an expiry. The backend's cloud login checks that
// token and keys the account by the id.
#include <memory>
#include <string>

#include "services/http/Http.h"
#include "services/platform/EmbeddedPlatform.h"

namespace services {

class NetworkPlatform : public Platform {
  public:
    NetworkPlatform(std::unique_ptr<EmbeddedPlatform> local, Http& http, std::string backendUrl);

    void activate() override { local_->activate(); }
    bool active() const override { return local_->active(); }
    void signIn(engine::Owner owner, std::function<void(SignInStatus)> done) override;
    void authenticate(engine::Owner owner, std::function<void(bool)> done) override;
    bool authenticated() const override { return local_->authenticated() && !token_.empty(); }
    PlatformUser localUser() const override;
    std::string token() const override { return token_; }
    bool showLeaderboards() override { return local_->showLeaderboards(); }
    EmbeddedPlatform& local() { return *local_; }

  private:
    std::unique_ptr<EmbeddedPlatform> local_;
    Http& http_;
    std::string url_;
    std::string token_;
};

}  // namespace services
