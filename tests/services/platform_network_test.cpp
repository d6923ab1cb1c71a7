// The games platform signing in at moped-backend through the game's own services: the token it
// brings back opens the cloud session; a profile whose secret changed is refused.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "services/backend/server/BackendServer.h"
#include "services/hub/Services.h"
#include "services/platform/Platform.h"
#include "tests/services/support/backend_driver.h"
#include "tests/services/support/redis.h"

namespace {

using namespace servicetest;
namespace fs = std::filesystem;

TEST(NetworkPlatformSignIn, TokenFromTheServerOpensTheCloudSessionAndAChangedSecretIsRefused) {
    // Declared before the server so that it is destroyed after it.
    RedisProcess redis;
    ASSERT_TRUE(redis.ok());
    services::server::ServerConfig sc;
    // Port 0 lets the system choose a free port; start() returns the real one, which goes into the
    // URL below.
    sc.port = 0;
    sc.certFile = pki().certFile.string();
    sc.keyFile = pki().keyFile.string();
    sc.redis = services::server::RedisAddress::parse(redis.address());
    sc.hmacKey = "network-platform-test-key";
    sc.workers = 2;
    services::server::BackendServer server(sc);
    int port = server.start();
    ASSERT_GT(port, 0);

    fs::path save = fs::temp_directory_path() / ("platform_network_" + std::to_string(::getpid()));
    auto cfg = testEngineConfig();
    cfg.saveDir = save;
    // Built anew for each engine, with the same server and the test's own certificate authority,
    // so the two sign-ins differ only in the saved profile.
    auto settings = [&] {
        services::Settings s;
        s.set("backend.mode", "network");
        s.set("backend.url", "https://127.0.0.1:" + std::to_string(port));
        s.set("http.caFile", pki().caFile.string());
        s.set("platform.mode", "network");
        s.set("platform.prompt", "accept");
        return s;
    };
    // The answer comes through a callback while runUntil runs the engine. A sign-in that never
    // answers also returns InternalError, so the check on runUntil is what tells a time-out from a
    // refusal.
    auto signIn = [&](engine::Engine& e) {
        auto& p = services::Services::of(e).platform();
        p.activate();
        std::optional<services::SignInStatus> got;
        p.signIn({}, [&](services::SignInStatus s) { got = s; });
        EXPECT_TRUE(runUntil(e, [&] { return got.has_value(); }));
        return got.value_or(services::SignInStatus::InternalError);
    };
    {
        // The block ends this engine before the profile is edited, so the second one has to start
        // from the file.
        engine::Engine e(cfg);
        services::Services::of(e).configure(settings());
        ASSERT_EQ(signIn(e), services::SignInStatus::Success);
        auto& svc = services::Services::of(e);
        std::string token = svc.platform().token();
        ASSERT_FALSE(token.empty());
        BackendDriver d(e, svc.backend());
        auto cloud = d.loginPlatform(token);
        EXPECT_TRUE(cloud.ok()) << cloud.message();
        // Storing a value shows that the session opened with the token can really be used.
        EXPECT_TRUE(d.putData(services::Session::Cloud, {{"coins", "77"}}, services::Visibility::Private).ok());
    }
    // Someone copies the profile's id with another secret: the server refuses it.
    nlohmann::json profile;
    std::ifstream(save / "platform_profile.json") >> profile;
    // Only the secret changes; the id stays the one the server met at the first sign-in.
    profile["secret"] = std::string(32, 'f');
    std::ofstream(save / "platform_profile.json") << profile.dump();
    {
        // The same save folder, so this engine finds the edited profile.
        engine::Engine e(cfg);
        services::Services::of(e).configure(settings());
        EXPECT_EQ(signIn(e), services::SignInStatus::InternalError);
        // A refusal must leave neither a token nor a signed-in state behind.
        EXPECT_TRUE(services::Services::of(e).platform().token().empty());
        EXPECT_FALSE(services::Services::of(e).platform().authenticated());
    }
    fs::remove_all(save);
}

}  // namespace
