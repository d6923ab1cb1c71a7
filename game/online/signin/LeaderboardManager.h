#pragma once
// The platform's social sign-in on "rankingbutton": on request it authenticates the local user
// and keeps the platform identity (user name followed by user id) that the cloud save checks
// before it runs. The cloud save itself logs in with the platform's signed token, not with this
// text, which anyone who knows the name and id could type. The platform's own boards are not
// used: its score operations do nothing.
#include <string>

#include "engine/core/component.h"

namespace game {

class LeaderboardManager : public engine::Component {
  public:
    static constexpr const char* kNoIdentity = "---";
    std::string email = kNoIdentity;  // fewer than four characters: no identity yet
    std::string myname = "Player";

    void kirjaaennenostoo();
    void OnAuthenticated(bool success);

    // The platform's score operations: empty, and nothing calls them.
    void AuthenticateToGameCenter() {}
    void ShowLeaderboard() {}
    void totalwheelies() {}
    void addscoretolongesttail() {}
    void addscoretofastest() {}
    void addscoretotimeattack1() {}
    void addscoretotimeattack2() {}
    void addscoretotimeattack3() {}
    void addscoretotimeattack4() {}
    void addscoretodriftmeter() {}
    void addscoretohyppy() {}
    void addscoretodrift() {}
    void addscoretolava() {}
    void addscoretochallenge() {}
    void addscoretofly() {}
    void addscoretolongestwheelie() {}
    void addscoretolongestendo() {}
};

}  // namespace game
