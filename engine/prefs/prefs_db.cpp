#include "engine/prefs/prefs_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks a file as this game's store, so that some other database dropped in its place is
// recognised as not ours instead of being written into.
constexpr int kApplicationId = 0x4D6F7065;
constexpr int kSchemaVersion = 1;

enum class Outcome { Ok, Damaged, Unusable };

struct Check {
    Outcome outcome = Outcome::Ok;
    std::string reason;
    bool fresh = false;  // an empty database that still needs its table
};

// Only damage to the file itself sends it aside; locks, permissions and I/O trouble leave the
// file alone, since it may be perfectly good.
Check failure(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    return {damaged ? Outcome::Damaged : Outcome::Unusable, sqlite3_errmsg(db)};
}

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { close(); }
    void close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    sqlite3* release() { return std::exchange(db, nullptr); }
};

struct Query {
    sqlite3_stmt* s = nullptr;
    int rc;
    Query(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Query() { sqlite3_finalize(s); }
    int step() { return rc = sqlite3_step(s); }
};

// Reads one integer pragma; false on error (with `check` filled in).
bool pragmaInt(sqlite3* db, const char* sql, int& out, Check& check) {
    Query q(db, sql);
    if (q.rc != SQLITE_OK || q.step() != SQLITE_ROW) {
        check = failure(db, q.rc);
        return false;
    }
    out = sqlite3_column_int(q.s, 0);
    return true;
}

std::optional<Prefs::Value> readValue(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(s, col);
            if (v < INT_MIN || v > INT_MAX) return std::nullopt;
            return Prefs::Value{static_cast<int>(v)};
        }
        case SQLITE_FLOAT: {
            // Only finite floats are written; anything else (or a double past the float range)
            // came from elsewhere and reads as missing, like an int past the int range.
            const double v = sqlite3_column_double(s, col);
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
                return std::nullopt;
            return Prefs::Value{static_cast<float>(v)};
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
            return Prefs::Value{std::string(text, sqlite3_column_bytes(s, col))};
        }
        default:  // NULL or BLOB: nothing this store writes
            return std::nullopt;
    }
}

// Checks the whole file and loads every value.
Check readStore(sqlite3* db, Prefs::Map& values) {
    Check check;
    {
        // Reads every page, so a truncated or scribbled file is caught here and not halfway
        // through the game. The full check also verifies that the keys are in order: a store
        // whose keys are not would pass the quick check, and then lookups miss the stored row,
        // writes add a second one and a committed value comes back older after a restart.
        Query q(db, "PRAGMA integrity_check(1)");
        if (q.rc != SQLITE_OK || q.step() != SQLITE_ROW) return failure(db, q.rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
        if (!text || std::strcmp(text, "ok") != 0) {
            std::string reason = std::string("integrity check: ") + (text ? text : "?");
            std::replace(reason.begin(), reason.end(), '\n', ' ');  // the report is one line
            return {Outcome::Damaged, reason};
        }
    }
    int objects = 0, appId = 0, version = 0;
    if (!pragmaInt(db, "SELECT count(*) FROM sqlite_schema", objects, check)) return check;
    if (objects == 0) return {Outcome::Ok, "", true};
    if (!pragmaInt(db, "PRAGMA application_id", appId, check) ||
        !pragmaInt(db, "PRAGMA user_version", version, check))
        return check;
    const Check notOurs{Outcome::Damaged, "not a preferences store"};
    if (appId != kApplicationId || version != kSchemaVersion) return notOurs;

    Query q(db, "SELECT key, value FROM prefs");
    if (q.rc == SQLITE_ERROR) return notOurs;  // no such table or column
    if (q.rc != SQLITE_OK) return failure(db, q.rc);
    while (q.step() == SQLITE_ROW) {
        if (sqlite3_column_type(q.s, 0) != SQLITE_TEXT) continue;
        auto value = readValue(q.s, 1);
        if (!value) continue;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
        values.insert_or_assign(std::string(key, sqlite3_column_bytes(q.s, 0)), std::move(*value));
    }
    if (q.rc != SQLITE_DONE) return failure(db, q.rc);
    return check;
}

// WAL with synchronous=NORMAL: a commit is in the log (in the OS's hands) before COMMIT
// returns, so a killed game keeps every committed frame; only a power cut can lose the last
// few, and the file stays consistent either way. FULL would add an fsync to every frame.
Check prepareFile(sqlite3* db, bool fresh, const Prefs::Reporter& report, const fs::path& file) {
    if (sqlite3_db_readonly(db, "main") == 1) return {Outcome::Unusable, "the file is read-only"};
    {
        Query q(db, "PRAGMA journal_mode=WAL");
        if (q.rc != SQLITE_OK || q.step() != SQLITE_ROW) return failure(db, q.rc);
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
        if (!mode || std::strcmp(mode, "wal") != 0)
            report("prefs: " + file.string() + " cannot use a write-ahead log; journal mode is " +
                   (mode ? mode : "?"));
    }
    int rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failure(db, rc);
    if (fresh) {
        const std::string sql =
            "BEGIN;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) + ";COMMIT;";
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            Check check = failure(db, rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return check;
        }
    }
    return {};
}

// Renames the damaged store (and its log or journal, which belong to it and must not be
// replayed into the fresh store) to the first free "<file>.corrupt-<N>".
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    static constexpr const char* kCompanions[] = {"-wal", "-journal"};
    for (int n = 1;; ++n) {
        fs::path target = file;
        target += ".corrupt-" + std::to_string(n);
        std::error_code ec;
        bool taken = fs::exists(fs::symlink_status(target, ec));
        for (const char* suffix : kCompanions)
            taken = taken || fs::exists(fs::symlink_status(fs::path(target) += suffix, ec));
        if (taken) continue;

        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        for (const char* suffix : kCompanions) {
            const fs::path from = fs::path(file) += suffix;
            if (fs::exists(fs::symlink_status(from, ec)))
                fs::rename(from, fs::path(target) += suffix, ec);
        }
        fs::remove(fs::path(file) += "-shm", ec);  // only an index of the log, rebuilt on open
        return target;
    }
}

// A path as the path part of an SQLite file URI.
std::string uriPath(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Reads a store that cannot be opened for writing. In write-ahead-log mode even a reader needs
// the log's index file, which a read-only folder or a full disk may not allow; then the file is
// read as it stands (immutable, without a log: after a clean exit the log is empty anyway).
bool readOnly(const fs::path& file, Prefs::Map& values) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    for (const char* mode : {"", "?immutable=1"}) {
        Connection conn;
        const std::string uri = "file:" + uriPath(file) + mode;
        if (sqlite3_open_v2(uri.c_str(), &conn.db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            continue;
        sqlite3_extended_result_codes(conn.db, 1);
        const Check check = readStore(conn.db, values);
        if (check.outcome == Outcome::Ok) return true;
        values.clear();
        if (check.outcome == Outcome::Damaged) return false;
    }
    return false;
}

}  // namespace

void PrefsDb::StmtDeleter::operator()(sqlite3_stmt* s) const {
    sqlite3_finalize(s);
}

std::unique_ptr<PrefsDb> PrefsDb::open(const fs::path& file, const Prefs::Reporter& report,
                                       Prefs::Map& values) {
    const std::string name = file.string();
    // The file cannot take writes: read what it holds, so the player keeps their progress for
    // this session, and say that nothing new is saved.
    auto unusable = [&](const std::string& reason) {
        values.clear();
        if (readOnly(file, values))
            report("prefs: cannot save to " + name + " (" + reason +
                   "); read the saved values, keeping changes in memory and trying again");
        else
            report("prefs: cannot use " + name + " (" + reason +
                   "); keeping values in memory only");
        return nullptr;
    };
    for (int attempt = 0;; ++attempt) {
        Connection conn;
        // Only the frame loop's thread uses the connection, so SQLite's own locking is skipped.
        const int rc = sqlite3_open_v2(
            name.c_str(), &conn.db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK)
            return unusable(conn.db ? sqlite3_errmsg(conn.db) : sqlite3_errstr(rc));
        sqlite3_extended_result_codes(conn.db, 1);

        Check check = readStore(conn.db, values);
        if (check.outcome != Outcome::Ok) values.clear();
        if (check.outcome == Outcome::Damaged && attempt == 0) {
            conn.close();
            std::string error;
            const auto aside = moveAside(file, error);
            if (!aside)
                return unusable("damaged: " + check.reason + "; could not move it aside: " + error);
            report("prefs: " + name + " is damaged (" + check.reason + "); kept it as " +
                   aside->string() + " and started an empty store");
            continue;
        }
        if (check.outcome != Outcome::Ok) {
            conn.close();
            return unusable(check.reason);
        }

        // From here on a failure keeps the values already read: the file is fine, it just
        // cannot take writes (read-only, full disk, locked).
        check = prepareFile(conn.db, check.fresh, report, file);
        if (check.outcome != Outcome::Ok) return unusable(check.reason);
        std::unique_ptr<PrefsDb> db(new PrefsDb(conn.release()));
        if (!db->prepareWrites()) return unusable(sqlite3_errmsg(db->db_));
        return db;
    }
}

PrefsDb::~PrefsDb() {
    for (Stmt* s : {&begin_, &commit_, &rollback_, &erase_, &clear_}) s->reset();
    for (Stmt& s : upserts_) s.reset();
    sqlite3_close_v2(db_);  // the last connection checkpoints the log into the file
}

bool PrefsDb::prepareWrites() {
    auto prepare = [&](Stmt& out, const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        const bool ok = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s,
                                           nullptr) == SQLITE_OK;
        out.reset(s);
        return ok;
    };
    static_assert(size_t{1} << (std::tuple_size_v<decltype(upserts_)> - 1) == kMaxRows);
    // upserts_[i] writes 2^i rows.
    std::string sql = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?,?)";
    for (size_t i = 0; i < upserts_.size(); ++i) {
        if (!prepare(upserts_[i], sql)) return false;
        for (size_t row = 0; row < (size_t{1} << i); ++row) sql += ",(?,?)";
    }
    return prepare(begin_, "BEGIN") && prepare(commit_, "COMMIT") &&
           prepare(rollback_, "ROLLBACK") && prepare(erase_, "DELETE FROM prefs WHERE key = ?1") &&
           prepare(clear_, "DELETE FROM prefs");
}

bool PrefsDb::run(sqlite3_stmt* s) {
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);  // the bound text belongs to the caller
    return rc == SQLITE_DONE;
}

bool PrefsDb::write(bool clearFirst, const Prefs::Changes& changes, std::string& error) {
    auto bindText = [](sqlite3_stmt* s, int param, const std::string& text) {
        return sqlite3_bind_text64(s, param, text.data(), text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8) == SQLITE_OK;
    };
    auto bindValue = [&](sqlite3_stmt* s, int param, const Prefs::Value& v) {
        if (const int* i = std::get_if<int>(&v)) return sqlite3_bind_int(s, param, *i) == SQLITE_OK;
        if (const float* f = std::get_if<float>(&v))
            return sqlite3_bind_double(s, param, static_cast<double>(*f)) == SQLITE_OK;
        return bindText(s, param, std::get<std::string>(v));
    };

    bool ok = run(begin_.get());
    if (ok && clearFirst) ok = run(clear_.get());
    batch_.clear();
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        if (it->second)
            batch_.push_back(&*it);
        else
            ok = bindText(erase_.get(), 1, it->first) && run(erase_.get());
    }
    // Most of a frame's cost is per statement, so the new values go in as few multi-row
    // statements as possible: 100 keys take the 64-, 32- and 4-row statements.
    size_t done = 0;
    for (size_t size = kMaxRows, index = upserts_.size(); ok && index-- > 0; size /= 2) {
        while (ok && batch_.size() - done >= size) {
            sqlite3_stmt* s = upserts_[index].get();
            for (int row = 0; ok && row < static_cast<int>(size); ++row, ++done)
                ok = bindText(s, 2 * row + 1, batch_[done]->first) &&
                     bindValue(s, 2 * row + 2, *batch_[done]->second);
            ok = ok && run(s);
        }
    }
    if (ok) ok = run(commit_.get());
    if (ok) return true;
    error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) run(rollback_.get());
    return false;
}

}  // namespace engine
