#include "engine/prefs/prefs.h"

#include <bit>
#include <cstdint>
#include <iostream>

#include "engine/prefs/prefs_db.h"

namespace engine {
namespace {

// Values compare by their bits, so that -0.0 replaces 0.0 and a NaN does not count as a change
// on every frame it is written.
bool same(const Prefs::Value& a, const Prefs::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

Prefs::Prefs() = default;

Prefs::Prefs(std::filesystem::path file, Reporter report)
    : file_(std::move(file)), report_(std::move(report)) {
    if (!report_) report_ = [](const std::string& line) { std::cerr << line << '\n'; };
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
    set(key, Value{v});
}
void Prefs::setString(std::string_view key, std::string_view v) {
    set(key, Value{std::string(v)});
}

void Prefs::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    pending_.insert_or_assign(it->first, std::nullopt);
    values_.erase(it);
}

void Prefs::deleteAll() {
    values_.clear();
    pending_.clear();
    cleared_ = true;
}

void Prefs::commit() {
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
    pending_.clear();
    cleared_ = false;
}

}  // namespace engine
