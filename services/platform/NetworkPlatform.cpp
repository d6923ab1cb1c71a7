/*
 * Signs in with two steps in a row: the embedded platform's own sign-in, then a POST of the
 * profile's id and secret to the backend, whose token is kept in token_. The player counts as
 * authenticated when both have succeeded, so localUser stays empty after a local accept alone. The
 * callbacks use this object directly, so it must still exist when they run.
 */
#include "services/platform/NetworkPlatform.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace services {

// Trailing slashes go, because signIn appends a path that begins with one.
NetworkPlatform::NetworkPlatform(std::unique_ptr<EmbeddedPlatform> local, Http& http,
                                 std::string backendUrl)
    : local_(std::move(local)), http_(http), url_(std::move(backendUrl)) {
    while (!url_.empty() && url_.back() == '/') url_.pop_back();
}

void NetworkPlatform::signIn(engine::Owner owner, std::function<void(SignInStatus)> done) {
    local_->signIn(owner, [this, owner, done](SignInStatus s) {
        if (s != SignInStatus::Success) {
            if (done) done(s);
            return;
        }
        HttpCall call;
        call.method = "POST";
        call.url = url_ + "/v1/platform/signin";
        call.headers.push_back({"Content-Type", "application/json"});
        call.body = nlohmann::json{{"id", local_->profile().userId},
                                   {"secret", local_->profileSecret()}}
                        .dump();
        http_.send(std::move(call), owner, [this, done](const HttpResponse& r) {
            std::string token;
            if (r.ok()) {
                // With exceptions turned off, a malformed body parses to a discarded value, which
                // is no object, so it ends as an empty token like a refusal does.
                auto j = nlohmann::json::parse(r.body, nullptr, false);
                if (j.is_object() && j.contains("token") && j["token"].is_string())
                    token = j["token"].get<std::string>();
            }
            if (token.empty()) {
                // The reason, never the secret or a token.
                auto j = nlohmann::json::parse(r.body, nullptr, false);
                std::string why = r.networkError() ? r.error
                                  : j.is_object()  ? j.value("error", r.error)
                                                   : r.error;
                engine::log("platform: the sign-in server refused the profile: ", why);
                // An earlier token is dropped too, which makes authenticated() false although the
                // embedded platform remains signed in.
                token_.clear();
                if (done) done(SignInStatus::InternalError);
                return;
            }
            token_ = std::move(token);
            if (done) done(SignInStatus::Success);
        });
    });
}

void NetworkPlatform::authenticate(engine::Owner owner, std::function<void(bool)> done) {
    // With a token in hand no request goes out; the embedded platform answers, and its
    // "authenticate" fault still counts.
    if (authenticated()) {
        local_->authenticate(owner, std::move(done));
        return;
    }
    signIn(owner, [done](SignInStatus s) {
        if (done) done(s == SignInStatus::Success);
    });
}

PlatformUser NetworkPlatform::localUser() const {
    return authenticated() ? local_->localUser() : PlatformUser{};
}

}  // namespace services
