#pragma once
// The embedded game backend: the whole service in a SQLite file beside the preferences (or in
// memory), on the engine's local clock, seeded on first use with the made-up players of
// common/seed.h. It behaves as moped-backend does (the same contract tests run on both) and
// injects failures: offline, one call by name, latency in frames. It keeps a log of the calls
// the game made, in order, for tests.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/backend/client/Backend.h"
#include "services/common/Faults.h"

struct sqlite3;

namespace engine {
class Clock;
}

namespace services {

struct EmbeddedBackendConfig {
    std::filesystem::path file;  // empty: in memory
    std::string titleId = "M0PED";
    std::string platformKey;     // verifies the platform's tokens
    double sessionTtlSeconds = 86400;
    Faults faults;
};

class EmbeddedBackend : public Backend {
  public:
    struct Call {
        std::string name;    // "loginWithCustomId", "updateStatistics", ...
        std::string detail;  // what was asked (statistic names, rows), never a secret
        uint64_t drain;      // the queue's drain count when it was called
    };

    EmbeddedBackend(engine::Completions& queue, const engine::Clock& clock,
                    EmbeddedBackendConfig config);
    ~EmbeddedBackend() override;

    void setTitleId(std::string titleId) override;
    void loginWithCustomId(std::string customId, bool create, engine::Owner owner,
                           OnResult<LoginResult> ok, OnError err) override;
    void loginWithPlatformToken(std::string token, engine::Owner owner, OnResult<LoginResult> ok,
                                OnError err) override;
    void updateDisplayName(std::string name, engine::Owner owner, OnResult<Done> ok,
                           OnError err) override;
    void updateStatistics(Statistics stats, engine::Owner owner, OnResult<Done> ok,
                          OnError err) override;
    void getLeaderboard(std::string statistic, int start, int maxRows, ProfileFields fields,
                        engine::Owner owner, OnResult<Board> ok, OnError err) override;
    void getLeaderboardAroundPlayer(std::string statistic, int maxRows, ProfileFields fields,
                                    engine::Owner owner, OnResult<Board> ok,
                                    OnError err) override;
    void getPlayerProfile(std::string playerId, ProfileFields fields, engine::Owner owner,
                          OnResult<PlayerProfile> ok, OnError err) override;
    void updateUserData(Session session, std::map<std::string, std::string> data,
                        Visibility visibility, engine::Owner owner, OnResult<Done> ok,
                        OnError err) override;
    void getUserData(Session session, std::string playerId, engine::Owner owner,
                     OnResult<UserData> ok, OnError err) override;

    Faults& faults() { return config_.faults; }
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Ends both sessions (as a restart of the game would).
    void logout();

  private:
    struct SessionState {
        std::string playerId;
        double expires = 0;
    };
    struct Db;
    template <class T>
    void answer(const char* call, std::string detail, engine::Owner owner, OnResult<T> ok,
                OnError err, const std::function<T()>& work);
    std::string requireSession(Session s) const;  // the player id, or throws "no session"
    void ensurePeriod(const std::string& stat, const std::string& period);
    Board readBoard(const std::string& statistic, int start, int maxRows, ProfileFields fields,
                    bool around);
    void fillProfile(const std::string& pid, ProfileFields fields, std::optional<std::string>& name,
                     std::optional<double>& lastLogin, std::vector<Location>& locations);
    void touchLogin(const std::string& pid);

    engine::Completions& queue_;
    const engine::Clock& clock_;
    EmbeddedBackendConfig config_;
    std::unique_ptr<Db> db_;
    std::string title_;  // set by setTitleId
    SessionState install_, cloud_;
    std::vector<Call> calls_;
};

}  // namespace services
