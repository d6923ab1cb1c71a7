#pragma once
// The game backend as the game sees it: logins, display names, statistics, boards, profiles and
// player data. Every call answers exactly once, through exactly one of its result and error
// callbacks, on the game thread between frames; an answer whose owner is gone is dropped.
//
// Two sessions. The install session logs in with the install secret (loginWithCustomId; see
// Identity.h) and carries everything the boards need: names, statistics, boards, profiles and
// public player data. The cloud session logs in with the platform's signed token
// (loginWithPlatformToken) and carries only the cloud save's user data, so a board post after
// a cloud save still lands on the install's account.
//
// Boards: positions count from 0; ties go to the earlier post; at most 100 rows. Records keep
// the best value, "exp", "totalexp" and "academylevel" the last; daily and monthly boards start
// over by UTC day and month, and the board version counts the restarts. Around the player the
// rows are centred on the player (shifted at the ends of the board); a player with no value on
// the board gets an empty list. Live players have no location; made-up seed players may.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/completions.h"

namespace services {

struct BackendError {
    std::string message;  // short: "no session", "unknown statistic"
    std::string details;  // what was refused, for the log
    std::string report;   // one line for the log; never a secret, ticket or token
};

struct ProfileFields {
    bool displayName = false;
    bool lastLogin = false;
    bool locations = false;
    bool any() const { return displayName || lastLogin || locations; }
    static ProfileFields all() { return {true, true, true}; }
};

struct Location {
    std::string continent;  // two letters, or empty when missing
    std::string country;
};

struct BoardEntry {
    int position = 0;
    std::string playerId;  // the public id, never the login secret
    std::optional<std::string> displayName;
    int32_t value = 0;
    // Only when profile fields were asked for:
    std::optional<double> lastLogin;  // seconds since 1970 UTC
    std::vector<Location> locations;
};

struct Board {
    int64_t version = 0;
    std::vector<BoardEntry> entries;
};

struct PlayerProfile {
    std::string playerId;
    std::optional<std::string> displayName;
    std::optional<double> lastLogin;
    std::vector<Location> locations;
};

struct LoginResult {
    std::string playerId;  // public id
    bool newlyCreated = false;
};

using UserData = std::optional<std::map<std::string, std::string>>;
using Statistics = std::vector<std::pair<std::string, int32_t>>;
enum class Visibility { Private, Public };
enum class Session { Install, Cloud };

template <class T>
using OnResult = std::function<void(const T&)>;
using OnError = std::function<void(const BackendError&)>;
struct Done {};

class Backend {
  public:
    virtual ~Backend() = default;

    // Before every login.
    virtual void setTitleId(std::string titleId) = 0;
    // The install session. `create` makes the account when it is missing.
    virtual void loginWithCustomId(std::string customId, bool create, engine::Owner owner,
                                   OnResult<LoginResult> ok, OnError err) = 0;
    // The cloud session: the platform's token, verified by the backend.
    virtual void loginWithPlatformToken(std::string token, engine::Owner owner,
                                        OnResult<LoginResult> ok, OnError err) = 0;

    virtual void updateDisplayName(std::string name, engine::Owner owner, OnResult<Done> ok,
                                   OnError err) = 0;
    virtual void updateStatistics(Statistics stats, engine::Owner owner, OnResult<Done> ok,
                                  OnError err) = 0;
    virtual void getLeaderboard(std::string statistic, int start, int maxRows,
                                ProfileFields fields, engine::Owner owner, OnResult<Board> ok,
                                OnError err) = 0;
    virtual void getLeaderboardAroundPlayer(std::string statistic, int maxRows,
                                            ProfileFields fields, engine::Owner owner,
                                            OnResult<Board> ok, OnError err) = 0;
    virtual void getPlayerProfile(std::string playerId, ProfileFields fields, engine::Owner owner,
                                  OnResult<PlayerProfile> ok, OnError err) = 0;
    virtual void updateUserData(Session session, std::map<std::string, std::string> data,
                                Visibility visibility, engine::Owner owner, OnResult<Done> ok,
                                OnError err) = 0;
    // Empty player id: the session's own player (all entries); another player: public ones only.
    virtual void getUserData(Session session, std::string playerId, engine::Owner owner,
                             OnResult<UserData> ok, OnError err) = 0;
    // The install session's ticket for a picture post to `url`: only when the address is on
    // this backend's own server and the install session is logged in, else empty. The server
    // counts a player's pictures by it; it goes nowhere else.
    virtual std::string installTicketFor(const std::string& url) const {
        (void)url;
        return {};
    }
    // The server refused this ticket (its session is gone): forget it if it is still the one
    // held, so nothing sends it again before the next login.
    virtual void ticketRefused(const std::string& ticket) { (void)ticket; }
};

}  // namespace services
