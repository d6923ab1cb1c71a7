#include "services/backend/server/BoardCache.h"

#include <stdexcept>

namespace services::server {

namespace {
constexpr const char* kKeepSeconds = "60";

std::string boardVersionKey(const std::string& board) {
    return "{" + board + "}:v";
}

// In the profile copy's slot, apart from its "{T:prof}:<id>" entries.
std::string profilesVersionKey(const std::string& title) {
    return "{" + title + ":prof}#v";
}

void check(const RedisReply& r) {
    if (r.isError()) throw std::runtime_error("redis: " + r.str);
}
}  // namespace

BoardCache::BoardCache(const std::string& title, const std::string& board, const std::string& shape)
    : boardVersionKey_(boardVersionKey(board)),
      profilesVersionKey_(profilesVersionKey(title)),
      answerKey_("{" + board + "}:c:" + shape) {}

bool BoardCache::lookup(Redis& r, std::string& text) {
    auto got = r.pipeline({{"GET", boardVersionKey_}, {"GET", profilesVersionKey_}, {"GET", answerKey_}});
    for (const RedisReply& x : got) check(x);
    versions_ = (got[0].isNil() ? std::string("0") : got[0].str) + "|" +
                (got[1].isNil() ? std::string("0") : got[1].str) + "|";
    const std::string& stored = got[2].str;
    if (got[2].isNil() || stored.compare(0, versions_.size(), versions_) != 0) return false;
    text.assign(stored, versions_.size());
    return true;
}

void BoardCache::store(Redis& r, const std::string& text) {
    // The answer is already built: a store that fails only costs the next reader a rebuild.
    try {
        r.command({"SET", answerKey_, versions_ + text, "EX", kKeepSeconds});
    } catch (const std::runtime_error&) {
    }
}

RedisCommand BoardCache::boardChanged(const std::string& board) {
    return {"INCR", boardVersionKey(board)};
}

RedisCommand BoardCache::profilesChanged(const std::string& title) {
    return {"INCR", profilesVersionKey(title)};
}

}  // namespace services::server
