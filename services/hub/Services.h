#pragma once
// The game's outside services in one place: the settings and the service each of them selects.
// It lives as long as the engine (an engine system), is made on first use with the defaults and
// the environment, and the program configures it from its settings file at start:
//
//   auto& svc = services::Services::of(engine);
//   svc.http().getPicture(url, engine::Owner::of(this), [](const services::HttpResponse& r) {...});
#include <memory>

#include "engine/core/system.h"
#include "services/settings/Settings.h"

namespace engine {
class Engine;
}

namespace services {

class Http;
class EmbeddedHttp;

class Services : public engine::EngineSystem {
  public:
    explicit Services(engine::Engine& engine);
    ~Services() override;
    static Services& of(engine::Engine& engine);

    // (Re)builds every service from these settings; requests in flight are dropped.
    void configure(Settings settings);
    const Settings& settings() const { return settings_; }

    Http& http();
    // The embedded web server when it is the one in use (tests and the embedded handlers).
    EmbeddedHttp* embeddedHttp();

  private:
    engine::Engine& engine_;
    Settings settings_;
    std::unique_ptr<Http> http_;
};

}  // namespace services
