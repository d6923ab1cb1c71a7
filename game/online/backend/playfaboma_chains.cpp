// The chains: every entry with a login of its own, the login step, its popup and its failure.
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/names.h"
#include "game/online/backend/playfaboma_views.h"
#include "game/online/signin/LeaderboardManager.h"
#include "game/ridestart/timerr.h"
#include "services/backend/client/Backend.h"
#include "services/backend/client/Identity.h"
#include "services/hub/Services.h"
#include "services/platform/Platform.h"

namespace game {

namespace {
// Tagged popups can be found again by OnLoginFailure; Named ones get an object name and a timerr
// count instead.
enum class Popup { None, Tagged, Named };
// Install logs in with the secret kept for this install, Platform with the token of the signed-in
// platform player.
enum class Account { Install, Platform };

constexpr const char* kFirstCall = "Congratulations, you made your first successful API call!";
// Written into the popup's timerr, if it has one.
constexpr int kNamedPopupSteps = 3000;
// Counted in characters: "abc" counts as not signed in, "abcd" passes.
constexpr size_t kShortestIdentity = 4;
}  // namespace

// The rows of kChains are filled by position, so a new member has to go last or be added to every
// row.
struct playfaboma::Chain {
    // Must equal the method's name exactly, because runChain is called with __func__.
    const char* entry;
    Popup popup;
    Account account;
    const char* line;  // the login answer's log line
    Step next;         // null: the chain ends after the login
};

namespace {
using P = playfaboma;
using A = Account;
// Rides: a new daily score, a time-attack lap, the end of an endless ride and its results
// panel; then the menus' boards; then the entries bound to buttons.
const P::Chain kChains[] = {
    {"loginjasavetastuntti", Popup::None, A::Install, kFirstCall, &P::paivitanimi20saveta},
    {"loginfabiinjalatausldeader", Popup::None, A::Install, kFirstCall, &P::paivitanimi20000},
    {"aloginjasavetastuntti", Popup::None, A::Install, kFirstCall, &P::apaivitanimi20saveta},
    {"aloginfabiinjalatausldeader", Popup::None, A::Install, kFirstCall, &P::apaivitanimi20000},
    {"loginfabiinjalatausldeader3b", Popup::None, A::Install, kFirstCall,
     &P::savetaleaderboard2cc},
    {"loginfabiinjalatausldeader3bb", Popup::None, A::Install, kFirstCall,
     &P::savetaleaderboard2ccc},
    {"loginjasavetastuntti2c", Popup::Tagged, A::Install, kFirstCall, nullptr},
    {"loginjasavetastuntti2b", Popup::Tagged, A::Install, kFirstCall, nullptr},
    {"loginfabiinjalatausldeader2", Popup::Tagged, A::Install, kFirstCall, &P::paivitanimi2},
    {"loginfabiinjalatausldeader20", Popup::Tagged, A::Install, kFirstCall, &P::paivitanimi20},
    {"loginfabiinjalatausldeader200", Popup::Tagged, A::Install, kFirstCall, &P::paivitanimi200},
    {"loginfabiinjalatausldeader2000", Popup::Tagged, A::Install, kFirstCall,
     &P::paivitanimi2000},
    {"loginfabiinjalatausldeader20000", Popup::None, A::Install, kFirstCall,
     &P::paivitanimi20000},
    {"loginjasavetus", Popup::None, A::Install, "Congratulations, y", &P::savetaleaderboard},
    {"loginfabiinjalatausldeader3", Popup::Tagged, A::Install, kFirstCall,
     &P::savetaleaderboard2c},
    {"loginfabiinjalatausldeader31", Popup::Tagged, A::Install, kFirstCall,
     &P::savetaleaderboard2c1},
    {"loginjalataavastukset", Popup::Named, A::Install, kFirstCall, &P::paivitanimi20lataaenemy},
    {"loginjalataavastukset2", Popup::Named, A::Install, kFirstCall,
     &P::paivitanimi20lataaenemyq},
    {"loginjasavetastuntti2", Popup::Tagged, A::Install, kFirstCall, &P::paivitanimi20savetaa},
    {"aloitatasta", Popup::None, A::Install, "sisas ok", &P::SetUserData},
    {"reggausfabiinjatallennus", Popup::None, A::Platform, "Congratulations, y",
     &P::tallennarahat},
    {"loginfabiinjalataus", Popup::None, A::Platform, "Congratulations, you mad", &P::lataarahat},
};

// Compares the text through string_view, since == on two char pointers would compare addresses.
// The reference returned points into the static table and stays valid for the whole run.
const P::Chain& chainOf(const char* entry) {
    for (const P::Chain& c : kChains)
        if (std::string_view(c.entry) == entry) return c;
    // Reached when an entry method has no row, for example after only one of the two was renamed;
    // the exception leaves runChain before a popup is made or anything is sent.
    throw std::logic_error(std::string("no chain ") + entry);
}
}  // namespace

// Runs one table row: popup, account, title, then the login, whose answer starts the row's next
// step. It returns before that answer is in, so callers cannot count on being logged in
// afterwards.
void playfaboma::runChain(const char* entry) {
    const Chain& chain = chainOf(entry);
    // A popup that cannot be made is no reason to stop; the login goes on without it.
    if (chain.popup != Popup::None) {
        if (engine::GameObject* o = popupUnderCanvas("loading popup")) {
            if (chain.popup == Popup::Tagged) {
                // The tag is what OnLoginFailure searches for when it clears the popups away.
                o->setTag(std::string(names::loading));
            } else {
                // Sets the name and not the tag, so the search by tag in OnLoginFailure does not
                // rely on this popup.
                o->setName(std::string(names::loading));
                if (auto* t = o->getComponent<timerr>()) t->timerrr = kNamedPopupSteps;
            }
        }
    }

    auto& svc = services::Services::of(engine());
    std::string token;
    if (chain.account == Account::Platform) {
        // The identity only says that the player has signed in; the backend is shown the
        // platform's signed token, which no one can type.
        auto holder = find("rankingbutton");
        // A missing button or a missing manager leaves the text empty, which the length check
        // below treats as not signed in.
        auto* manager = holder ? holder->getComponent<LeaderboardManager>() : nullptr;
        email = manager ? manager->email : std::string();
        // Leaves after the popup step, so a Platform row with a popup would keep it on screen
        // here; both Platform rows use Popup::None.
        if (email.size() < kShortestIdentity) {
            engine::log(entry, ": not signed in to the platform, nothing sent");
            return;
        }
        // Fetched only once the check has passed, and later moved into the login call.
        token = svc.platform().token();
    } else {
        email = prefs().getString("myname");
    }

    services::Backend& b = backend();
    // Set before the login, which needs to know the title it belongs to.
    b.setTitleId(svc.settings().text("backend.title"));
    // Keeps a pointer to the table row, not to a local, because the answer arrives after runChain
    // has returned.
    auto ok = [this, c = &chain](const services::LoginResult&) {
        engine::log(c->line);
        // A null step ends the chain here, as in loginjasavetastuntti2b and
        // loginjasavetastuntti2c.
        if (c->next) (this->*(c->next))();
    };
    auto failed = [this](const services::BackendError& e) { OnLoginFailure(e); };
    if (chain.account == Account::Platform)
        b.loginWithPlatformToken(std::move(token), engine::Owner::of(this), ok, failed);
    else
        b.loginWithCustomId(services::installSecret(prefs()), true, engine::Owner::of(this), ok,
                            failed);
}

// Logs the failure and removes every object with the loading tag, including popups put up by other
// chains. The chain's next step is never called.
void playfaboma::OnLoginFailure(const services::BackendError& error) {
    logWarning("Something went wrong with your first API call.  :(");
    logError("Here's some debug information:");
    logError(error.report);
    // Drops the references left from an earlier failure, so only objects found now are destroyed.
    respawns.clear();
    for (engine::GameObject* o : scene().findAllWithTag(names::loading)) respawns.emplace_back(o);
    // Destroys from the collected list, after the search is finished, and skips references that no
    // longer hold an object.
    for (auto& o : respawns)
        if (o) destroy(o.get());
}

// __func__ is the bare method name, without the class. It has to be used directly in the method:
// inside a lambda or a shared helper it would give another name and chainOf would throw.
void playfaboma::loginjasavetastuntti() { runChain(__func__); }
void playfaboma::loginfabiinjalatausldeader() { runChain(__func__); }
void playfaboma::aloginjasavetastuntti() { runChain(__func__); }
void playfaboma::aloginfabiinjalatausldeader() { runChain(__func__); }
void playfaboma::loginfabiinjalatausldeader3b() { runChain(__func__); }
void playfaboma::loginfabiinjalatausldeader3bb() { runChain(__func__); }
void playfaboma::loginjasavetastuntti2c() { runChain(__func__); }
void playfaboma::loginjasavetastuntti2b() { runChain(__func__); }
void playfaboma::loginfabiinjalatausldeader2() { runChain(__func__); }
void playfaboma::loginfabiinjalatausldeader20() { runChain(__func__); }
void playfaboma::loginfabiinjalatausldeader200() { runChain(__func__); }
void playfaboma::loginfabiinjalatausldeader2000() { runChain(__func__); }
// Its row matches that of loginfabiinjalatausldeader in everything but the name, so both run the
// same steps.
void playfaboma::loginfabiinjalatausldeader20000() { runChain(__func__); }
void playfaboma::loginjasavetus() { runChain(__func__); }
void playfaboma::loginfabiinjalatausldeader3() { runChain(__func__); }
void playfaboma::loginfabiinjalatausldeader31() { runChain(__func__); }
void playfaboma::loginjalataavastukset() { runChain(__func__); }
void playfaboma::loginjalataavastukset2() { runChain(__func__); }
void playfaboma::loginjasavetastuntti2() { runChain(__func__); }
void playfaboma::aloitatasta() { runChain(__func__); }
// This and loginfabiinjalataus are the two platform logins; they send nothing until the player has
// signed in.
void playfaboma::reggausfabiinjatallennus() { runChain(__func__); }
void playfaboma::loginfabiinjalataus() { runChain(__func__); }

// ---------------------------------------------------------------- name checks and forwarders

void playfaboma::nameCheck(Step entry) {
    // Without a name the player picks one first; saving it shows the daily board, whichever
    // board was asked for.
    if (prefs().hasKey("myname"))
        (this->*entry)();
    else
        opennamemenu();
}

// The check asks whether "myname" exists, not what it holds, so an empty stored name also goes
// straight to the login.
void playfaboma::gotoleadernow() { nameCheck(&P::loginfabiinjalatausldeader); }
// The number endings are one apart: gotoleadernow30 starts loginfabiinjalatausldeader20,
// gotoleadernow41 starts loginfabiinjalatausldeader31.
void playfaboma::gotoleadernow3() { nameCheck(&P::loginfabiinjalatausldeader2); }
void playfaboma::gotoleadernow30() { nameCheck(&P::loginfabiinjalatausldeader20); }
void playfaboma::gotoleadernow300() { nameCheck(&P::loginfabiinjalatausldeader200); }
void playfaboma::gotoleadernow3000() { nameCheck(&P::loginfabiinjalatausldeader2000); }
void playfaboma::gotoleadernow30000() { nameCheck(&P::loginfabiinjalatausldeader20000); }
void playfaboma::gotoleadernow4() { nameCheck(&P::loginfabiinjalatausldeader3); }
void playfaboma::gotoleadernow41() { nameCheck(&P::loginfabiinjalatausldeader31); }
void playfaboma::gotoleadernow4b() { nameCheck(&P::loginfabiinjalatausldeader3b); }
void playfaboma::gotoleadernow4bb() { nameCheck(&P::loginfabiinjalatausldeader3bb); }
// Goes to the login with or without a stored name, as the two below do.
void playfaboma::gotoleadernowsaveta() { loginjasavetus(); }
void playfaboma::eiteemtnnn() { loginfabiinjalatausldeader(); }
void playfaboma::aeiteemtnnn() { aloginfabiinjalatausldeader(); }

// Waits seven seconds and does nothing after that; the co_await is what makes it a sequence.
engine::Sequence playfaboma::viivettatahan() {
    co_await engine::waitSeconds(7);
}

}  // namespace game
