#pragma once
// The player's saved state: typed int, float and string values by key.
//
// Reads always come from memory (they happen many times a frame). Writes change memory at once
// and are kept as a change set until commit(), which writes the whole set to the SQLite file in
// one transaction; the engine commits once a frame and at pause and quit, so a crash loses at
// most the current frame. A damaged save file is kept aside and reported, never wiped.
// One thread only, like the rest of the frame loop.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class PrefsDb;

class Prefs {
  public:
    using Reporter = std::function<void(const std::string& line)>;
    using Value = std::variant<int, float, std::string>;

    // Memory only: tests and headless runs without a save directory.
    Prefs();
    explicit Prefs(Reporter report);
    // Opens or creates the store at `file`. Problems are reported as plain lines (default:
    // stderr); if the file cannot be used at all the store keeps working in memory only.
    explicit Prefs(std::filesystem::path file, Reporter report = {});
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A missing key or a key holding another type gives `def`.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, const std::string& def = "") const;

    // A key holds one type; setting another type replaces the value. A NaN or infinite float
    // is refused (the key keeps what it held, with one report per key): the file could not
    // hold it, and the session must not see a value the next start will not.
    void setInt(std::string_view key, int v);
    void setFloat(std::string_view key, float v);
    void setString(std::string_view key, std::string_view v);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every change since the last commit in one transaction. On failure the changes stay
    // pending (dirty() remains true) and the next commit tries again. A store that could not be
    // opened for writing tries to open it again every kRetryCommits commits (a few seconds of
    // frames) and then writes the whole session at once.
    void commit();
    static constexpr int kRetryCommits = 300;
    bool dirty() const { return cleared_ || !pending_.empty(); }
    // True when the values are written to a file (false for memory-only stores).
    bool persistent() const { return db_ != nullptr; }
    // True when the store has a file but the session's changes are not reaching it (the file
    // could only be read, or the last commit failed): the player should be told.
    bool savingFails() const { return !file_.empty() && (!db_ || commitFailing_); }
    const std::filesystem::path& file() const { return file_; }

    // Changes since the last commit: a value, or nullopt for a deleted key.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;
    using Changes = std::unordered_map<std::string, std::optional<Value>, Hash, std::equal_to<>>;

  private:
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value v);
    void reopen();

    std::filesystem::path file_;
    Reporter report_;
    std::unique_ptr<PrefsDb> db_;
    Map values_;
    Changes pending_;
    bool cleared_ = false;         // deleteAll() since the last commit: wipe the file first
    bool commitFailing_ = false;   // a failed commit is reported once, not every frame
    int retryIn_ = kRetryCommits;  // commits until the next attempt to reopen the file
    std::set<std::string, std::less<>> refused_;  // keys already reported for a non-finite write
};

}  // namespace engine
