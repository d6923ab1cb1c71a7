#pragma once
// The game backend over the network: moped-backend's HTTPS and JSON calls through the game's
// HTTP client. It keeps one ticket per session (install and cloud), sends it in "X-Session",
// and never writes a ticket or a token into an error or the log.
#include <string>

#include "services/backend/client/Backend.h"
#include "services/http/Http.h"

namespace services {

class NetworkBackend : public Backend {
  public:
    NetworkBackend(engine::Completions& queue, Http& http, std::string baseUrl);

    void setTitleId(std::string titleId) override { title_ = std::move(titleId); }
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
    std::string installTicketFor(const std::string& url) const override;
    void ticketRefused(const std::string& ticket) override;

  private:
    void refuse(engine::Owner owner, OnError err, const char* call, std::string message,
                std::string details);
    // Posts a JSON body; `parse` turns the answer's JSON into the result (throwing on a
    // malformed answer).
    template <class T, class J, class Parse>
    void call(const char* name, const std::string& path, const J& body, Session session,
              bool needsSession, engine::Owner owner, OnResult<T> ok, OnError err, Parse parse);

    engine::Completions& queue_;
    Http& http_;
    std::string base_;
    std::string title_;
    std::string installTicket_, cloudTicket_;
};

}  // namespace services
