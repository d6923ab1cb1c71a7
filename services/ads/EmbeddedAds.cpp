/*
 * Answers ad requests from its settings alone: a load makes up its result, and a show builds a
 * full-screen overlay in the current scene. Showing spends the video, then leaves the overlay to a
 * component that counts down and reports the reward and the close. Both steps post the caller's
 * callbacks to the Completions queue under the caller's owner instead of calling them directly.
 * The settings are read again at each load and show, so a change takes effect from the next call.
 */
#include "services/ads/EmbeddedAds.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace services {

namespace {

// The video on screen: counts down in real seconds (a paused ride still plays it), reports the
// reward once at the end, and the close when its object goes, however it goes.
class HouseVideo : public engine::Component {
  public:
    float left = 5;
    engine::Text* countdown = nullptr;
    std::function<void()> onReward, onClosed;

    // Once rewarded_ is set the countdown stops, so the reward goes out once and the final text
    // stays. Rounding up keeps the number above 0 until the time has run out: 4.2 seconds left
    // reads 5, 0.3 reads 1. A length of 0 pays on the first update.
    void update() override {
        if (rewarded_) return;
        left -= time().unscaledDeltaTime;
        if (left <= 0) {
            rewarded_ = true;
            if (countdown) countdown->text = "Reward earned - close the video";
            if (onReward) onReward();
        } else if (countdown) {
            countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
        }
    }
    void onDestroy() override {
        // The callback is emptied before it is called, so a second onDestroy would find nothing to
        // report.
        if (onClosed) std::exchange(onClosed, nullptr)();
    }

  private:
    bool rewarded_ = false;
};

engine::GameObject* widget(engine::Scene& s, const char* name, engine::GameObject* parent,
                           engine::Vec3 at, engine::Vec2 size) {
    engine::GameObject* o = s.create(name, parent);
    o->setLocalPosition(at);
    o->addComponent<engine::RectTransform>()->size = size;
    return o;
}

engine::Text* label(engine::Scene& s, const char* name, engine::GameObject* parent,
                    engine::Vec3 at, engine::Vec2 size, const std::string& text, float font) {
    auto* t = widget(s, name, parent, at, size)->addComponent<engine::Text>();
    t->text = text;
    t->fontSize = font;
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

}  // namespace

EmbeddedAds::EmbeddedAds(engine::Engine& engine, EmbeddedAdsConfig config)
    : engine_(engine), config_(std::move(config)) {}

void EmbeddedAds::initialize(engine::Owner owner, std::function<void()> done) {
    engine_.system<engine::Completions>().post(std::move(owner), std::move(done),
                                               config_.faults.latencyFrames);
}

// The settings are tried in order: offline beats loadError, and loadError beats fill. With fill
// off and no error set, the callback gets a null video and an empty error, which means no ad
// rather than a failure.
void EmbeddedAds::load(const std::string& unitId, engine::Owner owner, LoadCallback cb) {
    std::shared_ptr<AdVideo> video;
    std::string error;
    if (config_.faults.offline)
        error = "Network error: no connection";
    else if (!config_.loadError.empty())
        error = config_.loadError;
    else if (config_.fill)
        video = std::make_shared<AdVideo>(unitId);
    engine_.system<engine::Completions>().post(
        std::move(owner), [cb = std::move(cb), video, error] { cb(video, error); },
        config_.faults.latencyFrames);
}

void EmbeddedAds::show(const std::shared_ptr<AdVideo>& video, engine::Owner owner,
                       RewardCallback reward) {
    auto& queue = engine_.system<engine::Completions>();
    // Every event goes through the queue: nothing reaches an owner that its scene took along.
    auto event = [&queue, owner](std::function<void()> f) {
        // An event the game set no handler for is dropped here, so the callers below need no check
        // of their own.
        if (f) queue.post(owner, std::move(f));
    };
    if (!video) return;
    // A configured showError returns before markSpent, so the same video can be tried again once
    // the setting is cleared. A spent video stays refused, and its message wins over showError.
    if (video->spent() || !config_.showError.empty()) {
        const std::string why =
            video->spent() ? std::string("The video was already shown.") : config_.showError;
        if (video->failedToShow) event([video, why] { video->failedToShow(why); });
        return;
    }
    video->markSpent();

    engine::Scene& s = engine_.scene();
    engine::GameObject* root = s.create(kVideo);
    root->addComponent<engine::RectTransform>()->size = {1280, 720};
    root->getComponent<engine::RectTransform>()->stretch = true;
    root->addComponent<engine::Canvas>()->sortOrder = 1000;  // over every canvas of the scene
    root->addComponent<engine::Image>()->color = {0.08f, 0.1f, 0.16f, 1};
    auto* press = root->addComponent<engine::Button>();
    label(s, "housevideotitle", root, {0, 120, 0}, {1000, 80}, "MOPED GARAGE", 64);
    label(s, "housevideotext", root, {0, 30, 0}, {1000, 60},
          "New paint, new rims, new tracks. Tune it. Ride it.", 30);
    engine::Text* countdown = label(s, kCountdown, root, {0, -120, 0}, {800, 50}, "", 28);
    engine::GameObject* close = widget(s, kClose, root, {580, 300, 0}, {90, 60});
    close->addComponent<engine::Image>()->color = {1, 1, 1, 0.25f};
    label(s, "label", close, {0, 0, 0}, {90, 60}, "X", 30);
    auto* closeButton = close->addComponent<engine::Button>();

    auto* clip = root->addComponent<HouseVideo>();
    // A negative length counts as 0.
    clip->left = std::max(0.0f, config_.seconds);
    clip->countdown = countdown;
    // The amount and type are copied now, so changing the config during the countdown leaves this
    // video's reward as it was.
    clip->onReward = [event, video, reward, r = AdReward{config_.rewardAmount, config_.rewardType}] {
        if (reward) event([reward, r] { reward(r); });
    };
    // The captured pointer keeps the video alive as long as the overlay, and its closed handler is
    // looked up when the overlay goes.
    clip->onClosed = [event, video] { event(video->closed); };
    press->onClick.addListener([event, video] { event(video->click); });
    // Closing just destroys the overlay; the close is reported from HouseVideo::onDestroy, the
    // same path as when the scene ends.
    closeButton->onClick.addListener([&s, root] { s.destroy(root); });
    event(video->opened);
    event(video->impression);
}

}  // namespace services
