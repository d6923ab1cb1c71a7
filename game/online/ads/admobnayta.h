#pragma once
// The rewarded-video controller on "admob", in the garage and in the rides that offer a video.
// It starts the ad network, keeps one loaded video of each kind (the garage loads both kinds, a
// ride only the rewarded video), shows one when the player presses its button and grants the
// reward: 20000 coins in the garage, the ride's coins once more in a ride (after which the
// ride's video button goes). It also opens and closes the garage's video menu.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_event.h"

namespace services {
class AdVideo;
}

namespace game {

class admobnayta : public engine::Component {
  public:
    std::shared_ptr<services::AdVideo> rewardedAd;
    std::shared_ptr<services::AdVideo> rewardedInterstitialAd;
    int coins = 0;
    int dailyspins = 0;
    engine::Ref<engine::GameObject> hiddentextii, turbotextii;
    engine::UiEvent<> OnAdOpeningEvent, OnAdClosedEvent;
    int einayta = 0;

    static constexpr int kGarageReward = 20000;

    void start() override;
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void annapalkka();
    void annapalkka3();
    void unlockkaaruletti();
    void naytarulettiinnappi();
    void naytamenu();
    void suljemenu();
    void ekakerta() { einayta = 1; }
    engine::Sequence loadAfterStart();

  private:
    struct Kind;
    static const Kind kRewarded, kInterstitial;
    void request(const Kind& k);
    void loaded(const Kind& k, std::shared_ptr<services::AdVideo> video, const std::string& error);
    void show(const Kind& k);
    void reward(const Kind& k);
    std::shared_ptr<services::AdVideo>& slot(const Kind& k);
    bool inGarage() const;
};

}  // namespace game
