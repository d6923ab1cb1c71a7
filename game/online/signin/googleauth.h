#pragma once
// Signs the player in to the games platform when it starts; the first success ever makes the
// platform user name the player name. Sits on the garage object "signin".
#include <string>

#include "engine/core/component.h"
#include "services/platform/Platform.h"

namespace game {

class googleauth : public engine::Component {
  public:
    std::string Status;  // the last sign-in outcome as a log-style line
    int standby = 0;     // cleared by every sign-in result and by EndStandBy

    void start() override;
    void OnSignInResult(services::SignInStatus status);
    void avaaleader();
    void EndStandBy() { standby = 0; }
};

}  // namespace game
