/*
 * Plays the games platform inside the process, with a profile that is loaded from its file or made
 * at construction. signIn either answers at once from the faults, the mode and the remembered
 * accept, or parks the request in pending_ until answerPrompt settles it. Answers leave through
 * finish, which also sets signedIn_, and localUser and token stay empty until that is set.
 * activate has to come first, since signIn on an inactive platform ends in InternalError.
 */
#include "services/platform/EmbeddedPlatform.h"

#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "services/backend/common/rules.h"

namespace services {

const char* signInStatusName(SignInStatus s) {
    switch (s) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    return "?";
}

namespace {
// A made-up platform user name from the system's random source.
std::string madeUpName() {
    static const char* first[] = {"Vesku", "Roope", "Tiina", "Kalle", "Sanni",
                                  "Otso",  "Aino",  "Jere",  "Helmi", "Pyry"};
    static const char* second[] = {"Kaasu", "Tanko", "Lokari", "Vanne", "Pakoputki",
                                   "Kytkin", "Satula", "Ketju", "Kampi", "Ratas"};
    // One random draw picks both words and the number: 1234 gives first[4], second[3] and 234, so
    // "SanniVanne234". The number's last two digits therefore repeat the picks.
    std::string r = backend::randomHex(3);
    unsigned v = static_cast<unsigned>(std::stoul(r, nullptr, 16));
    return std::string(first[v % 10]) + second[(v / 10) % 10] + std::to_string(v % 1000);
}
}  // namespace

EmbeddedPlatform::EmbeddedPlatform(engine::Completions& queue, const engine::Clock& clock,
                                   EmbeddedPlatformConfig config)
    : queue_(queue), clock_(clock), config_(std::move(config)) {
    loadOrMakeProfile();
}

void EmbeddedPlatform::loadOrMakeProfile() {
    if (!config_.profileFile.empty()) {
        std::ifstream in(config_.profileFile);
        if (in) {
            try {
                nlohmann::json j = nlohmann::json::parse(in);
                // at() throws when a field is missing, which can leave these members half filled;
                // that does no harm because the code for a new profile sets all four again. Only
                // "accepted" may be absent, and then counts as false.
                user_.userName = j.at("userName").get<std::string>();
                user_.userId = j.at("userId").get<std::string>();
                secret_ = j.at("secret").get<std::string>();
                accepted_ = j.value("accepted", false);
                // A file that parses but has an empty name or id, or a secret of another length
                // than 32, takes the same way as one that does not parse.
                if (!user_.userName.empty() && !user_.userId.empty() && secret_.size() == 32)
                    return;
            } catch (const std::exception&) {
            }
            // Never overwrite what we cannot read: keep it aside and make a new profile.
            std::error_code ec;
            auto aside = config_.profileFile;
            aside += ".unreadable";
            std::filesystem::rename(config_.profileFile, aside, ec);
            engine::log("platform: the profile file could not be read; it was kept aside as ",
                        aside.filename().string(), " and a new profile made");
        }
    }
    user_.userName = madeUpName();
    user_.userId = "g" + std::to_string(std::stoull(backend::randomHex(6), nullptr, 16));
    secret_ = backend::randomHex(16);
    accepted_ = false;
    saveProfile();
}

void EmbeddedPlatform::saveProfile() const {
    if (config_.profileFile.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(config_.profileFile.parent_path(), ec);
    // The text goes to a file beside the real one, which the rename then replaces in one step, so
    // an interrupted write leaves the old profile in place. The inner scope closes the stream
    // before the rename.
    auto tmp = config_.profileFile;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << nlohmann::json{{"userName", user_.userName},
                              {"userId", user_.userId},
                              {"secret", secret_},
                              {"accepted", accepted_}}
                   .dump(2);
        if (!out) {
            engine::log("platform: cannot write the profile file");
            return;
        }
    }
    ::chmod(tmp.c_str(), 0600);  // it holds the profile's secret
    std::filesystem::rename(tmp, config_.profileFile, ec);
}

void EmbeddedPlatform::finish(engine::Owner owner, std::function<void(SignInStatus)> done,
                              SignInStatus s) {
    // The state changes here, before the posted answer runs, so authenticated() can already be
    // true while `done` is still held back by latencyFrames. A later failed sign-in does not clear
    // it.
    if (s == SignInStatus::Success) signedIn_ = true;
    queue_.post(std::move(owner), [done = std::move(done), s] { if (done) done(s); },
                config_.faults.latencyFrames);
}

void EmbeddedPlatform::signIn(engine::Owner owner, std::function<void(SignInStatus)> done) {
    // These tests and "cancel" come before the look at accepted_, so a remembered accept does not
    // get past a fault or a mode that refuses.
    if (config_.faults.offline || config_.faults.fails("signIn") || !active_ ||
        config_.mode == "error")
        return finish(std::move(owner), std::move(done), SignInStatus::InternalError);
    if (config_.mode == "cancel")
        return finish(std::move(owner), std::move(done), SignInStatus::Canceled);
    if (accepted_ || config_.mode == "accept") {
        // This accept stays in memory; the profile file learns of one through answerPrompt.
        accepted_ = true;
        return finish(std::move(owner), std::move(done), SignInStatus::Success);
    }
    // The platform's prompt waits for the player; a newer sign-in takes its place.
    if (pending_) finish(pending_->owner, std::move(pending_->done), SignInStatus::Canceled);
    pending_ = Pending{std::move(owner), std::move(done)};
}

void EmbeddedPlatform::answerPrompt(bool accept) {
    if (!pending_) return;
    // The request is taken out and pending_ emptied before the answer is posted, so a sign-in
    // started afterwards finds no prompt to cancel and the same request cannot be answered twice.
    Pending p = std::move(*pending_);
    pending_.reset();
    if (accept) {
        accepted_ = true;
        saveProfile();
    }
    finish(std::move(p.owner), std::move(p.done),
           accept ? SignInStatus::Success : SignInStatus::Canceled);
}

void EmbeddedPlatform::authenticate(engine::Owner owner, std::function<void(bool)> done) {
    auto yesNo = [done = std::move(done)](SignInStatus s) {
        if (done) done(s == SignInStatus::Success);
    };
    if (config_.faults.fails("authenticate"))
        return finish(std::move(owner), yesNo, SignInStatus::InternalError);
    // Once signed in, this skips signIn and with it the offline, mode and active checks; the
    // "authenticate" fault above still applies.
    if (signedIn_) return finish(std::move(owner), yesNo, SignInStatus::Success);
    signIn(std::move(owner), yesNo);
}

PlatformUser EmbeddedPlatform::localUser() const {
    return signedIn_ ? user_ : PlatformUser{};
}

std::string EmbeddedPlatform::token() const {
    if (!signedIn_ || config_.tokenKey.empty()) return {};
    // Each call makes a token with its own expiry, counted from now: with the default lifetime, a
    // call at second 1000 gives one that ends at 4600.
    return backend::makePlatformToken(user_.userId,
                                      clock_.utcNow() + config_.tokenLifetimeSeconds,
                                      config_.tokenKey);
}

bool EmbeddedPlatform::showLeaderboards() {
    engine::log("platform: the games platform's leaderboard screen cannot be shown offline");
    return false;
}

}  // namespace services
