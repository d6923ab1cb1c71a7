// What saving costs per frame. BM_FrameCommit: one frame that changes 100 keys and commits them
// as one transaction (what the engine does every frame). BM_AutocommitWrites: the same 100 keys
// written as 100 separate statements, each its own transaction, with the same journal settings.
// At the end the program prints "autocommit / frame commit = Nx": how many times cheaper the
// frame commit is (goal: at least 20x). BM_GetInt is the cost of one read, for scale.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

namespace {

constexpr int kKeys = 100;

class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path file() const { return dir_ / "prefs.db"; }

  private:
    std::filesystem::path dir_;
};

std::vector<std::string> keyNames(int n) {
    std::vector<std::string> keys;
    for (int k = 0; k < n; ++k) keys.push_back("k" + std::to_string(k));
    return keys;
}

void BM_FrameCommit(benchmark::State& state) {
    TempDir dir;
    engine::Prefs prefs(dir.file());
    const auto keys = keyNames(kKeys);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& k : keys) prefs.setInt(k, frame);
        prefs.commit();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_FrameCommit);

void BM_AutocommitWrites(benchmark::State& state) {
    TempDir dir;
    sqlite3* db = nullptr;
    // Opened like the store opens its file, so only the way of writing differs.
    sqlite3_open_v2(dir.file().string().c_str(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &put,
                       nullptr);
    const auto keys = keyNames(kKeys);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& k : keys) {
            sqlite3_bind_text(put, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
            sqlite3_bind_int(put, 2, frame);
            if (sqlite3_step(put) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(put);
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
    sqlite3_finalize(put);
    sqlite3_close(db);
}
BENCHMARK(BM_AutocommitWrites);

void BM_GetInt(benchmark::State& state) {
    engine::Prefs prefs;
    const auto keys = keyNames(1000);
    for (size_t i = 0; i < keys.size(); ++i) prefs.setInt(keys[i], static_cast<int>(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.getInt(keys[i]));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_GetInt);

// Prints the usual table, then the ratio of the two save strategies.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                seconds_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto frame = seconds_.find("BM_FrameCommit");
        const auto autocommit = seconds_.find("BM_AutocommitWrites");
        if (frame != seconds_.end() && autocommit != seconds_.end() && frame->second > 0)
            std::printf("autocommit / frame commit = %.1fx\n", autocommit->second / frame->second);
    }

  private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
