/*
 * Builds each service the first time it is asked for, from the current settings, and keeps it
 * until configure() or the destructor drops it. A mode of "network" selects the network version;
 * another value gives the embedded one, with a log line if it is not "embedded". The services are
 * tied together by shared members: the network backend and the network platform use one HTTP
 * client, the embedded backend and platform one key, and the embedded rooms are an endpoint of the
 * hub. References and pointers handed out here end with the next configure().
 */
#include "services/hub/Services.h"

#include "engine/core/clock.h"
#include "engine/core/completions.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/ads/EmbeddedAds.h"
#include "services/backend/client/EmbeddedBackend.h"
#include "services/backend/client/NetworkBackend.h"
#include "services/backend/common/rules.h"
#include "services/common/Faults.h"
#include "services/http/CurlHttp.h"
#include "services/http/EmbeddedHttp.h"
#include "services/platform/EmbeddedPlatform.h"
#include "services/platform/NetworkPlatform.h"
#include "services/rooms/client/EmbeddedRooms.h"
#include "services/rooms/client/NetworkRooms.h"
#include "services/rooms/client/Rooms.h"
#include "services/pictures/EmbeddedPictures.h"

namespace services {

namespace {
// Used for both the picture client and the backend's own client, so these limits apply to the two
// alike.
CurlHttpConfig curlConfig(const Settings& s) {
    CurlHttpConfig c;
    c.caFile = s.text("http.caFile");
    c.connectTimeoutMs = static_cast<long>(s.number("http.connectTimeoutMs"));
    c.timeoutMs = static_cast<long>(s.number("http.timeoutMs"));
    // At least 1: a negative setting cast to size_t would become an enormous cap, so -1 gives 1
    // instead.
    c.maxBodyBytes = static_cast<size_t>(std::max(1LL, s.number("http.maxBodyBytes")));
    return c;
}
}  // namespace

// The key is made here, before a service can exist, and configure() does not change it, so an
// embedded platform and backend built at different times still agree on it.
Services::Services(engine::Engine& engine)
    : engine_(engine),
      settings_(Settings::fromFileAndEnvironment({})),
      platformKey_(backend::randomHex(32)) {}

// Defined here because the header only forward-declares the service classes, and unique_ptr needs
// the complete types to delete them.
Services::~Services() = default;

Services& Services::of(engine::Engine& engine) {
    return engine.system<Services>();
}

// Drops users before what they use: the rooms before the hub that made their endpoint, the
// platform and the backend before the HTTP client they were given. Nothing is rebuilt here; the
// next call of each accessor does that with the new settings.
void Services::configure(Settings settings) {
    settings_ = std::move(settings);
    rooms_.reset();
    roomHub_.reset();
    ads_.reset();
    platform_.reset();
    backend_.reset();
    backendHttp_.reset();
    http_.reset();
}

Http& Services::http() {
    if (http_) return *http_;
    auto& queue = engine_.system<engine::Completions>();
    if (settings_.text("http.mode") == "network") {
        http_ = std::make_unique<CurlHttp>(queue, curlConfig(settings_));
    } else {
        if (settings_.text("http.mode") != "embedded")
            engine::log("settings: http.mode is neither embedded nor network; using embedded");
        // The folder is the setting if there is one, else "web" in the save folder, else "web"
        // relative to the working directory.
        std::filesystem::path root = settings_.text("http.embeddedRoot");
        if (root.empty())
            root = engine_.config().saveDir.empty() ? std::filesystem::path("web")
                                                    : engine_.config().saveDir / "web";
        auto embedded = std::make_unique<EmbeddedHttp>(queue, engine_.system<engine::Clock>(),
                                                       settings_.text("http.embeddedBase"), root,
                                                       Faults::fromSettings(settings_, "http"));
        // Done while the pointer still has the type EmbeddedHttp: the handlers are registered
        // through handlePost(), which the Http interface does not have. They are in place before a
        // caller can send anything.
        installEmbeddedPictures(*embedded,
                                embeddedPicturesConfig(settings_, embedded->baseUrl(), root,
                                                       engine_.config().saveDir,
                                                       engine_.config().assetDir),
                                engine_.system<engine::Clock>());
        http_ = std::move(embedded);
    }
    return *http_;
}

// Sends at most twice: with the install ticket, and after a 401 once more without it. The caller
// gets one outer request that stands for both attempts; with no ticket to add, the single plain
// request is returned directly.
std::shared_ptr<HttpRequest> Services::postPicture(const std::string& url, HttpFilePart part,
                                                 engine::Owner owner) {
    HttpCall call;
    call.method = "POST";
    call.url = url;
    call.file = std::move(part);
    // Only a backend that is already there: a picture post never starts one.
    const std::string ticket = backend_ ? backend_->installTicketFor(url) : std::string();
    // An empty ticket covers both no backend yet and a backend that has none for this address.
    if (ticket.empty()) return http().send(std::move(call), std::move(owner));
    // The picture server takes a post without a ticket but refuses one whose session has
    // expired: then the backend forgets that ticket and the picture goes again without it.
    auto whole = std::make_shared<HttpRequest>(call);
    // A shared slot rather than a plain pointer: the cancel hook is set before the first send and
    // must reach whichever attempt is running when the caller cancels.
    auto current = std::make_shared<std::shared_ptr<HttpRequest>>();
    whole->onCancel([current] {
        if (*current) (*current)->cancel();
    });
    // A copy, so that call stays without the X-Session header for the second attempt.
    HttpCall withTicket = call;
    withTicket.headers.push_back({"X-Session", ticket});
    *current = http().send(std::move(withTicket), owner,
                           [this, whole, current, ticket, call, owner](const HttpResponse& r) {
                               // Whatever is not a 401, network errors included, is the final
                               // answer. The callback is empty because the caller follows the
                               // outer request itself.
                               if (r.status != 401) return whole->finish(r, {});
                               // Tested again because this runs later than the send, and the
                               // backend may have been dropped since.
                               if (backend_) backend_->ticketRefused(ticket);
                               engine::log("pictures: the install session had expired; the picture goes without it");
                               *current = http().send(call, owner, [whole](const HttpResponse& again) {
                                   whole->finish(again, {});
                               });
                           });
    // Still pending at this point; finish() is called on it from one of the callbacks above.
    return whole;
}

// Builds the web client if there is none yet; null when http.mode selects the network.
EmbeddedHttp* Services::embeddedHttp() {
    return dynamic_cast<EmbeddedHttp*>(&http());
}

}  // namespace services

namespace services {

Backend& Services::backend() {
    if (backend_) return *backend_;
    auto& queue = engine_.system<engine::Completions>();
    if (settings_.text("backend.mode") == "network") {
        // The backend always talks to the network, whatever the pictures use.
        if (!backendHttp_) backendHttp_ = std::make_unique<CurlHttp>(queue, curlConfig(settings_));
        backend_ = std::make_unique<NetworkBackend>(queue, *backendHttp_, settings_.text("backend.url"));
        return *backend_;
    }
    if (settings_.text("backend.mode") != "embedded")
        engine::log("settings: backend.mode is neither embedded nor network; using embedded");
    EmbeddedBackendConfig c;
    // Without a save folder the configuration's own default for the file stays in force.
    if (!engine_.config().saveDir.empty()) c.file = engine_.config().saveDir / "backend.sqlite";
    c.titleId = settings_.text("backend.title");
    c.platformKey = platformKey_;
    // A session lasts at least a minute: a setting of 0 or 5 becomes 60.
    c.sessionTtlSeconds = static_cast<double>(std::max(60LL, settings_.number("backend.sessionTtlSeconds")));
    c.faults = Faults::fromSettings(settings_, "backend");
    backend_ = std::make_unique<EmbeddedBackend>(queue, engine_.system<engine::Clock>(), c);
    return *backend_;
}

// Asking starts the backend if need be, unlike postPicture(), which only looks at backend_. Null
// in network mode.
EmbeddedBackend* Services::embeddedBackend() {
    return dynamic_cast<EmbeddedBackend*>(&backend());
}

}  // namespace services

namespace services {

Platform& Services::platform() {
    if (platform_) return *platform_;
    bool network = settings_.text("platform.mode") == "network";
    if (!network && settings_.text("platform.mode") != "embedded")
        engine::log("settings: platform.mode is neither embedded nor network; using embedded");
    EmbeddedPlatformConfig c;
    // Its own file, not the preferences: wiping the save keeps the platform profile.
    if (!engine_.config().saveDir.empty())
        c.profileFile = engine_.config().saveDir / "platform_profile.json";
    c.mode = settings_.text("platform.prompt");
    c.tokenKey = platformKey_;
    c.faults = Faults::fromSettings(settings_, "platform");
    auto& queue = engine_.system<engine::Completions>();
    // Made in both modes: the network platform takes it over and wraps it, the embedded mode uses
    // it as it is.
    auto local = std::make_unique<EmbeddedPlatform>(queue, engine_.system<engine::Clock>(), c);
    if (network) {
        if (!backendHttp_) backendHttp_ = std::make_unique<CurlHttp>(queue, curlConfig(settings_));
        platform_ = std::make_unique<NetworkPlatform>(std::move(local), *backendHttp_,
                                                      settings_.text("backend.url"));
    } else {
        platform_ = std::move(local);
    }
    return *platform_;
}

EmbeddedPlatform* Services::embeddedPlatform() {
    // In network mode the embedded platform sits inside the network one, so it is taken out from
    // there.
    if (auto* n = dynamic_cast<NetworkPlatform*>(&platform())) return &n->local();
    return dynamic_cast<EmbeddedPlatform*>(&platform());
}

}  // namespace services

namespace services {

std::vector<std::string> Services::networkTrackScenes() const {
    return settings_.textList("rooms.scenes");
}

EmbeddedRoomHub* Services::embeddedRoomHub() {
    // The hub is created only inside rooms(), so that has to run first. In network mode there is
    // no hub and the result is null.
    rooms();
    return roomHub_.get();
}

Rooms& Services::rooms() {
    if (rooms_) return *rooms_;
    auto& queue = engine_.system<engine::Completions>();
    RoomsConfig rc;
    rc.sendRate = static_cast<double>(settings_.number("rooms.sendRate"));
    rc.failCall = settings_.text("rooms.failCall");
    if (settings_.text("rooms.mode") == "network") {
        rooms_ = makeNetworkRooms(queue, settings_.text("rooms.server"),
                                  static_cast<int>(settings_.number("rooms.connectTimeoutMs")), rc);
    } else {
        if (settings_.text("rooms.mode") != "embedded")
            engine::log("settings: rooms.mode is neither embedded nor network; using embedded");
        EmbeddedRoomHub::Config hc;
        hc.scenes = networkTrackScenes();
        hc.faults = Faults::fromSettings(settings_, "rooms");
        // The hub comes first, since the endpoint is made from it, and is kept in its own member
        // for embeddedRoomHub().
        roomHub_ = std::make_unique<EmbeddedRoomHub>(hc);
        rooms_ = roomHub_->endpoint(queue, rc);
    }
    // A room's scene comes from a peer: only the network tracks offered here are loaded.
    rooms_->setSceneLoader([this](const std::string& scene) { engine_.loadScene(scene); },
                           networkTrackScenes());
    return *rooms_;
}

// Has no mode setting: the embedded ads are what every configuration gets, so embeddedAds() finds
// its type each time.
Ads& Services::ads() {
    if (ads_) return *ads_;
    EmbeddedAdsConfig c;
    c.fill = settings_.flag("ads.fill");
    c.loadError = settings_.text("ads.loadError");
    c.showError = settings_.text("ads.showError");
    c.rewardAmount = static_cast<double>(settings_.number("ads.rewardAmount"));
    // A negative length counts as 0 seconds.
    c.seconds = static_cast<float>(std::max(0LL, settings_.number("ads.seconds")));
    c.faults = Faults::fromSettings(settings_, "ads");
    ads_ = std::make_unique<EmbeddedAds>(engine_, c);
    return *ads_;
}

EmbeddedAds* Services::embeddedAds() {
    return dynamic_cast<EmbeddedAds*>(&ads());
}

}  // namespace services
