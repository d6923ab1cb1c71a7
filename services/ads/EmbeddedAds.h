#pragma once
// The offline game's ad network: the "house video", a full-screen picture of the game's own
// with a countdown and a close button drawn over the scene. A press on the picture is a
// click; the reward comes when the countdown ends; closing before that grants nothing; a
// video still on screen when its scene ends closes with it, without a reward. Its settings
// (ads.*) choose the fill, a load error, a show error, the reward amount and the length.
#include <string>

#include "services/ads/Ads.h"
#include "services/common/Faults.h"

namespace engine {
class Engine;
}

namespace services {

struct EmbeddedAdsConfig {
    bool fill = true;         // false: loads answer no video, without an error
    std::string loadError;    // non-empty: every load fails with it
    std::string showError;    // non-empty: every show fails with it
    double rewardAmount = 1;  // what the reward callback is told
    std::string rewardType = "coins";
    float seconds = 5;  // the countdown, in real seconds
    Faults faults;      // offline: loads fail as a network error
};

class EmbeddedAds : public Ads {
  public:
    EmbeddedAds(engine::Engine& engine, EmbeddedAdsConfig config);
    void initialize(engine::Owner owner, std::function<void()> done) override;
    void load(const std::string& unitId, engine::Owner owner, LoadCallback cb) override;
    void show(const std::shared_ptr<AdVideo>& video, engine::Owner owner,
              RewardCallback reward) override;
    EmbeddedAdsConfig& config() { return config_; }

    // The names of the overlay's objects (tests press them).
    static constexpr const char* kVideo = "housevideo";
    static constexpr const char* kClose = "housevideoclose";
    static constexpr const char* kCountdown = "housevideocountdown";

  private:
    engine::Engine& engine_;
    EmbeddedAdsConfig config_;
};

}  // namespace services
