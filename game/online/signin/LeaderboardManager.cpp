/*
 * Signs the local user in to the platform on a button press and keeps the resulting identity in
 * two registered fields. The request returns before the outcome is known; OnAuthenticated receives
 * it later and fills the fields only on success, so readers of email have to allow for the
 * placeholder.
 */
#include "game/online/signin/LeaderboardManager.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/menus/menu_click.h"
#include "services/hub/Services.h"
#include "services/platform/Platform.h"

namespace game {

void LeaderboardManager::kirjaaennenostoo() {
    menuClick(*this);
    // The callback uses this component, so the component is also passed as the owner of the
    // request.
    services::Services::of(engine()).platform().authenticate(
        engine::Owner::of(this), [this](bool ok) { OnAuthenticated(ok); });
}

void LeaderboardManager::OnAuthenticated(bool success) {
    // A failure changes neither field: the placeholder, or the identity from an earlier success,
    // remains.
    if (!success) {
        engine::log("Authentication failed");
        return;
    }
    services::PlatformUser user = services::Services::of(engine()).platform().localUser();
    // The name and id stay out of the log.
    engine::log("Authentication successful");
    // Joined without a separator, so the name Ann with the id 42 gives Ann42.
    email = user.userName + user.userId;
    myname = user.userName;
}

REGISTER_COMPONENT(LeaderboardManager) {
    using L = LeaderboardManager;
    REGISTER_FIELD(email);
    REGISTER_FIELD(myname);
    c.method("kirjaaennenostoo", &L::kirjaaennenostoo);
    // The empty operations are registered as well, so a call by name still finds a method.
    c.method("AuthenticateToGameCenter", &L::AuthenticateToGameCenter);
    c.method("ShowLeaderboard", &L::ShowLeaderboard);
    c.method("totalwheelies", &L::totalwheelies);
    c.method("addscoretolongesttail", &L::addscoretolongesttail);
    c.method("addscoretofastest", &L::addscoretofastest);
    c.method("addscoretotimeattack1", &L::addscoretotimeattack1);
    c.method("addscoretotimeattack2", &L::addscoretotimeattack2);
    c.method("addscoretotimeattack3", &L::addscoretotimeattack3);
    c.method("addscoretotimeattack4", &L::addscoretotimeattack4);
    c.method("addscoretodriftmeter", &L::addscoretodriftmeter);
    c.method("addscoretohyppy", &L::addscoretohyppy);
    c.method("addscoretodrift", &L::addscoretodrift);
    c.method("addscoretolava", &L::addscoretolava);
    c.method("addscoretochallenge", &L::addscoretochallenge);
    c.method("addscoretofly", &L::addscoretofly);
    c.method("addscoretolongestwheelie", &L::addscoretolongestwheelie);
    c.method("addscoretolongestendo", &L::addscoretolongestendo);
}

}  // namespace game
