// The services the settings select.
#include <gtest/gtest.h>

#include <filesystem>

#include "services/backend/client/EmbeddedBackend.h"
#include "services/http/EmbeddedHttp.h"
#include "services/hub/Services.h"
#include "tests/services/support/backend_driver.h"

namespace {

// Runs an engine on default settings and proves a first login against the embedded backend creates
// its database in the save folder, then applies new settings to the same engine and expects the
// same secret to be refused.
TEST(ServicesHub, DefaultsAreEmbeddedAndTheSettingsReachThem) {
    namespace fs = std::filesystem;
    fs::path save = fs::temp_directory_path() / ("services_hub_" + std::to_string(::getpid()));
    auto cfg = servicetest::testEngineConfig();
    cfg.saveDir = save;
    {
        // The inner block destroys the engine before the save folder below it is removed.
        engine::Engine e(cfg);
        auto& svc = services::Services::of(e);
        ASSERT_NE(svc.embeddedHttp(), nullptr);
        EXPECT_EQ(svc.embeddedHttp()->root(), save / "web");
        ASSERT_NE(svc.embeddedBackend(), nullptr);
        servicetest::BackendDriver d(e, svc.backend());
        EXPECT_TRUE(d.login("hub-secret").ok());
        EXPECT_TRUE(fs::exists(save / "backend.sqlite"));

        services::Settings s;
        s.set("backend.offline", "true");
        s.set("backend.title", "OTHERTITLE");
        svc.configure(s);
        servicetest::BackendDriver again(e, svc.backend());
        // login() sets the title again from this field, so leaving the default would overwrite the
        // title configured above.
        again.title = "OTHERTITLE";
        EXPECT_EQ(again.login("hub-secret").message(), "offline");
    }
    fs::remove_all(save);
}

}  // namespace
