#pragma once
// The SQLite file behind Prefs: opening and checking it, keeping a damaged file aside, loading
// every value, and writing one change set per transaction. Only Prefs uses it.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDb {
  public:
    // Opens (or creates) the store at `file` and loads its values into `values`. A damaged
    // store is moved aside to "<file>.corrupt-<N>" and a fresh one is started. Returns nullptr
    // when the file cannot be written; `values` then holds whatever could still be read.
    static std::unique_ptr<PrefsDb> open(const std::filesystem::path& file,
                                         const Prefs::Reporter& report, Prefs::Map& values);
    ~PrefsDb();
    PrefsDb(const PrefsDb&) = delete;
    PrefsDb& operator=(const PrefsDb&) = delete;

    // Applies `clearFirst` (wipe every key) and then `changes`, all in one transaction.
    // On failure nothing is written and `error` says why.
    bool write(bool clearFirst, const Prefs::Changes& changes, std::string& error);

  private:
    struct StmtDeleter {
        void operator()(sqlite3_stmt* s) const;
    };
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

    explicit PrefsDb(sqlite3* db) : db_(db) {}
    bool prepareWrites();
    bool run(sqlite3_stmt* s);  // steps to the end and resets; false on error

    static constexpr size_t kMaxRows = 64;  // rows of the largest multi-row insert

    sqlite3* db_;
    Stmt begin_, commit_, rollback_, erase_, clear_;
    std::array<Stmt, 7> upserts_;  // inserts of 1, 2, 4 .. kMaxRows rows
    std::vector<const Prefs::Changes::value_type*> batch_;
};

}  // namespace engine
