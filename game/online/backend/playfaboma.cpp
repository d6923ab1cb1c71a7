/*
 * Repairs the stored time-attack record when the component starts, reaches the backend, builds the
 * waiting popup and binds the component's fields and methods to their names. The chains call
 * popupUnderCanvas before they log in and backend() for the login and the board requests that
 * follow. They share the registered fields, such as the popup template and the row counter. The
 * binding table is the list to keep in step with the class when a method is added, renamed or
 * given other parameters.
 */
#include "game/online/backend/playfaboma.h"

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/common/names.h"
#include "services/hub/Services.h"

namespace game {

namespace {
// Spelled like the statistic of views::timeattack, but here it is the key of a stored float.
constexpr const char* kTimeattack = "timeattack";
}

// The repaired value is written back to the preferences, so every later reader of the key sees it
// too. The limit is strict: 0.4 becomes 9999, while exactly 1.0 stays.
void playfaboma::start() {
    // A time-attack record below a second is no lap: the board's own-score line and the post
    // read 9999 until a real lap is ridden.
    if (prefs().getFloat(kTimeattack) < 1.0f) prefs().setFloat(kTimeattack, 9999.0f);
}

// Looked up through the hub on each call; no pointer is kept in the component.
services::Backend& playfaboma::backend() const {
    return services::Services::of(engine()).backend();
}

// Clones the `loading` template into the canvas and returns the clone for the caller to tag or
// name. Null means that no popup was made; runChain then carries on with the login, so a scene
// without a canvas can still post and load.
engine::GameObject* playfaboma::popupUnderCanvas(const char* why) {
    auto canvas = find(names::canvas);
    if (!canvas || !loading) {
        // With both missing, the log names the Canvas only.
        engine::log("playfaboma: no ", why, " (", canvas ? "no popup template" : "no Canvas", ")");
        return nullptr;
    }
    // The clone starts at the canvas's own position and rotation and is then hung under it.
    engine::GameObject* o = instantiate(loading, canvas->position(), canvas->rotation());
    o->setParent(canvas.get(), false);
    // Set after setParent, because a local position is measured from the parent: zero puts the
    // popup on the canvas's origin.
    o->setLocalPosition({0, 0, 0});
    return o;
}

// The callbacks and helpers that take a BackendError, a Board, a View or a Step, such as
// OnLoginFailure, render and updateDisplayName, are called from C++ only and have no entry here.
REGISTER_COMPONENT(playfaboma) {
    using P = playfaboma;
    // The fields follow the order of their declaration in the class.
    REGISTER_FIELD(scoreobjektit);
    REGISTER_FIELD(enemyscore);
    REGISTER_FIELD(enemymopo);
    REGISTER_FIELD(enemyname);
    REGISTER_FIELD(enemystringii);
    // A text, not a number, and "0" by default, as `email` is.
    REGISTER_FIELD(coins);
    // Overwritten by each runChain, with "myname" for an install login or the LeaderboardManager's
    // text for a platform login, so a value assigned here lasts only until the next one.
    REGISTER_FIELD(email);
    // Starts at 1, but requestBoard sets it to 0 before every board request.
    REGISTER_FIELD(howmanys);
    // Emptied and refilled by OnLoginFailure with the popups it is about to destroy.
    REGISTER_FIELD(respawns);
    // The template that popupUnderCanvas clones; left unset, the chains run without a popup.
    REGISTER_FIELD(loading);
    REGISTER_FIELD(rankingcontent);
    // 0 asks for the rows around the player, anything else for the board from its top. Only the
    // wheelie, exp and stuntareacoins requests read it.
    REGISTER_FIELD(globalison);
    REGISTER_FIELD(rankbutton);
    REGISTER_FIELD(mopokuvat);
    REGISTER_FIELD(af);
    REGISTER_FIELD(an);
    REGISTER_FIELD(as1);
    REGISTER_FIELD(eu);
    REGISTER_FIELD(na);
    REGISTER_FIELD(oc);
    REGISTER_FIELD(sa);
    REGISTER_FIELD(fi);
    REGISTER_FIELD(tyhja);
    REGISTER_FIELD(playeridtolook);
    REGISTER_FIELD(playerrecord);
    REGISTER_FIELD(playerrecord2);
    REGISTER_FIELD(playermopoinuse);
    REGISTER_FIELD(playergaragepower);
    REGISTER_FIELD(playerhidden);
    REGISTER_FIELD(playerfastest);
    REGISTER_FIELD(playername);
    REGISTER_FIELD(playerhowmanyday);
    REGISTER_FIELD(playerlastlogin);

    // From here to loginfabiinjalataus the methods just call runChain with their own name.
    // Renaming one changes its __func__, so its row in kChains must be renamed with it; the text
    // given here is separate.
    c.method("loginjasavetastuntti", &P::loginjasavetastuntti);
    c.method("loginfabiinjalatausldeader", &P::loginfabiinjalatausldeader);
    c.method("aloginjasavetastuntti", &P::aloginjasavetastuntti);
    c.method("aloginfabiinjalatausldeader", &P::aloginfabiinjalatausldeader);
    c.method("loginfabiinjalatausldeader3b", &P::loginfabiinjalatausldeader3b);
    c.method("loginfabiinjalatausldeader3bb", &P::loginfabiinjalatausldeader3bb);
    c.method("loginjasavetastuntti2c", &P::loginjasavetastuntti2c);
    c.method("loginjasavetastuntti2b", &P::loginjasavetastuntti2b);
    c.method("loginfabiinjalatausldeader2", &P::loginfabiinjalatausldeader2);
    c.method("loginfabiinjalatausldeader20", &P::loginfabiinjalatausldeader20);
    c.method("loginfabiinjalatausldeader200", &P::loginfabiinjalatausldeader200);
    c.method("loginfabiinjalatausldeader2000", &P::loginfabiinjalatausldeader2000);
    c.method("loginfabiinjalatausldeader20000", &P::loginfabiinjalatausldeader20000);
    c.method("loginjasavetus", &P::loginjasavetus);
    c.method("loginfabiinjalatausldeader3", &P::loginfabiinjalatausldeader3);
    c.method("loginfabiinjalatausldeader31", &P::loginfabiinjalatausldeader31);
    c.method("loginjalataavastukset", &P::loginjalataavastukset);
    c.method("loginjalataavastukset2", &P::loginjalataavastukset2);
    c.method("loginjasavetastuntti2", &P::loginjasavetastuntti2);
    c.method("aloitatasta", &P::aloitatasta);
    c.method("reggausfabiinjatallennus", &P::reggausfabiinjatallennus);
    c.method("loginfabiinjalataus", &P::loginfabiinjalataus);
    // The gotoleadernow methods down to gotoleadernow4bb ask for a stored name before they start a
    // login; gotoleadernowsaveta and the two after it do not.
    c.method("gotoleadernow", &P::gotoleadernow);
    c.method("gotoleadernow3", &P::gotoleadernow3);
    c.method("gotoleadernow30", &P::gotoleadernow30);
    c.method("gotoleadernow300", &P::gotoleadernow300);
    c.method("gotoleadernow3000", &P::gotoleadernow3000);
    c.method("gotoleadernow30000", &P::gotoleadernow30000);
    c.method("gotoleadernow4", &P::gotoleadernow4);
    c.method("gotoleadernow41", &P::gotoleadernow41);
    c.method("gotoleadernow4b", &P::gotoleadernow4b);
    c.method("gotoleadernow4bb", &P::gotoleadernow4bb);
    c.method("gotoleadernowsaveta", &P::gotoleadernowsaveta);
    c.method("eiteemtnnn", &P::eiteemtnnn);
    c.method("aeiteemtnnn", &P::aeiteemtnnn);
    // Bound although the body is empty, so that the name still resolves to a method.
    c.method("showrestorewindow", &P::showrestorewindow);
    c.method("hiderestoree", &P::hiderestoree);
    c.method("paivitanimi20savetaa5", &P::paivitanimi20savetaa5);
    c.method("paivitanimi20savetaacc", &P::paivitanimi20savetaacc);
    c.method("paivitanimi20savetaac", &P::paivitanimi20savetaac);
    c.method("enteemtn", &P::enteemtn);
    c.method("viivettatahan", &P::viivettatahan);

    c.method("paivitanimi20000", &P::paivitanimi20000);
    c.method("apaivitanimi20000", &P::apaivitanimi20000);
    c.method("paivitanimi2", &P::paivitanimi2);
    c.method("paivitanimi20", &P::paivitanimi20);
    c.method("paivitanimi200", &P::paivitanimi200);
    c.method("paivitanimi2000", &P::paivitanimi2000);
    c.method("paivitanimi3", &P::paivitanimi3);
    c.method("paivitanimi3c", &P::paivitanimi3c);
    c.method("paivitanimi3c1", &P::paivitanimi3c1);
    c.method("paivitanimi3cc", &P::paivitanimi3cc);
    c.method("paivitanimi20saveta", &P::paivitanimi20saveta);
    c.method("apaivitanimi20saveta", &P::apaivitanimi20saveta);
    c.method("paivitanimi20lataaenemy", &P::paivitanimi20lataaenemy);
    c.method("paivitanimi20lataaenemyq", &P::paivitanimi20lataaenemyq);
    c.method("paivitanimi20savetaa", &P::paivitanimi20savetaa);
    c.method("paivitanimi", &P::paivitanimi);

    c.method("savetastuntti", &P::savetastuntti);
    c.method("asavetastuntti", &P::asavetastuntti);
    c.method("savetaleaderboard", &P::savetaleaderboard);
    c.method("savetaleaderboardit", &P::savetaleaderboardit);
    c.method("savetaleaderboard555", &P::savetaleaderboard555);
    c.method("savetaleaderboard2", &P::savetaleaderboard2);
    c.method("savetaleaderboard20", &P::savetaleaderboard20);
    c.method("savetaleaderboard200", &P::savetaleaderboard200);
    c.method("savetaleaderboard2b", &P::savetaleaderboard2b);
    c.method("savetaleaderboard2c", &P::savetaleaderboard2c);
    c.method("savetaleaderboard2c1", &P::savetaleaderboard2c1);
    c.method("savetaleaderboard2cc", &P::savetaleaderboard2cc);
    c.method("savetaleaderboard2ccc", &P::savetaleaderboard2ccc);
    c.method("savetastunttiii", &P::savetastunttiii);

    // These send their request at once and do not log in, so a login has to have succeeded before
    // they are called.
    c.method("lataaleaderboard", &P::lataaleaderboard);
    c.method("lataaleaderboard3c", &P::lataaleaderboard3c);
    c.method("lataaleaderboard3c1", &P::lataaleaderboard3c1);
    c.method("lataaleaderboard2", &P::lataaleaderboard2);
    c.method("lataaleaderboard20", &P::lataaleaderboard20);
    c.method("lataaleaderboard200", &P::lataaleaderboard200);
    c.method("lataaleaderboard2000", &P::lataaleaderboard2000);
    c.method("lataaleaderboard3", &P::lataaleaderboard3);
    c.method("lataaleaderboard20000", &P::lataaleaderboard20000);
    c.method("alataaleaderboard20000", &P::alataaleaderboard20000);
    c.method("lataaleaderboard3cc", &P::lataaleaderboard3cc);
    c.method("lataaleaderboard3ccc", &P::lataaleaderboard3ccc);
    c.method("lataaleaderboardtraffic", &P::lataaleaderboardtraffic);
    c.method("lataaleaderboardtrafficc", &P::lataaleaderboardtrafficc);
    c.method("localiksi", &P::localiksi);
    c.method("scrolltooup", &P::scrolltooup);
    // Takes a player id, as GetUserData does, unlike the methods around it that take nothing.
    c.method("GetPlayerProfile", &P::GetPlayerProfile);

    c.method("lataaenemyt", &P::lataaenemyt);
    c.method("lataaenemytq", &P::lataaenemytq);
    c.method("lataanytradan", &P::lataanytradan);
    c.method("lataanytradan2", &P::lataanytradan2);
    c.method("tallennarahat", &P::tallennarahat);
    c.method("lataarahat", &P::lataarahat);
    c.method("SetUserData", &P::SetUserData);
    c.method("SetUserData2", &P::SetUserData2);
    c.method("tallennaomattiedot", &P::tallennaomattiedot);
    c.method("GetUserData", &P::GetUserData);
    c.method("katsopelaajantiedot", &P::katsopelaajantiedot);

    c.method("opennamemenu", &P::opennamemenu);
    c.method("savename", &P::savename);
    c.method("savename2", &P::savename2);
    c.method("eiteemtnnn2", &P::eiteemtnnn2);
    c.method("eiteemtnnn2c", &P::eiteemtnnn2c);
    // This and the three after it return an engine::Sequence, so their work can spread over time
    // instead of finishing within the call.
    c.method("ootteleevaha", &P::ootteleevaha);
    c.method("ootteleevahac", &P::ootteleevahac);
    c.method("savettaa3cc", &P::savettaa3cc);
    c.method("savettaa3ccc", &P::savettaa3ccc);
}

}  // namespace game
