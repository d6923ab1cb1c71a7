// The player's own record on the backend: the coins of the cloud save, kept private on the
// platform account, and the public moped and records that the player card shows.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Image.h"
#include "game/common/labels.h"
#include "game/online/backend/board_numbers.h"
#include "game/online/backend/playfaboma_views.h"
#include "services/backend/client/Backend.h"

namespace game {

namespace {
constexpr int kGarage = 0;
constexpr int kLockedMopeds = 17, kLockedTracks = 9;

// A whole decimal number in the 32-bit range: an optional sign and digits, nothing else.
std::optional<int> decimal(const std::string& s) {
    // Steps over one leading sign. An empty text gives i = 0 and a lone "-" gives i = 1; both
    // equal the size and are rejected by the next test.
    size_t i = s.empty() || (s[0] != '-' && s[0] != '+') ? 0 : 1;
    if (i == s.size()) return std::nullopt;
    // strtoll alone would accept leading spaces and stop quietly at the first foreign character,
    // reading "12.5" as 12; this loop rejects such texts whole.
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    // Two limits are at work: a text too long for long long sets ERANGE, while "3000000000"
    // converts but exceeds INT_MAX. Both give no value.
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// A record as the card shows it: the nearest whole number, halves away from zero; nothing
// below half a metre.
std::string recordText(float v) { return v < 0.5f ? std::string() : boardnum::whole(v); }

void logWriteError(const services::BackendError& e) {
    engine::log("Got error setting user data");
    engine::log(e.details);
}
}  // namespace

// Common path of the writes below; `cloud` picks the session, and so which account's data is
// written. `done` is kept as a bare pointer until the answer, so it must be a text that lasts,
// such as the literals passed here.
void playfaboma::writeUserData(std::map<std::string, std::string> data, bool cloud,
                               services::Visibility visibility, const char* done) {
    backend().updateUserData(
        cloud ? services::Session::Cloud : services::Session::Install, std::move(data),
        visibility, engine::Owner::of(this),
        [done](const services::Done&) { engine::log(done); }, logWriteError);
}

// Writes the "coins" key in the cloud session, the same pair that lataarahat reads back.
void playfaboma::tallennarahat() {
    writeUserData({{"coins", std::to_string(prefs().getInt("coins"))}}, true,
                  services::Visibility::Private, "Successfully updated user data");
}

// Restores the saved balance by replacing the local coins, not adding to them, then locks the
// mopeds and tracks again and loads the garage. Missing data, a balance that does not parse or a
// failed request leaves the prefs untouched.
void playfaboma::lataarahat() {
    backend().getUserData(
        services::Session::Cloud, "", engine::Owner::of(this),
        [this](const services::UserData& data) {
            engine::log("Got user data:");
            if (!data || data->empty()) {
                engine::log("No user data available");
                return;
            }
            for (const auto& [key, value] : *data) {
                engine::log("    ", key, " == ", value);
                if (key == "coins") coins = value;
            }
            // A balance that is no whole number in range ends the restore before any write.
            const std::optional<int> restored = decimal(coins);
            if (!restored) {
                engine::log("playfaboma: the saved coins are not a whole number, nothing restored");
                return;
            }
            engine::Prefs& p = prefs();
            p.setInt("coins", *restored);
            // Both loops start at 1 and include their limit, so "unlocked1" to "unlocked17" and
            // "unlockedmaa1" to "unlockedmaa9" become 0.
            for (int m = 1; m <= kLockedMopeds; ++m) p.setInt("unlocked" + std::to_string(m), 0);
            for (int t = 1; t <= kLockedTracks; ++t) p.setInt("unlockedmaa" + std::to_string(t), 0);
            // Comes last, once the coins and the unlock flags are all stored, so the loaded scene
            // can read the restored state.
            engine().loadScene(kGarage);
        },
        [](const services::BackendError& e) {
            engine::log("Got error retrieving user data:");
            engine::log(e.message);
        });
}

// Publishes the three keys that katsopelaajantiedot picks out for the card. A record below 0.5 is
// sent as an empty text.
void playfaboma::SetUserData() {
    engine::Prefs& p = prefs();
    writeUserData({{"mopo", std::to_string(p.getInt("mopo"))},
                   {"myrecord", recordText(p.getFloat("myrecord"))},
                   {"myrecord2", recordText(p.getFloat("myrecord2"))}},
                  false, services::Visibility::Public, "Successfully updated user data");
}

void playfaboma::SetUserData2() {
    writeUserData({{"mopo", "533"}}, false, services::Visibility::Public,
                  "Successfully updated user data");
}

// Writes the same "mopo" key in the same session as SetUserData, but with private visibility.
void playfaboma::tallennaomattiedot() {
    writeUserData({{"mopo", std::to_string(prefs().getInt("mopo"))}}, false,
                  services::Visibility::Private, "Successfully updated user data5353533");
}

void playfaboma::GetUserData(std::string playerId) {
    // Copied before playerId is moved into the request, because the callback still needs the id
    // for its log line.
    const std::string id = playerId;
    backend().getUserData(
        services::Session::Install, std::move(playerId), engine::Owner::of(this),
        [id](const services::UserData& data) {
            engine::log("Got user data ja id on:", id);
            // The test for "mopo" also protects data->at("mopo") below, which would throw without
            // the key; "garagepower" is optional and is looked up with find.
            if (!data || !data->count("mopo")) {
                engine::log("No Ancestor");
                return;
            }
            const auto power = data->find("garagepower");
            if (power != data->end())
                engine::log("moopoo: ", data->at("mopo"), "::", power->second);
        },
        [](const services::BackendError& e) {
            engine::log("Got error retrieving user data:");
            engine::log(e.report);
        });
}

// Picks the picture from the moped number as text: "3" gives mopokuvat[3]. A text that is no
// number, a negative one or one past the end falls back to picture 0, and an empty list gives
// null.
void playfaboma::showCard() {
    const std::optional<int> mopo = decimal(playermopoinuse);
    const engine::SpriteRef* picture =
        mopo && *mopo >= 0 && static_cast<size_t>(*mopo) < mopokuvat.size()
            ? &mopokuvat[static_cast<size_t>(*mopo)]
        : mopokuvat.empty() ? nullptr
                            : &mopokuvat[0];
    showCardWith(picture, playerrecord, playerrecord2);
}

// Fills the card and then moves it to the origin. A null picture leaves the image as it was, and
// the name label is blanked on each call.
void playfaboma::showCardWith(const engine::SpriteRef* picture, const std::string& wheelie,
                              const std::string& endo) {
    // A scene without a piece of the card goes without it.
    if (auto o = find("otherplayermoped"))
        if (auto* image = o->getComponent<engine::Image>(); image && picture) image->sprite = *picture;
    if (auto o = find("otherplayername")) setLabel(*o, "");
    if (auto o = find("otherplayerwheelie")) setLabel(*o, wheelie);
    if (auto o = find("otherplayerendo")) setLabel(*o, endo);
    if (auto o = find("playerstats")) o->setLocalPosition({0, 0, 0});
}

void playfaboma::katsopelaajantiedot() {
    backend().getUserData(
        services::Session::Install, playeridtolook, engine::Owner::of(this),
        [this](const services::UserData& data) {
            engine::log("Got user data ja id on:", playeridtolook);
            if (!data || data->empty()) {
                engine::log("No user data available");
                // Resets what is held about the player, so a later showCard does not mix in values
                // from the one looked at before.
                playerrecord.clear();
                playerrecord2.clear();
                playermopoinuse = "0";
                playergaragepower = "0";
                playerhidden = "0";
                playerfastest = "-";
                playerhowmanyday = "0";
                const int r = random().range(0, 16);
                // The drawn index is checked against the list, so a shorter list gives null and
                // the card keeps its present picture.
                const engine::SpriteRef* picture =
                    static_cast<size_t>(r) < mopokuvat.size() ? &mopokuvat[static_cast<size_t>(r)]
                                                              : nullptr;
                showCardWith(picture, "0", "0");
                return;
            }
            // Each pair updates at most one field, and keys other than these three are passed
            // over. A key the data lacks leaves its field with the value it already had.
            for (const auto& [key, value] : *data) {
                if (key == "myrecord") playerrecord = value;
                else if (key == "myrecord2") playerrecord2 = value;
                else if (key == "mopo") playermopoinuse = value;
                // Runs inside the loop, so the card is redrawn after each pair; the last pass
                // shows all the values received.
                showCard();
            }
        },
        [this](const services::BackendError& e) {
            engine::log("Got error retrieving user data:");
            engine::log(e.message);
            // A failed request still opens the card, with the first picture if there is one and
            // the records currently held.
            showCardWith(mopokuvat.empty() ? nullptr : &mopokuvat[0], playerrecord, playerrecord2);
        });
}

}  // namespace game
