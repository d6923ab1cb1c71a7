/*
 * Answers JSON calls over HTTPS for logins, names, statistics, boards, profiles and user data, and
 * keeps the lasting state in Redis. start() seeds the store, sets up TLS, registers the routes and
 * binds the port before the listener thread runs; stop() ends that thread. The routes set up here
 * go through handle(), which parses the body, loads the session into a Call where one is needed,
 * runs the route's own function and turns exceptions into error answers. A login gives the client
 * a ticket, and the store keeps the session under that ticket's hash. Worker threads share the
 * configuration but look up their Redis clients in a thread-local map.
 */
#include "services/backend/server/BackendServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "services/backend/common/rules.h"
#include "services/backend/server/BoardAnswer.h"
#include "services/backend/server/BoardCache.h"
#include "services/backend/server/ProfileIndex.h"
#include "services/common/json_number.h"

namespace services::server {

using nlohmann::json;
using namespace services::backend;

namespace {
// Gives each server object in the process its own number, starting at 1. The numbers key the
// thread-local connections, so a server created later never picks up the clients of one that is
// gone, which could happen if the object's address were the key.
std::atomic<uint64_t> g_servers{0};

// A refused request: its status and the error the client shows.
struct Refused {
    // Thrown from a route and caught in handle(). It does not derive from std::exception, so the
    // general catch that answers 503 cannot take it.
    int status;
    std::string error, details;
};

// Each worker thread's clients (their cluster slot maps), with connections of their own or the
// process's shared links.
struct Connections {
    // Each stays null until the thread first needs it.
    std::unique_ptr<Redis> primary, replica;
};
thread_local std::map<uint64_t, Connections> t_connections;

const char* kInstall = "install";
// A player reads its boards from the primary for this long after its own post; the session
// keeps the time of its last post, moved on at most once in this step.
constexpr double kOwnReadsSeconds = 10;
constexpr double kLastPostStep = 1;
const char* kCloud = "cloud";

// Gives an empty string for nil and every other kind of reply. A SET with NX that finds the key
// already there answers nil, so comparing the result with "OK" tells whether this caller was the
// one that set it.
std::string str(const RedisReply& r) {
    return r.type == RedisReply::String || r.type == RedisReply::Status ? r.str : std::string();
}

// Only error replies throw; nil passes and is left to the caller. Inside a request the exception
// becomes a 503, and during start() it makes the start fail.
void check(const RedisReply& r) {
    if (r.isError()) throw std::runtime_error("redis: " + r.str);
}
}  // namespace

// What one request carries between handle() and its route. handle() fills in the session fields
// only for routes that need a session; the route leaves its answer in `out` or `text`, and `text`
// wins when it is not empty.
struct BackendServer::Call {
    json in;
    json out = json::object();
    std::string title, playerId, kind, sessionKey;
    double lastPost = 0;
    // Kept as text so that the statistics call can write it back unchanged with the new post time.
    // That call also passes KEEPTTL, since a plain SET would clear the timer Redis holds on the
    // key.
    std::string expires;
    std::string text;  // an answer already written as JSON text (boards), in place of `out`
    // Boards whose kept depth was read in the session's round trip, and those replies.
    std::vector<std::string> alongsideBoards;
    // alongside[i] answers for alongsideBoards[i]; the session's own reply is already taken off
    // the front.
    std::vector<RedisReply> alongside;
};

// The picture endpoints get functions rather than a Redis reference, so every use looks up the
// client of the thread it runs on. A reference taken here would tie them to the constructing
// thread's client.
BackendServer::BackendServer(ServerConfig config)
    : config_(std::move(config)), id_(++g_servers) {
    auto log = config_.log;
    if (!log) log = [](const std::string& l) { std::fprintf(stderr, "moped-backend: %s\n", l.c_str()); };
    pictures_ = std::make_unique<PictureEndpoints>(
        config_.pictures, [this]() -> Redis& { return primary(); }, [this] { return now(); }, log);
}

// The listener thread must be joined before the members go: destroying a std::thread that is still
// joinable ends the process.
BackendServer::~BackendServer() {
    stop();
}

// Seconds since 1970 UTC, or whatever the configured clock says. Periods, session expiry and token
// expiry all follow this one clock, so setting it moves them together.
double BackendServer::now() const {
    if (config_.clock) return config_.clock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Connects on first use, once per thread and server. No lock is needed because the map is
// thread-local, and for the same reason the returned reference must not be handed to another
// thread.
Redis& BackendServer::primary() {
    auto& c = t_connections[id_];
    if (!c.primary) c.primary = std::make_unique<Redis>(config_.redis, config_.redisCluster, 2000, config_.sharedRedisLinks);
    return *c.primary;
}

// Without a configured replica this is the primary's client itself, so callers need not ask which
// setup they run in.
Redis& BackendServer::replica() {
    if (!config_.redisReplica) return primary();
    auto& c = t_connections[id_];
    if (!c.replica) c.replica = std::make_unique<Redis>(*config_.redisReplica, config_.redisCluster, 2000, config_.sharedRedisLinks);
    return *c.replica;
}

// Writes the seed accounts again at every start, but the rows of an all-time board only once,
// guarded by a flag in the store. Boards of a shorter period are left out here; the first post or
// read in a new period seeds them.
void BackendServer::seedBoards() {
    if (!config_.seed) return;
    const Seed& seed = *config_.seed;
    Redis& r = primary();
    for (const std::string& t : config_.titles) {
        std::vector<RedisCommand> accounts;
        for (const SeedPlayer& p : seed.players) {
            RedisCommand c{"HSET", t + ":acct:" + p.publicId, "lastLogin",
                           std::to_string(p.lastLogin), "hasLoc", p.hasLocation ? "1" : "0",
                           "continent", p.continent, "country", p.country};
            // An unnamed player gets no name field at all, rather than an empty one.
            if (p.name) {
                c.push_back("name");
                c.push_back(*p.name);
            }
            accounts.push_back(std::move(c));
            accounts.push_back(ProfileIndex::seed(t, p));
        }
        accounts.push_back({"INCR", BoardCache::namesVersionKey(t)});
        accounts.push_back({"INCR", BoardCache::loginsVersionKey(t)});
        for (auto& reply : r.pipeline(accounts)) check(reply);
        for (const StatisticInfo& s : statistics()) {
            if (s.period != Period::AllTime) continue;
            std::string flag = t + ":seeded:" + s.name + ":all";
            // SET with NX sets the flag in one step, so when several servers start on the same
            // store only one of them goes on to add the rows.
            if (str(r.command({"SET", flag, "1", "NX"})) != "OK") continue;
            seedRows(t, s, "all");
        }
    }
}

// Expects the caller to have won the board's seeded flag. NX on ZADD leaves the score of a player
// already on the board alone, so seeding after real posts does not overwrite them. Each row's
// player must be a valid index into the seed's players. A statistic without seed rows returns
// early and does not mark the board as changed.
void BackendServer::seedRows(const std::string& title, const StatisticInfo& s, const std::string& period) {
    if (!config_.seed) return;
    const std::string board = title + ":board:" + s.name + ":" + period;
    std::vector<RedisCommand> rows;
    for (const SeedRow& row : config_.seed->rows)
        if (row.statistic == s.name)
            rows.push_back({"ZADD", board, "NX", std::to_string(boardScore(row.value, s, 0)),
                            config_.seed->players[static_cast<size_t>(row.player)].publicId});
    if (rows.empty()) return;
    rows.push_back(BoardCache::boardChanged(board));
    for (auto& reply : primary().pipeline(rows)) check(reply);
}

void BackendServer::handle(const httplib::Request& q, httplib::Response& res, bool needsSession,
                           const std::function<void(Call&)>& body) {
    handle(q, res, needsSession, {}, body);
}

// Runs one call from raw body to answer. `boardsAlongside`, when given, names boards whose kept
// depth is read in the same round trip as the session, which saves the route a trip of its own.
// Refusals keep their status, JSON errors such as a missing key or a wrong type become 400, and
// anything else becomes 503. The JSON catch has to come before the general one, because its
// exceptions derive from std::exception.
void BackendServer::handle(const httplib::Request& q, httplib::Response& res, bool needsSession,
                           const std::function<std::vector<std::string>(const json&)>& boardsAlongside,
                           const std::function<void(Call&)>& body) {
    Call c;
    auto fail = [&](int status, const std::string& error, const std::string& details) {
        res.status = status;
        res.set_content(json{{"error", error}, {"details", details}}.dump(), "application/json");
    };
    try {
        // The server takes picture-sized bodies; a JSON call stays within its own cap.
        if (q.body.size() > config_.maxBodyBytes)
            throw Refused{413, "request too large", "the body is over the cap"};
        c.in = json::parse(q.body);
        if (!c.in.is_object()) throw Refused{400, "malformed request", "not a JSON object"};
        if (needsSession) {
            std::string ticket = q.get_header_value("X-Session");
            if (ticket.empty()) throw Refused{401, "no session", "log in first"};
            // Only the ticket's hash is a key in the store, so the stored keys do not reveal
            // tickets that clients hold.
            c.sessionKey = "sess:" + sha256Hex(ticket);
            std::vector<RedisCommand> reads{{"GET", c.sessionKey}};
            // This runs before the session is known, so the function sees only the request and
            // cannot tell which title the player belongs to.
            if (boardsAlongside) c.alongsideBoards = boardsAlongside(c.in);
            for (const std::string& b : c.alongsideBoards) reads.push_back(BoardCache::keptDepth(b));
            auto got = primary().pipeline(reads);
            for (const RedisReply& x : got) check(x);
            const RedisReply& s = got[0];
            // The move starts at the second reply, so `s`, which refers to the first, stays intact
            // for the lines below.
            c.alongside.assign(std::make_move_iterator(got.begin() + 1), std::make_move_iterator(got.end()));
            if (s.isNil()) throw Refused{401, "no session", "the session has expired"};
            std::string v = s.str;
            // Splits title|player|kind|last post|expiry. Example: "T|ab12|install|0|500" gives a =
            // 1, b = 6 and d = 14, so the title is "T", the player is the 4 characters from 2, and
            // the kind the 7 from 7. No field may contain the separator itself, which also holds
            // for the configured titles.
            size_t a = v.find('|'), b = v.find('|', a + 1), d = v.find('|', b + 1);
            if (a == std::string::npos || b == std::string::npos || d == std::string::npos)
                throw Refused{401, "no session", "the session is damaged"};
            c.title = v.substr(0, a);
            c.playerId = v.substr(a + 1, b - a - 1);
            c.kind = v.substr(b + 1, d - b - 1);
            c.expires = v.substr(v.find('|', d + 1) == std::string::npos ? v.size() : v.find('|', d + 1) + 1);
            size_t e = v.find('|', d + 1);
            // Takes the text between the third and fourth separators: with d = 14 and e = 16 that
            // is one character, "0", as in a session that has not posted yet.
            c.lastPost = std::atof(v.substr(d + 1, e == std::string::npos ? e : e - d - 1).c_str());
            // Redis drops the key after the TTL; the expiry inside follows the server's clock.
            if (e != std::string::npos && now() >= std::atof(v.c_str() + e + 1))
                throw Refused{401, "no session", "the session has expired"};
        }
        body(c);
        res.set_content(c.text.empty() ? c.out.dump() : std::move(c.text), "application/json");
    } catch (const Refused& r) {
        fail(r.status, r.error, r.details);
    } catch (const json::exception&) {
        fail(400, "malformed request", "the request body is not what this call takes");
    } catch (const std::exception& e) {
        fail(503, "backend unavailable", "the store did not answer");
    }
}

// Registers all JSON calls; start() runs it before the listener begins. The helper lambdas are
// locals of this method while the handlers live as long as the server, so handlers must copy the
// helpers they use, as [=, this] does. The inner lambdas may capture by reference because handle()
// runs them before it returns.
void BackendServer::routes() {
    auto& s = *http_;
    // Returns the title only if it is configured. Titles prefix the store's keys, so this check
    // keeps a request from creating keys under a name of its own choosing.
    auto title = [this](const json& in) {
        std::string t = in.at("title").get<std::string>();
        for (auto& known : config_.titles)
            if (known == t) return t;
        throw Refused{400, "unknown title id", ""};
    };
    // Ends both kinds of login: stamps the login time, stores the session and tells the profile
    // index, all in one round trip. The last post starts at 0, so until the player posts, its
    // board reads may go to a replica. The expiry is kept twice, as Redis's timer and inside the
    // value.
    auto openSession = [this](Call& c, const std::string& t, const std::string& pid,
                              const char* kind, bool created) {
        std::string ticket = randomHex(16);
        Redis& r = primary();
        const std::string lastLogin = std::to_string(now());
        auto replies = r.pipeline(
            {{"HSET", t + ":acct:" + pid, "lastLogin", lastLogin},
             {"SET", "sess:" + sha256Hex(ticket),
              t + "|" + pid + "|" + kind + "|0|" +
                  std::to_string(now() + config_.sessionTtlSeconds),
              "EX", std::to_string(config_.sessionTtlSeconds)},
             created ? ProfileIndex::created(t, pid, lastLogin) : ProfileIndex::loggedIn(t, pid, lastLogin)});
        for (auto& x : replies) check(x);
        // An account from before the profile index enters it at its first login.
        if (!created && replies[2].isNil())
            ProfileIndex::enter(r, t, pid, {ProfileIndex::loggedIn(t, pid, lastLogin)});
        c.out = {{"ticket", ticket}, {"playerId", pid}, {"newlyCreated", created}};
    };
    // Finds the account a key names, making it when asked (a race makes one, the loser reads it).
    auto account = [this](const std::string& key, bool create, bool& created) {
        Redis& r = primary();
        RedisReply got = r.command({"GET", key});
        check(got);
        created = false;
        if (!got.isNil()) return got.str;
        if (!create) throw Refused{404, "account not found", ""};
        std::string pid = randomHex(8);
        // Another request may have set the key since the read above. Only an "OK" makes this id
        // the account's; otherwise it is dropped and the winner's id is read back.
        RedisReply set = r.command({"SET", key, pid, "NX"});
        check(set);
        if (str(set) == "OK") {
            created = true;
            return pid;
        }
        return r.command({"GET", key}).str;
    };

    s.Post("/v1/login", [=, this](const httplib::Request& q, httplib::Response& res) {
        handle(q, res, false, [&](Call& c) {
            std::string t = title(c.in);
            std::string id = c.in.at("customId").get<std::string>();
            if (id.empty() || id.size() > 256)
                throw Refused{400, "invalid custom id", "the custom id is empty or too long"};
            bool created = false;
            // The custom id goes into the key only as a hash. "create" counts as true when left
            // out; with false, an unknown id ends in 404 instead of a new account.
            std::string pid = account(t + ":secret:" + sha256Hex(id),
                                      c.in.value("create", true), created);
            openSession(c, t, pid, kInstall, created);
        });
    });
    s.Post("/v1/login/platform", [=, this](const httplib::Request& q, httplib::Response& res) {
        handle(q, res, false, [&](Call& c) {
            std::string t = title(c.in);
            std::string why;
            // Without a signing key the token is not even looked at, and the empty id leads to the
            // same 401 as a token that fails.
            std::string platformId =
                config_.hmacKey.empty()
                    ? std::string()
                    : verifyPlatformToken(c.in.at("token").get<std::string>(), config_.hmacKey,
                                          now(), &why);
            if (platformId.empty()) throw Refused{401, "invalid platform token", why};
            bool created = false;
            std::string pid = account(t + ":plat:" + platformId, true, created);
            openSession(c, t, pid, kCloud, created);
        });
    });
    s.Post("/v1/platform/signin", [this](const httplib::Request& q, httplib::Response& res) {
        handle(q, res, false, [&](Call& c) {
            if (config_.hmacKey.empty())
                throw Refused{503, "platform sign-in is off", "the server has no signing key"};
            std::string id = c.in.at("id").get<std::string>();
            std::string secret = c.in.at("secret").get<std::string>();
            if (id.empty() || id.size() > 64 || id.find_first_of(".|") != std::string::npos ||
                secret.size() < 16 || secret.size() > 256)
                throw Refused{400, "invalid profile", ""};
            std::string key = "pfid:" + id, hash = sha256Hex(secret);
            // Setting before comparing decides a race between two first sign-ins: one registers
            // its hash, and the other is compared with it and refused if its secret differs.
            Redis& r = primary();
            // The first sign-in registers the profile; later ones must bring the same secret.
            RedisReply set = r.command({"SET", key, hash, "NX"});
            check(set);
            if (str(set) != "OK" && !sameSecret(r.command({"GET", key}).str, hash))
                throw Refused{401, "wrong profile secret", ""};
            double expires = now() + config_.tokenTtlSeconds;
            c.out = {{"token", makePlatformToken(id, expires, config_.hmacKey)},
                     {"expires", expires}};
        });
    });
    // Sessions opened through a platform token have the other kind, so they are refused here. The
    // user data calls do not use this check and take both kinds.
    auto installOnly = [](const Call& c) {
        if (c.kind != kInstall) throw Refused{401, "no session", "this call needs the install session"};
    };
    s.Post("/v1/name", [=, this](const httplib::Request& q, httplib::Response& res) {
        handle(q, res, true, [&](Call& c) {
            installOnly(c);
            std::string name = c.in.at("name").get<std::string>();
            if (auto why = displayNameProblem(name); !why.empty())
                throw Refused{400, "invalid name", why};
            // Built once and used twice: sent with the account write, and handed to enter() if the
            // index answers nil, as at login.
            const RedisCommand index = ProfileIndex::renamed(c.title, c.playerId, name);
            auto replies = primary().pipeline({{"HSET", c.title + ":acct:" + c.playerId, "name", name}, index});
            for (auto& x : replies) check(x);
            if (replies[1].isNil()) ProfileIndex::enter(primary(), c.title, c.playerId, {index});
        });
    });
    // How deep the posted boards' kept answers reach, read with the session (one Redis only: in
    // cluster mode the boards are on other nodes). A body this cannot read is left to the post.
    auto postedBoards = [this](const json& in) {
        std::vector<std::string> boards;
        if (config_.redisCluster) return boards;
        const double t = now();
        // The contains() test must come first, since operator[] on a const json requires the key
        // to exist.
        const json* list = in.contains("statistics") ? &in["statistics"] : nullptr;
        if (!list || !list->is_array() || list->size() > kMaxStatisticsPerPost) return boards;
        for (const json& p : *list) {
            if (!p.is_array() || p.empty() || !p[0].is_string()) continue;
            const StatisticInfo* info = findStatistic(p[0].get<std::string>());
            if (!info) continue;
            // The session is not read yet, so the boards of all configured titles are asked for.
            // Two statistics and three titles make six extra reads in the round trip.
            for (const std::string& title : config_.titles)
                boards.push_back(title + ":board:" + info->name + ":" + periodAt(*info, t).id);
        }
        return boards;
    };
    s.Post("/v1/statistics", [=, this](const httplib::Request& q, httplib::Response& res) {
        handle(q, res, true, postedBoards, [&](Call& c) {
            installOnly(c);
            const json& list = c.in.at("statistics");
            if (!list.is_array() || list.empty() || list.size() > kMaxStatisticsPerPost)
                throw Refused{400, "invalid statistics", "between 1 and 32 statistics a post"};
            // One time for the whole post, so a post that crosses midnight cannot spread its
            // statistics over two days.
            double t = now();
            std::vector<BoardCache::Post> boards;
            std::vector<std::pair<const StatisticInfo*, std::string>> periods;
            // Each entry is a [name, value] pair. The whole list is checked before anything is
            // written, so one unknown statistic refuses the post without storing the others.
            for (const json& p : list) {
                std::string name = p.at(0).get<std::string>();
                int32_t value = wholeNumber<int32_t>(p.at(1));
                const StatisticInfo* info = findStatistic(name);
                if (!info) throw Refused{400, "unknown statistic", name};
                std::string period = periodAt(*info, t).id;
                boards.push_back({c.title + ":board:" + name + ":" + period, info->aggregation,
                                  boardScore(value, *info, t)});
                // All-time boards are seeded at start, so only boards with a shorter period need a
                // flag here.
                if (info->period != Period::AllTime) periods.push_back({info, period});
            }
            // The boards read in the session's round trip without kept answers.
            std::vector<std::string> seenUnkept;
            for (size_t i = 0; i < c.alongside.size() && i < c.alongsideBoards.size(); ++i)
                if (c.alongside[i].isNil()) seenUnkept.push_back(c.alongsideBoards[i]);
            std::vector<RedisCommand> cmds;
            // The flag commands must stay at the front of cmds, because their replies are matched
            // to `periods` by position. With two daily statistics, replies 0 and 1 are the flags
            // and a session write would be reply 2. If a statistic appears twice in a post, its
            // second flag finds the key set, so the rows go in once.
            const size_t firstFlag = 0;
            for (auto& [info, period] : periods)
                cmds.push_back({"SET", c.title + ":seeded:" + info->name + ":" + period, "1", "NX"});
            // The player's own reads go to the primary for a while after this post (the time
            // kept moves on only once a second).
            if (t - c.lastPost >= kLastPostStep)
                cmds.push_back({"SET", c.sessionKey,
                                c.title + "|" + c.playerId + "|" + c.kind + "|" + std::to_string(t) +
                                    "|" + c.expires,
                                "KEEPTTL"});
            auto replies = BoardCache::post(primary(), c.playerId, boards, seenUnkept, cmds);
            // A new day or month: its seed rows go in.
            for (size_t i = 0; i < periods.size(); ++i)
                if (str(replies[firstFlag + i]) == "OK") seedRows(c.title, *periods[i].first, periods[i].second);
        });
    });
    s.Post("/v1/board", [=, this](const httplib::Request& q, httplib::Response& res) {
        handle(q, res, true, [&](Call& c) {
            installOnly(c);
            std::string stat = c.in.at("statistic").get<std::string>();
            const StatisticInfo* info = findStatistic(stat);
            if (!info) throw Refused{400, "unknown statistic", stat};
            int maxRows = wholeNumber<int>(c.in.at("maxRows"));
            int start = wholeNumber<int>(c.in, "start", 0);
            bool around = c.in.value("around", false);
            if (maxRows < 1 || maxRows > kMaxRows) throw Refused{400, "invalid row count", "1 to 100 rows"};
            if (start < 0) throw Refused{400, "invalid start position", ""};
            // The fields are optional and count as not wanted. If "fields" is not an object, the
            // value() calls below throw and the answer is a 400.
            const json f = c.in.value("fields", json::object());
            bool wantLogin = f.value("lastLogin", false), wantLoc = f.value("locations", false);
            double t = now();
            PeriodKey period = periodAt(*info, t);
            std::string key = c.title + ":board:" + stat + ":" + period.id;
            // Right after its own post a player reads the primary; others may read a replica.
            Redis& r = t - c.lastPost < kOwnReadsSeconds + kLastPostStep ? primary() : replica();
            // A new day or month may be read before anyone posts in it, so a reader can also be
            // the one to seed it. The flag is a write and goes to the primary, whichever client
            // `r` is.
            if (info->period != Period::AllTime && config_.seed) {
                RedisReply flag = primary().command(
                    {"SET", c.title + ":seeded:" + stat + ":" + period.id, "1", "NX"});
                check(flag);
                if (str(flag) == "OK") seedRows(c.title, *info, period.id);
            }
            if (around) {
                // ZREVRANK counts from 0 at the highest score and is nil for a player not on the
                // board, who gets an empty list rather than an error.
                auto rc = r.pipeline({{"ZREVRANK", key, c.playerId}, {"ZCARD", key}});
                check(rc[0]);
                if (rc[0].isNil()) {
                    c.out = {{"version", period.version}, {"entries", json::array()}};
                    return;
                }
                // From here the request is an ordinary one with a start position. The cache key
                // holds only start, row count and fields, such as "20:10:lp", so players whose
                // windows fall on the same rows share one kept answer.
                start = aroundStart(static_cast<int>(rc[0].integer),
                                    static_cast<int>(rc[1].integer), maxRows);
            }
            // A board nobody changed since it was last built is one read.
            BoardCache cache(c.title, key,
                             std::to_string(start) + ":" + std::to_string(maxRows) + ":" +
                                 (wantLogin ? "l" : "") + (wantLoc ? "p" : ""),
                             wantLogin);
            if (cache.lookup(r, c.text)) return;
            const RedisReply rows = cache.rows(r, primary(), start, maxRows);
            // These views point into `rows`, which must stay alive and unchanged until the answer
            // is finished. The reply alternates player id and score, so entry i sits at elements
            // 2i and 2i + 1: three rows make six elements.
            std::vector<std::string_view> ids;
            ids.reserve(rows.elements.size() / 2);
            for (size_t i = 0; i + 1 < rows.elements.size(); i += 2) ids.push_back(rows.elements[i].str);
            ProfileIndex profiles;
            profiles.read(r, primary(), c.title, ids);
            BoardAnswer answer(ids.size());
            for (size_t i = 0; i < ids.size(); ++i) {
                const ProfileIndex::Row& p = profiles[i];
                BoardRow e;
                e.position = start + static_cast<int>(i);
                e.playerId = ids[i];
                e.value = valueOfScore(std::stoll(rows.elements[2 * i + 1].str));
                e.displayName = p.name;
                if (wantLogin && p.lastLogin) e.lastLogin = std::stod(*p.lastLogin);
                if (wantLoc && p.continent) {
                    e.continent = p.continent;
                    e.country = p.country;
                }
                answer.add(e);
            }
            c.text = answer.finish(period.version);
            // Written to the primary even when the rows came from a replica.
            cache.store(primary(), c.text);
        });
    });
    s.Post("/v1/profile", [=, this](const httplib::Request& q, httplib::Response& res) {
        handle(q, res, true, [&](Call& c) {
            installOnly(c);
            std::string pid = c.in.at("playerId").get<std::string>();
            const json f = c.in.value("fields", json::object());
            ProfileIndex found;
            found.read(primary(), primary(), c.title, {pid});
            const ProfileIndex::Row& p = found[0];
            // Logins and seeding both record a login time, so a profile without one is taken as a
            // player that does not exist.
            if (!p.lastLogin) throw Refused{404, "player not found", ""};
            c.out = {{"playerId", pid}};
            if (f.value("displayName", false) && p.name) c.out["displayName"] = *p.name;
            if (f.value("lastLogin", false)) c.out["lastLogin"] = std::stod(*p.lastLogin);
            if (f.value("locations", false) && p.continent)
                c.out["locations"] = json::array({{{"continent", *p.continent}, {"country", *p.country}}});
        });
    });
    s.Post("/v1/userdata/update", [this](const httplib::Request& q, httplib::Response& res) {
        handle(q, res, true, [&](Call& c) {
            const json& data = c.in.at("data");
            if (!data.is_object() || data.empty() || data.size() > kMaxUserDataEntries)
                throw Refused{400, "invalid user data", "1 to 32 entries"};
            RedisCommand set{"HSET", c.title + ":data:" + c.playerId};
            // The public flag covers every key in the request. Sending a public key again without
            // the flag takes it out of the public set, so it becomes private.
            RedisCommand mark{c.in.value("public", false) ? "SADD" : "SREM",
                              c.title + ":pub:" + c.playerId};
            // Both commands are completed before either is sent, so an entry that is too long or
            // not a string refuses the whole update and leaves the stored data as it was.
            for (auto it = data.begin(); it != data.end(); ++it) {
                std::string v = it.value().get<std::string>();
                if (it.key().empty() || it.key().size() > kMaxUserDataKey || v.size() > kMaxUserDataValue)
                    throw Refused{400, "invalid user data", "a key or value is too long"};
                set.push_back(it.key());
                set.push_back(v);
                mark.push_back(it.key());
            }
            for (auto& r : primary().pipeline({set, mark})) check(r);
        });
    });
    s.Post("/v1/userdata/get", [this](const httplib::Request& q, httplib::Response& res) {
        handle(q, res, true, [&](Call& c) {
            std::string pid = c.in.value("playerId", "");
            // The player's own data comes back whole, private keys included; for anyone else only
            // keys in that player's public set are read, within the session's title.
            bool own = pid.empty() || pid == c.playerId;
            Redis& r = primary();
            json data = json::object();
            if (own) {
                RedisReply all = r.command({"HGETALL", c.title + ":data:" + c.playerId});
                check(all);
                for (size_t i = 0; i + 1 < all.elements.size(); i += 2)
                    data[all.elements[i].str] = all.elements[i + 1].str;
            } else {
                RedisReply keys = r.command({"SMEMBERS", c.title + ":pub:" + pid});
                check(keys);
                // HMGET without any field is an error in Redis, so a player with nothing public
                // skips it and gets an empty object. The values come back in the order of the keys
                // asked for, with nil for a key that has no value.
                if (!keys.elements.empty()) {
                    RedisCommand get{"HMGET", c.title + ":data:" + pid};
                    for (auto& k : keys.elements) get.push_back(k.str);
                    RedisReply vals = r.command(get);
                    check(vals);
                    for (size_t i = 0; i < keys.elements.size() && i < vals.elements.size(); ++i)
                        if (!vals.elements[i].isNil()) data[keys.elements[i].str] = vals.elements[i].str;
                }
            }
            c.out = {{"data", data}};
        });
    });
}

// Returns the port in use, or -1 with the reason in `why`. Seeding comes first, so a store that
// fails stops the start before any port is opened.
int BackendServer::start(std::string* why) {
    try {
        seedBoards();
        pictures_->seedGalleries();
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return -1;
    }
    http_ = std::make_unique<httplib::SSLServer>(config_.certFile.c_str(), config_.keyFile.c_str());
    if (!http_->is_valid()) {
        if (why) *why = "the TLS certificate or key cannot be used";
        return -1;
    }
    int workers = std::max(1, config_.workers);
    // The server calls this when it starts listening, after start() may have returned, so the
    // worker count is captured by value.
    http_->new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<size_t>(workers)); };
    http_->set_keep_alive_max_count(static_cast<size_t>(config_.keepAliveRequests));
    http_->set_tcp_nodelay(true);
    // The limit covers the whole server, so it has to admit the largest picture; handle() then
    // holds JSON calls to their own smaller cap.
    http_->set_payload_max_length(std::max(config_.maxBodyBytes, pictures_->largestPost()));
    routes();
    pictures_->install(*http_);
    // Port 0 lets the system choose a free port. Binding happens on this thread, so a failure can
    // still be reported and the real port is known before the listener runs.
    if (config_.port == 0) {
        port_ = http_->bind_to_any_port(config_.listenAddress);
    } else {
        port_ = http_->bind_to_port(config_.listenAddress, config_.port) ? config_.port : -1;
    }
    if (port_ < 0) {
        if (why) *why = "cannot listen on " + config_.listenAddress + ":" + std::to_string(config_.port);
        return -1;
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    return port_;
}

// The server must be told to stop before the join, because the thread sits in the listen call
// until then. It can be called again, or after a failed start: there may be no server, and a
// joined thread is no longer joinable.
void BackendServer::stop() {
    if (http_) http_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace services::server
