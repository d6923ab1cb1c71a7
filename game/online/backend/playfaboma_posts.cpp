// Statistics posts: the values are read when the post runs, not when its chain began. A record
// that fails its test is not posted and its board follows at once.
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/common/names.h"
#include "game/online/backend/board_numbers.h"
#include "game/online/backend/playfaboma_views.h"
#include "game/riding/BikeControl.h"
#include "services/backend/client/Backend.h"

namespace game {

using P = playfaboma;

namespace {
// A whole value for a statistic, or the log line that ends the chain for one that is no number.
bool have(const std::optional<int32_t>& v, const char* statistic) {
    if (!v) engine::log("playfaboma: ", statistic, " is not a number, nothing posted");
    return v.has_value();
}
}  // namespace

void playfaboma::post(const char* what, services::Statistics stats, Step next) {
    postThen(what, std::move(stats), [this, next] {
        if (next) (this->*next)();
    });
}

void playfaboma::postThen(const char* what, services::Statistics stats,
                          std::function<void()> next) {
    backend().updateStatistics(
        std::move(stats), engine::Owner::of(this),
        [next = std::move(next)](const services::Done&) {
            engine::log("User statistics updated");
            next();
        },
        [what](const services::BackendError& e) { logError(std::string(what) + ": " + e.report); });
}

void playfaboma::savetastuntti() {
    auto moped = find(names::mopo);
    auto* control = moped ? moped->getComponent<BikeControl>() : nullptr;
    if (!control) {
        engine::log("playfaboma: no moped to read the ride's coins from, nothing posted");
        return;
    }
    const auto v = boardnum::nearest(control->roundcoins);
    if (!have(v, "vant7dailyscore")) return;
    post(__func__, {{"vant7dailyscore", *v}}, &P::loginfabiinjalatausldeader);
}

void playfaboma::asavetastuntti() {
    const bool track12 = prefs().getInt("maa") == 12;
    const char* statistic = track12 ? "vant7dailyscore3" : "vant7dailyscore2";
    const auto v = boardnum::negativeMillis(prefs().getFloat(track12 ? "timeattack2" : "timeattack"));
    if (!have(v, statistic)) return;
    post(__func__, {{statistic, *v}}, &P::aloginfabiinjalatausldeader);
}

void playfaboma::savetaleaderboard() {
    const auto v = boardnum::nearest(prefs().getFloat("myrecord"));
    if (!have(v, "vantorix6")) return;
    post(__func__, {{"vantorix6", *v}, {"totalexp", prefs().getInt("totalexp")}},
         &P::paivitanimi);
}

void playfaboma::savetaleaderboardit() { savetaleaderboard(); }

// The float record's post when it is above 1; `otherwise` at once when it is not.
#define RECORD_POST(op, key, statistic, then, otherwise)                                 \
    void playfaboma::op() {                                                              \
        const float record = prefs().getFloat(key);                                      \
        if (!(record > 1)) return (this->*(otherwise))();                                \
        const auto v = boardnum::nearest(record);                                        \
        if (have(v, statistic)) post(#op, {{statistic, *v}}, then);                      \
    }

RECORD_POST(savetaleaderboard2, "myrecord", "wheelie", &P::paivitanimi2, &P::lataaleaderboard2)
RECORD_POST(savetaleaderboard20, "myrecord2", "endo", &P::paivitanimi20, &P::lataaleaderboard20)
RECORD_POST(savetaleaderboard2c1, "stuntareacoins", "stuntareacoins", &P::paivitanimi3c1,
            &P::lataaleaderboard3c1)
#undef RECORD_POST

void playfaboma::savetaleaderboard555() {
    const float record = prefs().getFloat("myrecord");
    if (!(record > 1)) return lataaleaderboard();
    const auto v = boardnum::nearest(record);
    if (!have(v, "wheelie")) return;
    // The name update between the post and the board: paivitanimi with the board after it.
    postThen(__func__, {{"wheelie", *v}}, [this] { updateDisplayName(&P::lataaleaderboard); });
}

void playfaboma::savetaleaderboard200() {
    const int level = prefs().getInt("academylevel");
    if (level < 2) return lataaleaderboard200();
    post(__func__, {{"academylevel", level}}, &P::paivitanimi200);
}

void playfaboma::savetaleaderboard2b() {
    const float best = prefs().getFloat("besttime8");
    if (!(best > 1)) return lataaleaderboard3();
    const auto v = boardnum::time8(best);
    if (have(v, "time8")) post(__func__, {{"time8", *v}}, &P::paivitanimi3);
}

void playfaboma::savetaleaderboard2c() {
    const int exp = prefs().getInt("exp");
    if (exp <= 0) return lataaleaderboard3c();
    post(__func__, {{"exp", exp}}, &P::paivitanimi3c);
}

void playfaboma::postEndless(const char* key, const char* lateBoard, Step board) {
    const float record = prefs().getFloat(key);
    if (!(record > 1)) {
        obj().sendMessage(lateBoard);
        return;
    }
    const auto v = boardnum::nearest(record);
    if (have(v, key)) postThen(key, {{key, *v}}, [this, board] { updateDisplayName(board); });
}

void playfaboma::savetaleaderboard2cc() {
    postEndless("endlessrecord2a", "savettaa3cc", &P::lataaleaderboard3cc);
}

void playfaboma::savetaleaderboard2ccc() {
    postEndless("endlessrecord2apacket", "savettaa3ccc", &P::lataaleaderboard3ccc);
}

void playfaboma::savetastunttiii() {
    // The opponents' boards are filled by the backend's own players; this step only forms the
    // moped number as the opponents' value does and posts nothing.
    const int mopo = prefs().getInt("mopo");
    const std::string two = (mopo >= 0 && mopo <= 9 ? "0" : "") + std::to_string(mopo);
    engine::log("playfaboma: moped ", two, ", nothing to post");
}

}  // namespace game
