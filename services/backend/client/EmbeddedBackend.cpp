/*
 * Serves the backend's calls from a local SQLite store. Each call that takes callbacks goes
 * through answer(), which runs its work at once against the store and posts the outcome to the
 * completions queue. The work first checks the title or the session, throws Refused for a bad
 * request, and otherwise reads or writes the tables. A login has to follow setTitleId with the
 * configured title, and the other calls need the session that login leaves in install_ or cloud_.
 * Boards are filled with the made-up players the first time a period is read or posted to.
 */
#include "services/backend/client/EmbeddedBackend.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "services/backend/common/rules.h"
#include "services/backend/common/seed.h"

namespace services {

using namespace services::backend;

namespace {
// A refused call: becomes the error callback's BackendError.
struct Refused : std::runtime_error {
    // What was refused; the short message itself travels in what().
    std::string details;
    Refused(const std::string& message, std::string d = {})
        : std::runtime_error(message), details(std::move(d)) {}
};

// Owns one prepared statement and finalizes it when it goes out of scope. Parameters are numbered
// from 1 but result columns from 0, as SQLite has it. The bind calls return the statement so they
// can be chained, and a prepare or step error is thrown, which answer() turns into an error
// callback.
class Stmt {
  public:
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("backend store: ") + sqlite3_errmsg(db));
    }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary string may be bound
        // and gone before step() runs.
        sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& bind(int i, int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    Stmt& bind(int i, double v) {
        sqlite3_bind_double(s_, i, v);
        return *this;
    }
    Stmt& bindNull(int i) {
        sqlite3_bind_null(s_, i);
        return *this;
    }
    // True means a row is ready to read, false that the statement has finished. Anything else
    // throws, including a store still locked after the busy timeout.
    bool step() {
        int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("backend store: ") + sqlite3_errmsg(db_));
    }
    // For statements whose rows don't matter: an INSERT or UPDATE takes effect only when it is
    // stepped, so binding alone changes nothing.
    void run() {
        while (step()) {
        }
    }
    bool isNull(int c) const { return sqlite3_column_type(s_, c) == SQLITE_NULL; }
    // NULL comes back as an empty string; callers that must tell the two apart ask isNull first.
    // The text is fetched before its byte count because fetching may convert the value and so
    // change its length.
    std::string text(int c) const {
        auto* p = sqlite3_column_text(s_, c);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(s_, c)))
                 : std::string();
    }
    int64_t integer(int c) const { return sqlite3_column_int64(s_, c); }
    double real(int c) const { return sqlite3_column_double(s_, c); }

  private:
    sqlite3* db_;
    sqlite3_stmt* s_ = nullptr;
};

// Run at each start, so every statement must tolerate tables that already exist. secret_hash and
// platform_id are UNIQUE but may be NULL, and SQLite allows many NULLs there, so an account needs
// just one of them. A row in periods marks a board whose made-up rows are already in. The score
// column holds what boardScore makes of a value, not the value itself, and scores_order matches
// the ORDER BY in readBoard.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts(
  pid TEXT PRIMARY KEY, secret_hash TEXT UNIQUE, platform_id TEXT UNIQUE, name TEXT,
  last_login REAL, has_location INTEGER NOT NULL DEFAULT 0, continent TEXT, country TEXT,
  seed INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS scores(
  title TEXT, stat TEXT, period TEXT, pid TEXT, score INTEGER NOT NULL,
  PRIMARY KEY(title, stat, period, pid));
CREATE INDEX IF NOT EXISTS scores_order ON scores(title, stat, period, score DESC, pid DESC);
CREATE TABLE IF NOT EXISTS periods(title TEXT, stat TEXT, period TEXT,
  PRIMARY KEY(title, stat, period));
CREATE TABLE IF NOT EXISTS userdata(pid TEXT, key TEXT, value TEXT, public INTEGER NOT NULL,
  PRIMARY KEY(pid, key));
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT);
)";

// Joins the names for the call record and leaves the values out: posting "exp" and "totalexp"
// gives "exp,totalexp".
std::string statNames(const Statistics& stats) {
    std::string s;
    for (auto& [name, v] : stats) s += (s.empty() ? "" : ",") + name;
    return s;
}
}  // namespace

// Holds the connection and closes it with the backend; closing a null handle does nothing.
struct EmbeddedBackend::Db {
    sqlite3* db = nullptr;
    ~Db() { sqlite3_close(db); }
    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            // SQLite allocates the message, so it is copied first and then given back through
            // sqlite3_free before the throw.
            std::string e = err ? err : "?";
            sqlite3_free(err);
            throw std::runtime_error("backend store: " + e);
        }
    }
};

// Opens the store, creates missing tables and adds the made-up accounts. With no file set, or one
// that cannot be opened, the data lives in memory and is lost with this object. An error after
// that point is thrown out of the constructor.
EmbeddedBackend::EmbeddedBackend(engine::Completions& queue, const engine::Clock& clock,
                                 EmbeddedBackendConfig config)
    : queue_(queue), clock_(clock), config_(std::move(config)), db_(std::make_unique<Db>()) {
    std::string path = config_.file.empty() ? ":memory:" : config_.file.string();
    if (sqlite3_open(path.c_str(), &db_->db) != SQLITE_OK) {
        engine::log("backend: cannot open ", path, "; the boards are kept in memory this time");
        // sqlite3_open usually leaves a handle even when it fails, so that one has to be closed
        // before the pointer is used again.
        sqlite3_close(db_->db);
        db_->db = nullptr;
        sqlite3_open(":memory:", &db_->db);
    }
    // Waits up to 1000 ms for a lock held by another connection before giving up with an error.
    sqlite3_busy_timeout(db_->db, 1000);
    // With WAL, NORMAL syncs less often: a power cut may lose the latest commits but does not
    // corrupt the file. A store in memory keeps its own journal mode.
    db_->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    db_->exec(kSchema);
    // The made-up players, once per store.
    Stmt has(db_->db, "SELECT 1 FROM meta WHERE key = 'seeded'");
    if (!has.step()) {
        // The accounts and the 'seeded' mark are committed together. If the program stops halfway,
        // neither is kept and the next start does it all again.
        db_->exec("BEGIN");
        for (const SeedPlayer& p : standardSeed().players) {
            Stmt a(db_->db,
                   "INSERT OR IGNORE INTO accounts(pid, name, last_login, has_location, "
                   "continent, country, seed) VALUES(?, ?, ?, ?, ?, ?, 1)");
            a.bind(1, p.publicId);
            // A missing name is stored as NULL, not as empty text, so that fillProfile leaves the
            // name unset.
            if (p.name)
                a.bind(2, *p.name);
            else
                a.bindNull(2);
            a.bind(3, p.lastLogin).bind(4, int64_t(p.hasLocation ? 1 : 0));
            a.bind(5, p.continent).bind(6, p.country);
            a.run();
        }
        db_->exec("INSERT INTO meta VALUES('seeded', '1'); COMMIT");
    }
}

// Defined here because the unique_ptr can delete Db only where Db is a complete type.
EmbeddedBackend::~EmbeddedBackend() = default;

// Forgets both sessions, so requireSession refuses until the next login. The title id and the
// stored data stay.
void EmbeddedBackend::logout() {
    install_ = {};
    cloud_ = {};
}

// Runs work before returning and posts exactly one outcome: ok with the result, or err with the
// reason. Because work is finished by the time this returns, its lambda may capture by reference.
// An injected fault skips work entirely, so neither the store nor the sessions change.
template <class T>
void EmbeddedBackend::answer(const char* call, std::string detail, engine::Owner owner,
                             OnResult<T> ok, OnError err, const std::function<T()>& work) {
    // Recorded before the fault check, so calls that are made to fail are listed too.
    calls_.push_back({call, detail, queue_.drains()});
    BackendError e;
    // For getUserData T is itself an optional. An empty one still fills result, so "no data" goes
    // to ok and not to err.
    std::optional<T> result;
    if (config_.faults.offline) {
        e.message = "offline";
        e.details = "the backend cannot be reached";
    } else if (config_.faults.fails(call)) {
        e.message = "injected failure";
        e.details = std::string(call) + " was set to fail";
    } else {
        try {
            // Refused derives from std::exception, so its handler must come first; otherwise a
            // refusal would be reported as a store failure.
            result = work();
        } catch (const Refused& r) {
            e.message = r.what();
            e.details = r.details;
        } catch (const std::exception& x) {
            e.message = "backend store failure";
            e.details = x.what();
        }
    }
    // Refusing the statistic "foo" in getLeaderboard gives "getLeaderboard failed: unknown
    // statistic (foo)"; without details the brackets are left out.
    if (!result) e.report = std::string(call) + " failed: " + e.message +
                            (e.details.empty() ? "" : " (" + e.details + ")");
    queue_.post(
        std::move(owner),
        [ok = std::move(ok), err = std::move(err), result = std::move(result), e] {
            if (result) {
                if (ok) ok(*result);
            } else if (err) {
                err(e);
            }
        },
        config_.faults.latencyFrames);
}

// Returns the player id of the chosen session or throws Refused. A session ends at the very second
// it expires: a login at 1000 with a lifetime of 3600 is good up to, but not including, 4600. Both
// refusals share one message and differ in the details.
std::string EmbeddedBackend::requireSession(Session s) const {
    const SessionState& st = s == Session::Install ? install_ : cloud_;
    if (st.playerId.empty()) throw Refused("no session", "log in first");
    if (clock_.utcNow() >= st.expires) throw Refused("no session", "the session has expired");
    return st.playerId;
}

// Shared by both logins. A new account is inserted without a login time, so this also gives it its
// first one.
void EmbeddedBackend::touchLogin(const std::string& pid) {
    Stmt(db_->db, "UPDATE accounts SET last_login = ? WHERE pid = ?")
        .bind(1, clock_.utcNow())
        .bind(2, pid)
        .run();
}

// Stored unchecked; a wrong id is refused at login. The title is also part of the key of every
// score and period row.
void EmbeddedBackend::setTitleId(std::string titleId) {
    title_ = std::move(titleId);
}

// Finds the account by the hash of the custom id, so the id itself is not written to the store.
// With create off, an unknown id is refused and an install session from an earlier login stays as
// it was.
void EmbeddedBackend::loginWithCustomId(std::string customId, bool create, engine::Owner owner,
                                        OnResult<LoginResult> ok, OnError err) {
    answer<LoginResult>("loginWithCustomId", "", std::move(owner), std::move(ok), std::move(err),
                        [&, customId, create] {
        if (title_ != config_.titleId) throw Refused("unknown title id");
        if (customId.empty()) throw Refused("invalid custom id", "the custom id is empty");
        std::string hash = sha256Hex(customId);
        LoginResult r;
        Stmt find(db_->db, "SELECT pid FROM accounts WHERE secret_hash = ?");
        find.bind(1, hash);
        if (find.step()) {
            r.playerId = find.text(0);
        } else {
            if (!create) throw Refused("account not found");
            // The public id is random and not derived from the custom id. Should it match an
            // existing one, the primary key rejects the insert and the login fails.
            r.playerId = randomHex(8);
            r.newlyCreated = true;
            Stmt(db_->db, "INSERT INTO accounts(pid, secret_hash) VALUES(?, ?)")
                .bind(1, r.playerId)
                .bind(2, hash)
                .run();
        }
        touchLogin(r.playerId);
        // Set last, so a store error in the steps above cannot leave a session for a login that
        // failed.
        install_ = {r.playerId, clock_.utcNow() + config_.sessionTtlSeconds};
        return r;
    });
}

// Like the custom id login, but the account is found by the platform id taken from the token, a
// missing account is always created, and the session goes to cloud_. Nothing here joins this
// account to the install's, so one player may hold two accounts with different public ids.
void EmbeddedBackend::loginWithPlatformToken(std::string token, engine::Owner owner,
                                             OnResult<LoginResult> ok, OnError err) {
    answer<LoginResult>("loginWithPlatformToken", "", std::move(owner), std::move(ok),
                        std::move(err), [&, token] {
        if (title_ != config_.titleId) throw Refused("unknown title id");
        std::string why;
        // Without a platform key no token can be verified, so the id stays empty and each login is
        // refused.
        std::string platformId = config_.platformKey.empty()
                                     ? std::string()
                                     : verifyPlatformToken(token, config_.platformKey,
                                                           clock_.utcNow(), &why);
        if (platformId.empty()) throw Refused("invalid platform token", why);
        LoginResult r;
        Stmt find(db_->db, "SELECT pid FROM accounts WHERE platform_id = ?");
        find.bind(1, platformId);
        if (find.step()) {
            r.playerId = find.text(0);
        } else {
            r.playerId = randomHex(8);
            r.newlyCreated = true;
            Stmt(db_->db, "INSERT INTO accounts(pid, platform_id) VALUES(?, ?)")
                .bind(1, r.playerId)
                .bind(2, platformId)
                .run();
        }
        touchLogin(r.playerId);
        cloud_ = {r.playerId, clock_.utcNow() + config_.sessionTtlSeconds};
        return r;
    });
}

void EmbeddedBackend::updateDisplayName(std::string name, engine::Owner owner, OnResult<Done> ok,
                                        OnError err) {
    answer<Done>("updateDisplayName", "", std::move(owner), std::move(ok), std::move(err),
                 [&, name] {
        std::string pid = requireSession(Session::Install);
        // An empty answer means the name is fine. The name column is not UNIQUE, so the store
        // accepts the same name on two accounts.
        if (auto why = displayNameProblem(name); !why.empty()) throw Refused("invalid name", why);
        Stmt(db_->db, "UPDATE accounts SET name = ? WHERE pid = ?").bind(1, name).bind(2, pid).run();
        return Done{};
    });
}

// Puts the made-up rows on a board once per title, statistic and period. It has to run before the
// period's scores are read or written. The statistic must be a known one, because info is used
// without a check; both callers look it up first.
void EmbeddedBackend::ensurePeriod(const std::string& stat, const std::string& period) {
    Stmt has(db_->db, "SELECT 1 FROM periods WHERE title = ? AND stat = ? AND period = ?");
    has.bind(1, title_).bind(2, stat).bind(3, period);
    if (has.step()) return;
    // A new board (or a new day or month of one): the made-up players' rows go in first.
    const StatisticInfo* info = findStatistic(stat);
    const Seed& seed = standardSeed();
    // A savepoint instead of BEGIN, because updateStatistics calls this inside its own transaction
    // and SQLite does not nest BEGIN. Called from readBoard, where none is open, it acts as a
    // transaction of its own.
    db_->exec("SAVEPOINT seedperiod");
    for (const SeedRow& row : seed.rows) {
        if (row.statistic != stat) continue;
        Stmt(db_->db, "INSERT OR IGNORE INTO scores VALUES(?, ?, ?, ?, ?)")
            .bind(1, title_)
            .bind(2, stat)
            .bind(3, period)
            .bind(4, seed.players[static_cast<size_t>(row.player)].publicId)
            .bind(5, boardScore(row.value, *info, 0))
            .run();
    }
    // Written in the same savepoint as the rows, so the mark and the rows are kept together.
    Stmt(db_->db, "INSERT INTO periods VALUES(?, ?, ?)")
        .bind(1, title_)
        .bind(2, stat)
        .bind(3, period)
        .run();
    db_->exec("RELEASE seedperiod");
}

// Checks the whole post before writing, then writes it in one transaction, so one unknown name or
// a store error leaves all the boards as they were.
void EmbeddedBackend::updateStatistics(Statistics stats, engine::Owner owner, OnResult<Done> ok,
                                       OnError err) {
    answer<Done>("updateStatistics", statNames(stats), std::move(owner), std::move(ok),
                 std::move(err), [&, stats] {
        std::string pid = requireSession(Session::Install);
        if (stats.empty() || stats.size() > kMaxStatisticsPerPost)
            throw Refused("invalid statistics", "between 1 and 32 statistics a post");
        for (auto& [name, v] : stats)
            if (!findStatistic(name)) throw Refused("unknown statistic", name);
        // One time for the whole post, so a post made around midnight cannot be split over two
        // days.
        double now = clock_.utcNow();
        db_->exec("BEGIN");
        try {
            // A name given twice is handled in order: a Best statistic ends with the higher score,
            // the others with the later entry.
            for (auto& [name, value] : stats) {
                const StatisticInfo& info = *findStatistic(name);
                std::string period = periodAt(info, now).id;
                ensurePeriod(name, period);
                int64_t score = boardScore(value, info, now);
                // Best keeps a higher score only (an equal value keeps its earlier post).
                const char* sql =
                    info.aggregation == Aggregation::Best
                        ? "INSERT INTO scores VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT DO UPDATE "
                          "SET score = excluded.score WHERE excluded.score > scores.score"
                        : "INSERT INTO scores VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT DO UPDATE "
                          "SET score = excluded.score";
                // The numbered parameters match the column order of scores, and a conflict means
                // the player already has a row for this period. Without the Best condition the new
                // score replaces the old one even when it is lower.
                Stmt(db_->db, sql)
                    .bind(1, title_)
                    .bind(2, name)
                    .bind(3, period)
                    .bind(4, pid)
                    .bind(5, score)
                    .run();
            }
            db_->exec("COMMIT");
        } catch (...) {
            // Also undoes made-up rows that ensurePeriod added during this post. The rethrown
            // error then reaches answer().
            db_->exec("ROLLBACK");
            throw;
        }
        return Done{};
    });
}

// Fills just the fields that were asked for and leaves the rest as the caller had them. An unknown
// account or a NULL column is no error: the output simply stays unset.
void EmbeddedBackend::fillProfile(const std::string& pid, ProfileFields fields,
                                  std::optional<std::string>& name,
                                  std::optional<double>& lastLogin,
                                  std::vector<Location>& locations) {
    Stmt a(db_->db,
           "SELECT name, last_login, has_location, continent, country FROM accounts WHERE pid = ?");
    a.bind(1, pid);
    if (!a.step()) return;
    if (fields.displayName && !a.isNull(0)) name = a.text(0);
    if (fields.lastLogin && !a.isNull(1)) lastLogin = a.real(1);
    // Adds one location at most. Accounts made by a login keep has_location at its default 0, so
    // they get none.
    if (fields.locations && a.integer(2)) locations.push_back({a.text(3), a.text(4)});
}

// The common part of both board calls. When around is set, start is replaced by a position worked
// out from the player's own place.
Board EmbeddedBackend::readBoard(const std::string& statistic, int start, int maxRows,
                                 ProfileFields fields, bool around) {
    std::string pid = requireSession(Session::Install);
    const StatisticInfo* info = findStatistic(statistic);
    if (!info) throw Refused("unknown statistic", statistic);
    if (maxRows < 1 || maxRows > kMaxRows) throw Refused("invalid row count", "1 to 100 rows");
    if (start < 0) throw Refused("invalid start position");
    PeriodKey period = periodAt(*info, clock_.utcNow());
    // Reading can write: the first look at a new day's or month's board puts its made-up rows in.
    ensurePeriod(statistic, period.id);
    Board b;
    b.version = period.version;
    if (around) {
        // Counts the rows ahead of the player and the rows in all. "Ahead" must follow the same
        // order as the ORDER BY below, or the window would miss the player. With c at 50, b at 40
        // and a at 40, a has two rows ahead, c by score and b by its higher pid, so a is at
        // position 2 of 3.
        Stmt mine(db_->db,
                  "SELECT (SELECT COUNT(*) FROM scores s2 WHERE s2.title = s.title AND s2.stat = "
                  "s.stat AND s2.period = s.period AND (s2.score > s.score OR (s2.score = "
                  "s.score AND s2.pid > s.pid))), (SELECT COUNT(*) FROM scores s3 WHERE "
                  "s3.title = s.title AND s3.stat = s.stat AND s3.period = s.period) FROM "
                  "scores s WHERE s.title = ? AND s.stat = ? AND s.period = ? AND s.pid = ?");
        mine.bind(1, title_).bind(2, statistic).bind(3, period.id).bind(4, pid);
        if (!mine.step()) return b;  // not on this board
        start = aroundStart(static_cast<int>(mine.integer(0)), static_cast<int>(mine.integer(1)),
                            maxRows);
    }
    // An offset past the end of the board gives an empty list, not an error.
    Stmt rows(db_->db,
              "SELECT pid, score FROM scores WHERE title = ? AND stat = ? AND period = ? "
              "ORDER BY score DESC, pid DESC LIMIT ? OFFSET ?");
    rows.bind(1, title_).bind(2, statistic).bind(3, period.id);
    rows.bind(4, int64_t(maxRows)).bind(5, int64_t(start));
    // Positions follow the offset: with start 20 the first row is 20 and the next 21.
    int pos = start;
    while (rows.step()) {
        BoardEntry e;
        e.position = pos++;
        e.playerId = rows.text(0);
        // Turns the stored score back into the value that was posted.
        e.value = valueOfScore(rows.integer(1));
        ProfileFields nameOnly = fields;
        nameOnly.displayName = true;  // a row always carries its name
        fillProfile(e.playerId, nameOnly, e.displayName, e.lastLogin, e.locations);
        b.entries.push_back(std::move(e));
    }
    return b;
}

// The detail text is for the call record: "exp", start 20 and 10 rows give "exp from 20, 10".
void EmbeddedBackend::getLeaderboard(std::string statistic, int start, int maxRows,
                                     ProfileFields fields, engine::Owner owner,
                                     OnResult<Board> ok, OnError err) {
    answer<Board>("getLeaderboard",
                  statistic + " from " + std::to_string(start) + ", " + std::to_string(maxRows),
                  std::move(owner), std::move(ok), std::move(err),
                  [&, statistic, start, maxRows, fields] {
                      return readBoard(statistic, start, maxRows, fields, false);
                  });
}

// The 0 passed as start merely satisfies the range check; readBoard replaces it or returns an
// empty board when the player has no score.
void EmbeddedBackend::getLeaderboardAroundPlayer(std::string statistic, int maxRows,
                                                 ProfileFields fields, engine::Owner owner,
                                                 OnResult<Board> ok, OnError err) {
    answer<Board>("getLeaderboardAroundPlayer", statistic + ", " + std::to_string(maxRows),
                  std::move(owner), std::move(ok), std::move(err),
                  [&, statistic, maxRows, fields] {
                      return readBoard(statistic, 0, maxRows, fields, true);
                  });
}

// Needs an install session even though the profile may be another player's.
void EmbeddedBackend::getPlayerProfile(std::string playerId, ProfileFields fields,
                                       engine::Owner owner, OnResult<PlayerProfile> ok,
                                       OnError err) {
    answer<PlayerProfile>("getPlayerProfile", "", std::move(owner), std::move(ok), std::move(err),
                          [&, playerId, fields] {
        requireSession(Session::Install);
        Stmt a(db_->db, "SELECT 1 FROM accounts WHERE pid = ?");
        a.bind(1, playerId);
        // Checked here because fillProfile says nothing about a missing account and the caller
        // would get a blank profile.
        if (!a.step()) throw Refused("player not found");
        PlayerProfile p;
        p.playerId = playerId;
        fillProfile(playerId, fields, p.displayName, p.lastLogin, p.locations);
        return p;
    });
}

// Writes to the account of whichever session is named. Keys not in data keep their old entries,
// while a key that is replaced takes both the new value and this call's visibility.
void EmbeddedBackend::updateUserData(Session session, std::map<std::string, std::string> data,
                                     Visibility visibility, engine::Owner owner,
                                     OnResult<Done> ok, OnError err) {
    answer<Done>("updateUserData", "", std::move(owner), std::move(ok), std::move(err),
                 [&, session, data, visibility] {
        std::string pid = requireSession(session);
        if (data.empty() || data.size() > kMaxUserDataEntries)
            throw Refused("invalid user data", "1 to 32 entries");
        // All entries are checked before the first write, so a bad one refuses the whole call.
        // Sizes are in bytes, not characters.
        for (auto& [k, v] : data)
            if (k.empty() || k.size() > kMaxUserDataKey || v.size() > kMaxUserDataValue)
                throw Refused("invalid user data", "a key or value is too long");
        db_->exec("BEGIN");
        for (auto& [k, v] : data)
            Stmt(db_->db, "INSERT OR REPLACE INTO userdata VALUES(?, ?, ?, ?)")
                .bind(1, pid)
                .bind(2, k)
                .bind(3, v)
                .bind(4, int64_t(visibility == Visibility::Public))
                .run();
        db_->exec("COMMIT");
        return Done{};
    });
}

// What counts as the player's own data depends on the session: under the cloud session, asking for
// the install account's id reads it as another player's and gives public entries alone.
void EmbeddedBackend::getUserData(Session session, std::string playerId, engine::Owner owner,
                                  OnResult<UserData> ok, OnError err) {
    answer<UserData>("getUserData", "", std::move(owner), std::move(ok), std::move(err),
                     [&, session, playerId] {
        std::string me = requireSession(session);
        bool own = playerId.empty() || playerId == me;
        Stmt q(db_->db, own ? "SELECT key, value FROM userdata WHERE pid = ? ORDER BY key"
                            : "SELECT key, value FROM userdata WHERE pid = ? AND public = 1 "
                              "ORDER BY key");
        q.bind(1, own ? me : playerId);
        UserData d;
        while (q.step()) {
            // The map is made at the first row, so no rows leaves the result empty. An unknown
            // player and one without public entries therefore look the same to the caller.
            if (!d) d.emplace();
            (*d)[q.text(0)] = q.text(1);
        }
        return d;
    });
}

}  // namespace services
