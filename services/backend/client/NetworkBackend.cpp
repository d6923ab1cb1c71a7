/*
 * Turns backend requests into HTTP POSTs with JSON bodies and gives the parsed answer to the
 * caller's ok, or a BackendError to its err. The public methods build a body and choose a path, a
 * session and a parse function; the call template adds the ticket, sends, and sorts success from
 * failure. A login's parse function stores the ticket that later calls read when they are sent, so
 * the title must be set before a login, and the login answered before calls on its session.
 */
#include "services/backend/client/NetworkBackend.h"

#include <nlohmann/json.hpp>

#include "services/backend/common/rules.h"
#include "services/common/json_number.h"

namespace services {

using nlohmann::json;

namespace {
json fieldsJson(ProfileFields f) {
    return {{"displayName", f.displayName}, {"lastLogin", f.lastLogin}, {"locations", f.locations}};
}

// Fills only what the answer holds: an absent key leaves the optional empty, while a present key
// of the wrong type, null included, makes get throw, which call reports as a malformed answer.
void readProfile(const json& e, std::optional<std::string>& name, std::optional<double>& login,
                 std::vector<Location>& locations) {
    if (e.contains("displayName")) name = e["displayName"].get<std::string>();
    if (e.contains("lastLogin")) login = e["lastLogin"].get<double>();
    if (e.contains("locations"))
        for (const json& l : e["locations"])
            locations.push_back({l.value("continent", ""), l.value("country", "")});
}

// A missing key makes at throw, so version, entries, position, playerId and value are required,
// and one bad entry fails the whole board.
Board readBoard(const json& j) {
    Board b;
    b.version = wholeNumber<int64_t>(j.at("version"));
    for (const json& e : j.at("entries")) {
        BoardEntry x;
        x.position = wholeNumber<int>(e.at("position"));
        x.playerId = e.at("playerId").get<std::string>();
        x.value = wholeNumber<int32_t>(e.at("value"));
        readProfile(e, x.displayName, x.lastLogin, x.locations);
        b.entries.push_back(std::move(x));
    }
    return b;
}
}  // namespace

// Trailing slashes are cut because the paths start with one, and installTicketFor adds its own
// when it compares.
NetworkBackend::NetworkBackend(engine::Completions& queue, Http& http, std::string baseUrl)
    : queue_(queue), http_(http), base_(std::move(baseUrl)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

// Gives the install ticket only for addresses under the backend. The slash in the comparison ends
// the base at a whole name: without it a base ending in "game" would also match an address going
// on as "game2".
std::string NetworkBackend::installTicketFor(const std::string& url) const {
    if (installTicket_.empty() || base_.empty() || url.compare(0, base_.size() + 1, base_ + "/") != 0)
        return {};
    return installTicket_;
}

// Compares by value, so a late refusal of an old ticket leaves a newer one in place.
void NetworkBackend::ticketRefused(const std::string& ticket) {
    if (ticket.empty()) return;
    if (ticket == installTicket_) installTicket_.clear();
    if (ticket == cloudTicket_) cloudTicket_.clear();
}

// Reports a failure found before anything is sent. The error goes through the completion queue
// under the owner, not by a direct call to err from here.
void NetworkBackend::refuse(engine::Owner owner, OnError err, const char* call,
                            std::string message, std::string details) {
    BackendError e{std::move(message), std::move(details), {}};
    e.report = std::string(call) + " failed: " + e.message + " (" + e.details + ")";
    queue_.post(std::move(owner), [err = std::move(err), e] { if (err) err(e); });
}

template <class T, class J, class Parse>
void NetworkBackend::call(const char* name, const std::string& path, const J& body,
                          Session session, bool needsSession, engine::Owner owner, OnResult<T> ok,
                          OnError err, Parse parse) {
    HttpCall request;
    request.method = "POST";
    request.url = base_ + path;
    // dump throws on text that is not UTF-8. Catching it turns a bad string from the caller into
    // an ordinary err instead of an exception out of the public method.
    try {
        request.body = json(body).dump();
    } catch (const json::exception&) {
        return refuse(std::move(owner), std::move(err), name, "malformed request",
                      "a text in the request is not UTF-8");
    }
    request.headers.push_back({"Content-Type", "application/json"});
    // Copied here and captured by value below: a refusal must name the ticket this request
    // carried, not one that a login stored meanwhile. With no ticket the request still goes out,
    // just without the header.
    const std::string ticket = session == Session::Install ? installTicket_ : cloudTicket_;
    if (needsSession && !ticket.empty()) request.headers.push_back({"X-Session", ticket});
    std::string call = name;
    http_.send(std::move(request), std::move(owner), [=, this](const HttpResponse& r) {
        BackendError e;
        // A session the server no longer knows: its ticket is dropped (the next login brings one).
        if (r.status == 401 && needsSession) ticketRefused(ticket);
        if (r.networkError() || r.outcome == HttpOutcome::BadContent) {
            e.message = "network error";
            e.details = r.error;
        } else {
            // One try covers both outcomes: a successful status whose JSON is broken or lacks a
            // required key ends as "malformed answer", and a 502 with an HTML page as "HTTP status
            // 502". A JSON error body supplies its own message, with the status as the fallback.
            try {
                json j = json::parse(r.body);
                if (r.ok()) {
                    T v = parse(j);
                    if (ok) ok(v);
                    return;
                }
                e.message = j.value("error", "HTTP status " + std::to_string(r.status));
                e.details = j.value("details", "");
            } catch (const std::exception&) {
                e.message = r.ok() ? "malformed answer" : "HTTP status " + std::to_string(r.status);
            }
        }
        e.report = call + " failed: " + e.message + (e.details.empty() ? "" : " (" + e.details + ")");
        if (err) err(e);
    });
}

void NetworkBackend::loginWithCustomId(std::string customId, bool create, engine::Owner owner,
                                       OnResult<LoginResult> ok, OnError err) {
    // No session is needed yet, so no ticket is sent and a 401 here leaves an existing ticket
    // alone. The new ticket is stored before ok runs, so ok can already make calls on the install
    // session.
    call<LoginResult>("loginWithCustomId", "/v1/login",
                      json{{"title", title_}, {"customId", customId}, {"create", create}},
                      Session::Install, false, std::move(owner), std::move(ok), std::move(err),
                      [this](const json& j) {
                          installTicket_ = j.at("ticket").get<std::string>();
                          return LoginResult{j.at("playerId").get<std::string>(),
                                             j.value("newlyCreated", false)};
                      });
}

void NetworkBackend::loginWithPlatformToken(std::string token, engine::Owner owner,
                                            OnResult<LoginResult> ok, OnError err) {
    // Fills the cloud ticket only, so both sessions can be open side by side; in this class just
    // updateUserData and getUserData can use it.
    call<LoginResult>("loginWithPlatformToken", "/v1/login/platform",
                      json{{"title", title_}, {"token", token}}, Session::Cloud, false,
                      std::move(owner), std::move(ok), std::move(err), [this](const json& j) {
                          cloudTicket_ = j.at("ticket").get<std::string>();
                          return LoginResult{j.at("playerId").get<std::string>(),
                                             j.value("newlyCreated", false)};
                      });
}

void NetworkBackend::updateDisplayName(std::string name, engine::Owner owner, OnResult<Done> ok,
                                       OnError err) {
    // Refused here as the server would, also for text that could not even be sent.
    if (auto why = backend::displayNameProblem(name); !why.empty())
        return refuse(std::move(owner), std::move(err), "updateDisplayName", "invalid name", why);
    call<Done>("updateDisplayName", "/v1/name", json{{"name", name}}, Session::Install, true,
               std::move(owner), std::move(ok), std::move(err), [](const json&) { return Done{}; });
}

void NetworkBackend::updateStatistics(Statistics stats, engine::Owner owner, OnResult<Done> ok,
                                      OnError err) {
    // Starts as an array so that an empty set is sent as [] and not null. Each item becomes a pair
    // such as ["exp", 120].
    json list = json::array();
    for (auto& [n, v] : stats) list.push_back({n, v});
    call<Done>("updateStatistics", "/v1/statistics", json{{"statistics", list}}, Session::Install,
               true, std::move(owner), std::move(ok), std::move(err),
               [](const json&) { return Done{}; });
}

void NetworkBackend::getLeaderboard(std::string statistic, int start, int maxRows,
                                    ProfileFields fields, engine::Owner owner,
                                    OnResult<Board> ok, OnError err) {
    call<Board>("getLeaderboard", "/v1/board",
                json{{"statistic", statistic}, {"start", start}, {"maxRows", maxRows},
                     {"fields", fieldsJson(fields)}},
                Session::Install, true, std::move(owner), std::move(ok), std::move(err), readBoard);
}

void NetworkBackend::getLeaderboardAroundPlayer(std::string statistic, int maxRows,
                                                ProfileFields fields, engine::Owner owner,
                                                OnResult<Board> ok, OnError err) {
    // Same path as getLeaderboard, but "around" takes the place of "start". The body names no
    // player, so the install ticket is what tells the server whom to centre on.
    call<Board>("getLeaderboardAroundPlayer", "/v1/board",
                json{{"statistic", statistic}, {"maxRows", maxRows}, {"around", true},
                     {"fields", fieldsJson(fields)}},
                Session::Install, true, std::move(owner), std::move(ok), std::move(err), readBoard);
}

void NetworkBackend::getPlayerProfile(std::string playerId, ProfileFields fields,
                                      engine::Owner owner, OnResult<PlayerProfile> ok,
                                      OnError err) {
    call<PlayerProfile>("getPlayerProfile", "/v1/profile",
                        json{{"playerId", playerId}, {"fields", fieldsJson(fields)}},
                        Session::Install, true, std::move(owner), std::move(ok), std::move(err),
                        [](const json& j) {
                            PlayerProfile p;
                            p.playerId = j.at("playerId").get<std::string>();
                            readProfile(j, p.displayName, p.lastLogin, p.locations);
                            return p;
                        });
}

void NetworkBackend::updateUserData(Session session, std::map<std::string, std::string> data,
                                    Visibility visibility, engine::Owner owner,
                                    OnResult<Done> ok, OnError err) {
    // One flag covers the whole map, so entries of different visibility need separate calls.
    call<Done>("updateUserData", "/v1/userdata/update",
               json{{"data", data}, {"public", visibility == Visibility::Public}}, session, true,
               std::move(owner), std::move(ok), std::move(err), [](const json&) { return Done{}; });
}

void NetworkBackend::getUserData(Session session, std::string playerId, engine::Owner owner,
                                 OnResult<UserData> ok, OnError err) {
    call<UserData>("getUserData", "/v1/userdata/get", json{{"playerId", playerId}}, session, true,
                   std::move(owner), std::move(ok), std::move(err), [](const json& j) {
                       UserData d;
                       const json& data = j.at("data");
                       // Empty data may arrive as [] or null as well as {}. Converting either of
                       // the first two to a map would throw, so d is simply left empty.
                       if (!data.empty()) d = data.get<std::map<std::string, std::string>>();
                       return d;
                   });
}

}  // namespace services
