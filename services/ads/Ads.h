#pragma once
// The rewarded videos of the ad network: start it, load a video for an ad unit, show a loaded
// one with a reward callback. Every answer and every event of a video (opened, impression,
// click, failed to show, closed) comes on the game thread between frames, through the engine's
// completion queue: a listener whose owner is gone hears nothing more.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/completions.h"

namespace services {

// One loaded video. A video is spent once shown: showing it again fails to show.
class AdVideo {
  public:
    explicit AdVideo(std::string unitId) : unitId_(std::move(unitId)) {}
    const std::string& unitId() const { return unitId_; }
    bool spent() const { return spent_; }

    // Set by the game after the load; each may be empty.
    std::function<void()> opened, impression, click, closed;
    std::function<void(const std::string& error)> failedToShow;

    void markSpent() { spent_ = true; }

  private:
    std::string unitId_;
    bool spent_ = false;
};

struct AdReward {
    double amount = 0;
    std::string type;
};

class Ads {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<AdVideo> video, const std::string& error)>;
    using RewardCallback = std::function<void(const AdReward&)>;

    virtual ~Ads() = default;
    virtual void initialize(engine::Owner owner, std::function<void()> done) = 0;
    // Exactly one answer: a video, or none with an error text (empty for no fill).
    virtual void load(const std::string& unitId, engine::Owner owner, LoadCallback cb) = 0;
    // Shows it; its events and the reward (when earned) go to `owner`.
    virtual void show(const std::shared_ptr<AdVideo>& video, engine::Owner owner,
                      RewardCallback reward) = 0;
};

}  // namespace services
