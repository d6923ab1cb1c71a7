/*
 * Starts a platform sign-in as soon as the component starts and turns the answer into a status
 * line. The first success also seeds the stored player name, guarded by the preference ekakerta.
 */
#include "game/online/signin/googleauth.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/menus/menu_click.h"
#include "services/hub/Services.h"

namespace game {

namespace {
services::Platform& platform(const engine::Component& c) {
    return services::Services::of(c.engine()).platform();
}
}  // namespace

void googleauth::start() {
    auto& p = platform(*this);
    p.activate();
    // Set before signIn, so an answer that arrives during the call still leaves standby at 0.
    standby = 1;
    p.signIn(engine::Owner::of(this), [this](services::SignInStatus s) { OnSignInResult(s); });
}

void googleauth::OnSignInResult(services::SignInStatus status) {
    standby = 0;
    if (status != services::SignInStatus::Success) {
        Status = std::string("*** Failed to authenticate with ") + services::signInStatusName(status);
        return;
    }
    services::PlatformUser user = platform(*this).localUser();
    Status = "Authenticated. Hello, " + user.userName + " (" + user.userId + ")";
    // Later sign-ins stop here, so a name stored under myname since then is not overwritten.
    if (prefs().getInt("ekakerta") != 0) return;
    prefs().setInt("ekakerta", 1);
    prefs().setString("myname", user.userName);
    // The name is already stored, so a scene without this label loses only the display.
    if (auto label = find(names::nametext)) setLabel(*label, user.userName);
}

void googleauth::avaaleader() {
    menuClick(*this);
    platform(*this).showLeaderboards();
}

REGISTER_COMPONENT(googleauth) {
    REGISTER_FIELD(Status);
    c.method("avaaleader", &googleauth::avaaleader);
    c.method("EndStandBy", &googleauth::EndStandBy);
}

}  // namespace game
