#pragma once
// The game's outside services in one place: the settings and the service each of them selects.
// It lives as long as the engine (an engine system), is made on first use with the defaults and
// the environment, and the program configures it from its settings file at start:
//
//   auto& svc = services::Services::of(engine);
//   svc.http().getPicture(url, engine::Owner::of(this), [](const services::HttpResponse& r) {...});
#include <memory>
#include <string>
#include <vector>

#include "engine/core/completions.h"
#include "engine/core/system.h"
#include "services/settings/Settings.h"

namespace engine {
class Engine;
}

namespace services {

class Http;
class HttpRequest;
struct HttpFilePart;
class EmbeddedHttp;
class Backend;
class EmbeddedBackend;
class Platform;
class EmbeddedPlatform;
class Rooms;
class EmbeddedRoomHub;
class Ads;
class EmbeddedAds;

class Services : public engine::EngineSystem {
  public:
    explicit Services(engine::Engine& engine);
    ~Services() override;
    static Services& of(engine::Engine& engine);

    // (Re)builds every service from these settings; requests in flight are dropped.
    void configure(Settings settings);
    const Settings& settings() const { return settings_; }

    Http& http();
    // Posts one picture part to `url`; the install session's ticket goes along when the backend
    // is logged in and the address is on the backend's own server (its picture limits count it).
    std::shared_ptr<HttpRequest> postPicture(const std::string& url, HttpFilePart part,
                                             engine::Owner owner);
    // The embedded web server when it is the one in use (tests and the embedded handlers).
    EmbeddedHttp* embeddedHttp();
    // The game backend: embedded (SQLite beside the preferences) unless backend.mode is network.
    Backend& backend();
    EmbeddedBackend* embeddedBackend();
    // The games platform: embedded (a profile in the save folder) unless platform.mode says
    // network.
    Platform& platform();
    EmbeddedPlatform* embeddedPlatform();
    // Network rides: the in-process hub (the player alone in a room) unless rooms.mode is
    // network. The room master's scene loads reach the engine's scene loader.
    Rooms& rooms();
    EmbeddedRoomHub* embeddedRoomHub();
    // The scenes of the lobby's network tracks 0, 1 and 2 (rooms.scenes).
    std::vector<std::string> networkTrackScenes() const;
    // The ad network of the rewarded videos: the embedded house video.
    Ads& ads();
    EmbeddedAds* embeddedAds();
    // The key the embedded platform signs its tokens with and the embedded backend checks
    // them by: random for each run of the program, never stored or shown.
    const std::string& localPlatformKey() const { return platformKey_; }

  private:
    engine::Engine& engine_;
    Settings settings_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<Http> backendHttp_;  // the network backend's own client
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<EmbeddedRoomHub> roomHub_;
    std::unique_ptr<Rooms> rooms_;
    std::unique_ptr<Ads> ads_;
    std::string platformKey_;
};

}  // namespace services
