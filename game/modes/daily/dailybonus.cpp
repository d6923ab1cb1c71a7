/*
 * Two separate paths begin in start. One compares the local day of the month with the stored
 * "lastday" and, when they differ, runs dayChange, which raises the count, opens the window,
 * grants unlocks and resets the daily keys. The other is the timee message: it requests the date
 * from the time endpoint, and weekday turns the answer, or else the local clock, into paivanumero.
 * The day count rests on the local clock alone, so a failed request does not affect it. The prefs
 * carry the state from one start to the next.
 */
#include "game/modes/daily/dailybonus.h"

#include <array>
#include <cctype>
#include <memory>

#include "engine/assets/fields.h"
#include "engine/core/clock.h"
#include "engine/core/completions.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/request.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "services/http/Http.h"
#include "services/hub/Services.h"

namespace game {

namespace {

// Sunday is left out on purpose of the search: weekdayNumberOf returns 6 for it as for a word it
// does not know.
constexpr const char* kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kAllWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Cleared at every day change, in this order.
constexpr const char* kOnceADay[] = {
    "dailyspins",       "dailywheelie",        "videoswatched", "key0found",
    "key1found",        "key2found",           "dailycoinratalapaisty", "key0bfound",
    "key1bfound",       "key2bfound",          "dailycoinratalapaistyb", "dailyrecord",
    "endlessrecord2a",  "endlessrecord2apacket", "doublecoinswatched"};
// The ones kept as floats; the others are whole numbers.
bool isFloatKey(std::string_view k) {
    // A key added to kOnceADay that is kept as a float must be named here too, or it is cleared as
    // a whole number.
    return k == "dailywheelie" || k == "dailyrecord" || k == "endlessrecord2a" ||
           k == "endlessrecord2apacket";
}

// False when the range runs past the end, so no index leaves the text. The cast is needed because
// isdigit is undefined for negative char values.
bool digits(std::string_view s, size_t from, size_t n) {
    if (from + n > s.size()) return false;
    for (size_t i = from; i < from + n; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

template <size_t N>
bool oneOf(std::string_view s, const char* const (&words)[N]) {
    for (const char* w : words)
        if (s == w) return true;
    return false;
}

}  // namespace

// The length is tested first, which keeps the fixed positions that follow in range. Only the form
// is checked, not the values: a day of 99 would pass, which does not matter as only the weekday
// word is used.
std::string dailybonus::weekdayWordOf(std::string_view d) {
    // "Sun, 27 Dec 2026 18:00:05 GMT": the only form the answer is read in.
    if (d.size() != 29 || d[3] != ',' || d[4] != ' ' || d[7] != ' ' || d[11] != ' ' ||
        d[16] != ' ' || d[19] != ':' || d[22] != ':' || d.substr(25) != " GMT")
        return {};
    if (!oneOf(d.substr(0, 3), kAllWeekdays) || !oneOf(d.substr(8, 3), kMonths)) return {};
    if (!digits(d, 5, 2) || !digits(d, 12, 4) || !digits(d, 17, 2) || !digits(d, 20, 2) ||
        !digits(d, 23, 2))
        return {};
    // The comma stays in the word; weekdayNumberOf searches inside it, so "Wed," still gives 2.
    return std::string(d.substr(0, 4));
}

int dailybonus::weekdayNumberOf(std::string_view word) {
    for (int i = 0; i < 6; ++i)
        if (word.find(kWeekdays[i]) != std::string_view::npos) return i;
    return 6;
}

// Button names count from 0: day 1 gives "dailybonus0", day 5 "dailybonus4", and day 14 and later
// all give "dailybonus13".
std::string dailybonus::buttonOf(int count) {
    if (count <= 1) return "dailybonus0";
    if (count <= 13) return "dailybonus" + std::to_string(count - 1);
    return "dailybonus13";
}

int dailybonus::goalOf(int count) {
    return count <= 1 ? 5000 : (count <= 13 ? 10000 : 20000);
}

void dailybonus::start() {
    time().targetFrameRate = 60;
    // Sent before the early return below, so the weekday is also fetched when no new day has come.
    obj().sendMessage(messages::timee);
    engine::Prefs& p = prefs();
    const std::string today = std::to_string(engine().system<engine::Clock>().local().day);
    dayis = today;
    // First run only: the wheelie task gets its starting values, and later starts keep the
    // progress made.
    if (!p.hasKey(keys::dailytaskdone)) {
        p.setInt(keys::dailytaskdone, 0);
        p.setFloat("dailytask", 0);
        p.setFloat("keulamaara", 0);
        p.setInt(keys::dailytasklimit, 5000);
    }
    if (!p.hasKey("howmanyday")) p.setInt("howmanyday", 0);
    int count = p.getInt("howmanyday");
    // On the first run "lastday" becomes today, so the comparison below finds no new day. The
    // count stays 0, and the first bonus comes with the next day change, as day 1.
    if (!p.hasKey("lastday")) p.setString("lastday", today);
    lastday = p.getString("lastday");
    howmanyday = count;
    // Only the day of the month counts: the same day a month on is no new day.
    if (lastday == today) return;
    // The count rises by 1 however many days were missed: a stored 4 becomes 5 after one day or
    // after ten.
    dayChange(count + 1, today);
}

void dailybonus::dayChange(int count, const std::string& today) {
    engine::Prefs& p = prefs();
    howmanyday = count;
    p.setFloat("dailyrecord", 0);
    p.setFloat("keulamaara", 0);
    p.setInt(keys::dailytaskdone, 0);
    p.setFloat("dailytask", 0);
    engine::need(find("dailybonuswindow").get(), "no dailybonuswindow")
        .setLocalPosition({0, 0, 0});

    if (count >= 1) {
        // A missing button leaves the rest of the day change to run.
        if (engine::GameObject* b = find(buttonOf(count)).get()) {
            // The day's button alone is made pressable here; the others keep the state they have.
            if (auto* button = b->getComponent<engine::Button>()) button->interactable = true;
            if (auto* a = b->getComponent<engine::Animation>()) a->play();
        } else {
            engine::log("dailybonus: no ", buttonOf(count), " to show");
        }
        p.setInt(keys::dailytasklimit, goalOf(count));
        // The same flags that bonusbutton stores, written here too so that the unlock does not
        // depend on the button being pressed. The tests use >=, so each later day writes them
        // again.
        if (count >= 5) p.setInt("unlockedmaa6", 1);
        if (count >= 8) p.setInt("unlocked19", 1);
        if (count >= 11) p.setInt("unlockedmaa8", 1);
        if (count >= 14) p.setInt("unlocked20", 1);
    }
    for (const char* k : kOnceADay) {
        if (isFloatKey(k))
            p.setFloat(k, 0);
        else
            p.setInt(k, 0);
    }
    // Recorded before the popup below, which throws without its template; otherwise the next start
    // would count the same day again.
    p.setString("lastday", today);
    p.setInt("howmanyday", count);

    if (count >= 2 && p.getInt("arvosteltu") == 0) {
        // Stored first: the popup comes once per install, whatever the player does with it.
        p.setInt("arvosteltu", 1);
        engine::GameObject& canvas = engine::need(find(names::canvas).get(), "no Canvas");
        if (!reviewmenu) throw engine::MissingObject("dailybonus: no reviewmenu template");
        engine::GameObject* popup = instantiate(reviewmenu, canvas.position(), canvas.rotation());
        popup->setParent(&canvas, false);
        popup->setLocalPosition({0, 0, 0});
        popup->setName("reviewmenu");
    }
}

engine::Sequence dailybonus::timee() {
    const std::string url = services::Services::of(engine()).settings().text("time.url");
    std::shared_ptr<services::HttpRequest> req =
        services::Services::of(engine()).http().get(url, engine::Owner::of(this));
    // The coroutine waits here while the game runs on, so paivaon and paivanumero are set some
    // time after start has returned.
    co_await engine::waitFor(req);
    // A request that is not done passes null, which weekday treats as no answer.
    weekday(req->done() ? &req->response() : nullptr);
}

void dailybonus::weekday(const services::HttpResponse* answer) {
    const engine::LocalTime local = engine().system<engine::Clock>().local();
    // An error status or a value that is no HTTP date counts as no answer.
    std::string word;
    if (answer && answer->ok() && answer->hasHeader("date")) {
        todaysDates = answer->header("date");
        word = weekdayWordOf(todaysDates);
    }
    if (word.empty()) {
        // Logged only when an answer came but held no usable date; with no answer the local
        // weekday is taken silently.
        if (answer) engine::log("dailybonus: no date from the time endpoint, the local weekday");
        word = engine::Clock::weekdayName(local.weekday);
    }
    paivaon = word;
    // Both sources pass through the same mapping, so the stored number means the same whichever
    // gave the word.
    paivanumero = weekdayNumberOf(paivaon);
    prefs().setInt("paivanumero", paivanumero);
    // The label shows the local date even when the weekday came from the endpoint, without leading
    // zeros: 5 March 2026 reads "5.3.2026".
    if (kirjpaiv)
        setLabel(*kirjpaiv, std::to_string(local.day) + "." + std::to_string(local.month) + "." +
                                std::to_string(local.year));
}

REGISTER_COMPONENT(dailybonus) {
    using D = dailybonus;
    REGISTER_FIELD(kirjpaiv);
    REGISTER_FIELD(reviewmenu);
    REGISTER_FIELD(howmanyday);
    REGISTER_FIELD(dayis);
    REGISTER_FIELD(lastday);
    REGISTER_FIELD(todaysDates);
    REGISTER_FIELD(paivaon);
    REGISTER_FIELD(paivanumero);
    c.method("timee", &D::timee);
}

}  // namespace game
