// The name menu asked before a first board, the waiting popup before the traffic boards, and
// the endless boards shown a few seconds late when there was nothing to post.
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/InputField.h"
#include "game/common/labels.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/menus/menu_click.h"
#include "game/online/backend/playfaboma_views.h"
#include "game/ridestart/timerr.h"

namespace game {

using P = playfaboma;

namespace {
constexpr std::string_view kNameMenu = "namemenu";
constexpr engine::Vec3 kParked{99990, 9990, 0};
constexpr int kWaitingPopupSteps = 400;  // 8 s: gone 2 s before its board comes
constexpr float kWaitingSeconds = 10;
constexpr float kLateBoardSeconds = 4;

// "Waiting for server" in the languages of the "language" key.
constexpr const char* kWaiting[] = {"Waiting for server",      "Ootetaan servua",
                                    "Warten auf Server",       "En attente du serveur",
                                    "In attesa del server",    "Esperando al servidor",
                                    "Esperando pelo servidor"};
}  // namespace

void playfaboma::opennamemenu() {
    // The name checks run from rides too, which have no name menu: the board waits for a name
    // given in the garage.
    auto menu = find(kNameMenu);
    auto field = find(names::inputFieldname);
    if (!menu || !field) {
        engine::log("playfaboma: no name menu here, no board without a name");
        return;
    }
    menu->setLocalPosition({0, 0, 0});
    const int proposal = random().range(0, 999999);
    setInputFieldText(*field, "Zireze" + std::to_string(proposal));
}

namespace {
void storeTypedName(const engine::Component& c) {
    auto field = c.find(names::inputFieldname);
    const std::string typed =
        engine::need(field->getComponent<engine::InputField>(), "no name field").text();
    c.prefs().setString("myname", typed);
    c.find(kNameMenu)->setLocalPosition(kParked);
    setLabel(*c.find(names::nametext), c.prefs().getString("myname"));
}
}  // namespace

void playfaboma::savename() {
    storeTypedName(*this);
    loginfabiinjalatausldeader();
}

void playfaboma::savename2() {
    menuClick(*this);
    storeTypedName(*this);
}

void playfaboma::eiteemtnnn2() {
    obj().sendMessage(messages::ootteleevaha);
}
void playfaboma::eiteemtnnn2c() {
    obj().sendMessage(messages::ootteleevahac);
}

engine::Sequence playfaboma::waitingPopup(Step board) {
    if (engine::GameObject* popup = popupUnderCanvas("waiting popup")) {
        popup->setTag(std::string(names::loading));
        if (auto* t = popup->getComponent<timerr>()) t->timerrr = kWaitingPopupSteps;
        const int language = prefs().getInt("language");
        if (language >= 0 && language < static_cast<int>(std::size(kWaiting)) &&
            popup->childCount() > 0)
            setLabel(*popup->child(0), kWaiting[language]);
    }
    co_await engine::waitSeconds(kWaitingSeconds);
    (this->*board)();
}

engine::Sequence playfaboma::ootteleevaha() { return waitingPopup(&P::lataaleaderboardtraffic); }
engine::Sequence playfaboma::ootteleevahac() {
    return waitingPopup(&P::lataaleaderboardtrafficc);
}

engine::Sequence playfaboma::savettaa3cc() {
    co_await engine::waitSeconds(kLateBoardSeconds);
    lataaleaderboard3cc();
}

engine::Sequence playfaboma::savettaa3ccc() {
    co_await engine::waitSeconds(kLateBoardSeconds);
    lataaleaderboard3ccc();
}

}  // namespace game
