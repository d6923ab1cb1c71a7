/*
 * Keeps typed values in memory and carries their changes to a file through PrefsDb. A set or
 * delete that changes something updates values_ and records the key in pending_, so one final
 * state per key is waiting. commit() hands cleared_ and pending_ to the database and forgets them
 * once written, or at once when there is no database. In that case it also counts down to
 * reopen(), which starts from values_ and so does not need the forgotten changes.
 */
#include "engine/prefs/prefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <vector>

#include "engine/prefs/prefs_db.h"

namespace engine {
namespace {

// Floats compare by their bits, so that -0.0 replaces 0.0.
bool same(const Prefs::Value& a, const Prefs::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

Prefs::Reporter orStderr(Prefs::Reporter report) {
    if (report) return report;
    return [](const std::string& line) { std::cerr << line << '\n'; };
}

}  // namespace

Prefs::Prefs() : report_(orStderr({})) {}

Prefs::Prefs(Reporter report) : report_(orStderr(std::move(report))) {}

Prefs::Prefs(std::filesystem::path file, Reporter report)
    : file_(std::move(file)), report_(orStderr(std::move(report))) {
    // open() can return null and still fill values_, when the file is readable but not writable,
    // so a null db_ does not mean an empty store.
    db_ = PrefsDb::open(file_, report_, values_);
}

Prefs::~Prefs() {
    commit();
}

const Prefs::Value* Prefs::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int Prefs::getInt(std::string_view key, int def) const {
    const Value* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
    const Value* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string Prefs::getString(std::string_view key, const std::string& def) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : def;
}

bool Prefs::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void Prefs::set(std::string_view key, Value v) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // The game rewrites many keys with the value they already hold; those cost nothing.
        if (same(it->second, v)) return;
        it->second = v;
    } else {
        it = values_.emplace(std::string(key), v).first;
    }
    pending_.insert_or_assign(it->first, std::move(v));
}

void Prefs::setInt(std::string_view key, int v) {
    set(key, Value{v});
}
void Prefs::setFloat(std::string_view key, float v) {
    if (!std::isfinite(v)) {
        if (refused_.emplace(key).second)
            report_("prefs: refused to store " +
                    std::string(std::isnan(v) ? "NaN" : "an infinity") + " under \"" +
                    std::string(key) + "\"; it keeps its earlier value");
        return;
    }
    set(key, Value{v});
}
void Prefs::setString(std::string_view key, std::string_view v) {
    set(key, Value{std::string(v)});
}

void Prefs::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    // Queued before the erase, because it->first is gone afterwards.
    pending_.insert_or_assign(it->first, std::nullopt);
    values_.erase(it);
}

void Prefs::deleteAll() {
    values_.clear();
    // Changes queued earlier are moot after a wipe; later ones collect in pending_ and are written
    // after the file is cleared.
    pending_.clear();
    cleared_ = true;
}

void Prefs::commit() {
    // The countdown stands before the dirty() check, so it runs even when nothing changed. From
    // 300, the 300th call without a database reaches 0 and reopens; the reset comes first, so a
    // failed attempt waits another 300 calls.
    if (!db_ && !file_.empty() && --retryIn_ <= 0) {
        retryIn_ = kRetryCommits;
        reopen();
    }
    if (!dirty()) return;
    if (db_) {
        std::string error;
        if (!db_->write(cleared_, pending_, error)) {
            if (!commitFailing_)
                report_("prefs: could not save to " + file_.string() + " (" + error +
                        "); will try again");
            commitFailing_ = true;
            return;
        }
        commitFailing_ = false;
    }
    // Without a database the changes are dropped here too; values_ still holds their result.
    pending_.clear();
    cleared_ = false;
}

// The file could not take writes when the store was opened (or at the last attempt). Once it
// can, the whole session goes in at once: memory holds what the file held plus every change.
// Attempts that fail say nothing new (the first report told why), unless one of them found the
// file damaged and kept it aside.
void Prefs::reopen() {
    std::vector<std::string> lines;
    Map onFile;
    auto db = PrefsDb::open(
        file_, [&](const std::string& line) { lines.push_back(line); }, onFile);
    if (!db) {
        for (const std::string& line : lines)
            if (line.find(" is damaged (") != std::string::npos) report_(line);
        return;
    }
    Changes all;
    for (const auto& [key, value] : values_) all.emplace(key, value);
    std::string error;
    if (!db->write(true, all, error)) return;
    for (const std::string& line : lines) report_(line);
    report_("prefs: saving to " + file_.string() + " again");
    // Adopted only after the full write succeeded; before that, an early return closes the new
    // connection and leaves db_ null. The pending changes were already part of values_.
    db_ = std::move(db);
    pending_.clear();
    cleared_ = false;
    commitFailing_ = false;
}

}  // namespace engine
