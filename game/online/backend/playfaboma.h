#pragma once
// The game's one client of the game backend, on "playfab" (and a second one in the endless
// road's results panel). Every conversation is a request chain: an entry logs in, and each
// request after it starts from the answer of the one before; a failed step ends the chain and
// nothing is retried. The class is spread over files by concern: chains and the login step
// (playfaboma_chains.cpp), display names, statistics posts, board requests, their rendering and
// the name menu with the waiting popup.
//
// The login sends the install's secret, never the player name: "myname" is only the display
// name, so typing someone's name gets nobody their board rows. `email` still holds "myname" at
// every login, for the fields' sake, and is never sent, shown or logged.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_types.h"

namespace services {
struct BackendError;
struct Board;
class Backend;
enum class Visibility;
}  // namespace services

namespace game {

class playfaboma : public engine::Component {
  public:
    using Step = void (playfaboma::*)();

    // --- fields, in declared order ---
    std::vector<engine::Ref<engine::GameObject>> scoreobjektit;
    std::vector<int> enemyscore;
    std::vector<int> enemymopo;
    std::vector<std::string> enemyname;
    std::string enemystringii;
    std::string coins = "0";
    std::string email = "0";
    int howmanys = 1;
    std::vector<engine::Ref<engine::GameObject>> respawns;
    engine::Template loading;
    engine::Ref<engine::GameObject> rankingcontent;
    int globalison = 1;
    engine::Template rankbutton;
    std::vector<engine::SpriteRef> mopokuvat;
    engine::SpriteRef af, an, as1, eu, na, oc, sa, fi, tyhja;
    std::string playeridtolook;
    std::string playerrecord, playerrecord2, playermopoinuse, playergaragepower, playerhidden,
        playerfastest, playername, playerhowmanyday, playerlastlogin;

    void start() override;

    // --- chains with a login of their own (playfaboma_chains.cpp) ---
    void loginjasavetastuntti();
    void loginfabiinjalatausldeader();
    void aloginjasavetastuntti();
    void aloginfabiinjalatausldeader();
    void loginfabiinjalatausldeader3b();
    void loginfabiinjalatausldeader3bb();
    void loginjasavetastuntti2c();
    void loginjasavetastuntti2b();
    void loginfabiinjalatausldeader2();
    void loginfabiinjalatausldeader20();
    void loginfabiinjalatausldeader200();
    void loginfabiinjalatausldeader2000();
    void loginfabiinjalatausldeader20000();
    void loginjasavetus();
    void loginfabiinjalatausldeader3();
    void loginfabiinjalatausldeader31();
    void loginjalataavastukset();
    void loginjalataavastukset2();
    void loginjasavetastuntti2();
    void aloitatasta();
    void reggausfabiinjatallennus();
    void loginfabiinjalataus();
    // Name checks: without a stored "myname" they open the name menu instead.
    void gotoleadernow();
    void gotoleadernow3();
    void gotoleadernow30();
    void gotoleadernow300();
    void gotoleadernow3000();
    void gotoleadernow30000();
    void gotoleadernow4();
    void gotoleadernow41();
    void gotoleadernow4b();
    void gotoleadernow4bb();
    void gotoleadernowsaveta();
    void eiteemtnnn();
    void aeiteemtnnn();
    void OnLoginFailure(const services::BackendError& error);
    // Operations that do nothing.
    void showrestorewindow() {}
    void hiderestoree() {}
    void paivitanimi20savetaa5() {}
    void paivitanimi20savetaacc() {}
    void paivitanimi20savetaac() {}
    void enteemtn() {}
    engine::Sequence viivettatahan();

    // --- display names (playfaboma_names.cpp) ---
    void paivitanimi20000();
    void apaivitanimi20000();
    void paivitanimi2();
    void paivitanimi20();
    void paivitanimi200();
    void paivitanimi2000();
    void paivitanimi3();
    void paivitanimi3c();
    void paivitanimi3c1();
    void paivitanimi3cc();  // bound alone: nothing follows the update
    void paivitanimi20saveta();
    void apaivitanimi20saveta();
    void paivitanimi20lataaenemy();
    void paivitanimi20lataaenemyq();
    void paivitanimi20savetaa();
    void paivitanimi();  // bound alone: nothing follows the update
    // The update, then `next` (nothing when null): what follows paivitanimi and paivitanimi3cc
    // depends on who called them.
    void updateDisplayName(Step next);

    // --- statistics posts (playfaboma_posts.cpp) ---
    void savetastuntti();
    void asavetastuntti();
    void savetaleaderboard();
    void savetaleaderboardit();
    void savetaleaderboard555();
    void savetaleaderboard2();
    void savetaleaderboard20();
    void savetaleaderboard200();
    void savetaleaderboard2b();
    void savetaleaderboard2c();
    void savetaleaderboard2c1();
    void savetaleaderboard2cc();
    void savetaleaderboard2ccc();
    void savetastunttiii();

    // --- board requests (playfaboma_boards.cpp) ---
    void lataaleaderboard();
    void lataaleaderboard3c();
    void lataaleaderboard3c1();
    void lataaleaderboard2();
    void lataaleaderboard20();
    void lataaleaderboard200();
    void lataaleaderboard2000();
    void lataaleaderboard3();
    void lataaleaderboard20000();
    void alataaleaderboard20000();
    void lataaleaderboard3cc();
    void lataaleaderboard3ccc();
    void lataaleaderboardtraffic();
    void lataaleaderboardtrafficc();
    void localiksi();
    void scrolltooup();
    void GetPlayerProfile(std::string playerId);
    void FailureCallback(const services::BackendError& error);

    // --- name menu, waiting popup and delayed boards (playfaboma_namemenu.cpp) ---
    void opennamemenu();
    void savename();
    void savename2();
    void eiteemtnnn2();
    void eiteemtnnn2c();
    engine::Sequence ootteleevaha();
    engine::Sequence ootteleevahac();
    engine::Sequence savettaa3cc();
    engine::Sequence savettaa3ccc();

    // --- opponents and the competition start (playfaboma_opponents.cpp) ---
    void lataaenemyt();
    void lataaenemytq();
    engine::Sequence lataanytradan();
    engine::Sequence lataanytradan2();
    // One opponent board's answer; `start` names the competition start it sends afterwards.
    void decodeOpponents(const services::Board& board, const char* start);

    // --- the player's own record: cloud coins, public data, the card (playfaboma_userdata.cpp)
    void tallennarahat();
    void lataarahat();
    void SetUserData();
    void SetUserData2();
    void tallennaomattiedot();
    void GetUserData(std::string playerId);
    void katsopelaajantiedot();
    // The card from playermopoinuse and the two record fields.
    void showCard();

    // The rendering of one board answer (playfaboma_render.cpp); `view` is its board's entry
    // in the table of views.
    struct View;
    void render(const View& view, const services::Board& board);

    // One row of the chain table: its entry, its popup, the account it logs in to, the line
    // its login's answer writes and the step that follows (playfaboma_chains.cpp).
    struct Chain;

  private:
    void runChain(const char* entry);
    void updateDisplayNameThen(std::function<void()> next);
    void nameCheck(Step entry);
    engine::GameObject* popupUnderCanvas(const char* why);
    void post(const char* what, std::vector<std::pair<std::string, int32_t>> stats, Step next);
    void postThen(const char* what, std::vector<std::pair<std::string, int32_t>> stats,
                  std::function<void()> next);
    // The day's endless record, or its board a few seconds later when there is none to post.
    void postEndless(const char* key, const char* lateBoard, Step board);
    void requestBoard(const View& view, int rows, bool around);
    void requestOpponents(const char* statistic, const char* start);
    engine::Sequence competitionStart(int academy);
    void writeUserData(std::map<std::string, std::string> data, bool cloud,
                       services::Visibility visibility, const char* done);
    void showCardWith(const engine::SpriteRef* picture, const std::string& wheelie,
                      const std::string& endo);
    engine::Sequence waitingPopup(Step board);
    services::Backend& backend() const;
    // Rendering steps.
    void ownScoreLine(const View& view);
    void clearRows();
    int fixedRows() const;
    bool writeEntry(const View& view, const services::Board& board, size_t index);
};

}  // namespace game
