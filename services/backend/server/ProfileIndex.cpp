/*
 * Keeps one text entry per player in Redis and reads many of them at once. Some methods only build
 * a command for the caller to send, while enter and read talk to Redis themselves. A nil answer to
 * a login or name change means the player has no entry, so the caller turns to enter, which copies
 * the account and then runs the commands it was given. Reading parses the entries, falls back to
 * account hashes for missing players, and leaves rows of pointers into strings this object holds,
 * good until the next read.
 */
#include "services/backend/server/ProfileIndex.h"

#include <stdexcept>

#include "services/backend/common/seed.h"
#include "services/backend/server/BoardCache.h"

namespace services::server {

namespace {
// Changes one field of an entry in place: ARGV[1] "login" or "name", ARGV[2] the new text;
// when that changes the entry, bumps the version KEYS[2] that counts such changes. Nil when
// there is no entry, 0 when the field already held the text, 1 when it changed.
const RedisScript& changeField() {
    // Lua counts from 1: in "17\nAnn\n" a is 3 and b is 7. A login of 18 puts "18" before
    // everything from the first break on; a name replaces only what lies between the breaks.
    static const RedisScript s(
        "local v = redis.call('GET', KEYS[1]) "
        "if not v then return false end "
        "local a = string.find(v, '\\n', 1, true) "
        "local b = string.find(v, '\\n', a + 1, true) "
        "local w "
        "if ARGV[1] == 'login' then w = ARGV[2] .. string.sub(v, a) "
        "else w = string.sub(v, 1, a) .. ARGV[2] .. string.sub(v, b) end "
        "if w == v then return 0 end "
        "redis.call('SET', KEYS[1], w) redis.call('INCR', KEYS[2]) return 1");
    return s;
}

// Only an error reply throws. Nil must pass, since SET with NX answers nil when the key already
// exists.
void check(const RedisReply& r) {
    if (r.isError()) throw std::runtime_error("redis: " + r.str);
}

// The length before the colon lets read split the location without a separator: "EU" and "FR"
// become "2:EUFR". Both parts must be given, or the location stays empty.
std::string entry(const std::string& lastLogin, const std::string* name, const std::string* continent,
                  const std::string* country) {
    std::string v = lastLogin;
    v += '\n';
    if (name) v += *name;
    v += '\n';
    if (continent && country) v += std::to_string(continent->size()) + ":" + *continent + *country;
    return v;
}

// The account hash's fields, in the order they are read.
RedisCommand accountRead(const std::string& title, std::string_view playerId) {
    return {"HMGET", title + ":acct:" + std::string(playerId), "name", "lastLogin", "hasLoc",
            "continent", "country"};
}

// An entry from an account hash's fields (name, lastLogin, hasLoc, continent, country), written
// only where there is none yet.
RedisCommand copyAccount(const std::string& title, std::string_view playerId, const RedisReply& a) {
    // The callers have checked that there are five fields and that lastLogin is not nil.
    const auto& f = a.elements;
    const bool place = f[2].str == "1";
    return {"SET", ProfileIndex::key(title, playerId),
            entry(f[1].str, f[0].isNil() ? nullptr : &f[0].str, place ? &f[3].str : nullptr,
                  place ? &f[4].str : nullptr),
            "NX"};
}

RedisCommand change(const std::string& title, const std::string& playerId, const char* field,
                    const std::string& version, const std::string& text) {
    // The entry's key goes first: the script takes it as KEYS[1], and in cluster mode the first
    // key picks the node.
    return changeField().call({ProfileIndex::key(title, playerId), version}, {field, text});
}
}  // namespace

std::string ProfileIndex::key(const std::string& title, std::string_view playerId) {
    std::string k;
    // The 8 counts "{" and ":prof}:". Title "T" and id "42" give "{T:prof}:42".
    k.reserve(title.size() + playerId.size() + 8);
    k += '{';
    k += title;
    k += ":prof}:";
    k += playerId;
    return k;
}

RedisCommand ProfileIndex::created(const std::string& title, const std::string& playerId,
                                   const std::string& lastLogin) {
    // Without NX, so an entry already under this key is replaced.
    return {"SET", key(title, playerId), entry(lastLogin, nullptr, nullptr, nullptr)};
}

RedisCommand ProfileIndex::loggedIn(const std::string& title, const std::string& playerId,
                                    const std::string& lastLogin) {
    return change(title, playerId, "login", BoardCache::loginsVersionKey(title), lastLogin);
}

RedisCommand ProfileIndex::renamed(const std::string& title, const std::string& playerId,
                                   const std::string& displayName) {
    return change(title, playerId, "name", BoardCache::namesVersionKey(title), displayName);
}

void ProfileIndex::enter(Redis& r, const std::string& title, const std::string& playerId,
                         std::vector<RedisCommand> then) {
    RedisReply a = r.command(accountRead(title, playerId));
    check(a);
    // The size is tested first, so that index 1 exists. With no account, the commands in `then`
    // are not run either.
    if (a.elements.size() != 5 || a.elements[1].isNil()) return;  // no account to copy
    // The copy must come first, or a change in `then` would again find no entry. If another writer
    // made the entry meanwhile, NX leaves it alone.
    then.insert(then.begin(), copyAccount(title, playerId, a));
    // Boards showed this player from its account, which the caller has just changed.
    then.push_back({"INCR", BoardCache::namesVersionKey(title)});
    then.push_back({"INCR", BoardCache::loginsVersionKey(title)});
    // By the time an error is seen here, the rest of the batch has been sent too.
    for (const RedisReply& x : r.pipeline(then)) check(x);
}

RedisCommand ProfileIndex::seed(const std::string& title, const backend::SeedPlayer& p) {
    // Entry copies the text, so these pointers into p need to last only for this call.
    return {"SET", key(title, p.publicId),
            entry(std::to_string(p.lastLogin), p.name ? &*p.name : nullptr,
                  p.hasLocation ? &p.continent : nullptr, p.hasLocation ? &p.country : nullptr)};
}

void ProfileIndex::read(Redis& reads, Redis& writes, const std::string& title,
                        const std::vector<std::string_view>& ids) {
    rows_.assign(ids.size(), Row{});
    fields_.clear();
    // A row takes at most four strings (login, name, continent, country). Rows point into this
    // vector, so it must not grow past this reserve.
    fields_.reserve(4 * ids.size());
    if (ids.empty()) return;
    RedisCommand get;
    get.reserve(ids.size() + 1);
    get.push_back("MGET");
    for (std::string_view id : ids) get.push_back(key(title, id));
    replies_ = reads.pipeline({get});
    const RedisReply& got = replies_[0];
    check(got);
    if (got.elements.size() != ids.size()) throw std::runtime_error("redis: a short MGET answer");
    auto keep = [this](std::string s) {
        fields_.push_back(std::move(s));
        return &fields_.back();
    };
    std::vector<size_t> missing;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (got.elements[i].isNil()) {
            missing.push_back(i);
            continue;
        }
        const std::string& v = got.elements[i].str;
        // Take "17\nAnn\n2:EUFR": a is 2 and b is 6, so the name is the 3 characters from 3. A
        // missing first break makes b npos as well.
        const size_t a = v.find('\n'), b = a == std::string::npos ? a : v.find('\n', a + 1);
        if (b == std::string::npos) throw std::runtime_error("redis: a damaged profile entry");
        Row& row = rows_[i];
        row.lastLogin = keep(v.substr(0, a));
        if (b > a + 1) row.name = keep(v.substr(a + 1, b - a - 1));
        // Nothing after the second break means no location.
        if (b + 1 == v.size()) continue;
        const size_t colon = v.find(':', b + 1);
        // In the same example the colon is at 8 and n is 2: the continent is "EU" from 9, the
        // country "FR" from 11.
        const size_t n = colon == std::string::npos ? 0 : std::stoul(v.substr(b + 1, colon - b - 1));
        if (colon == std::string::npos || colon + 1 + n > v.size())
            throw std::runtime_error("redis: a damaged profile entry");
        row.continent = keep(v.substr(colon + 1, n));
        row.country = keep(v.substr(colon + 1 + n));
    }
    if (missing.empty()) return;
    // Players from before the index: their account hashes, then into the index.
    std::vector<RedisCommand> old;
    old.reserve(missing.size());
    for (size_t i : missing) old.push_back(accountRead(title, ids[i]));
    // Held in a member because the rows below point straight into these replies. Reply k belongs
    // to ids[missing[k]].
    accounts_ = reads.pipeline(old);
    std::vector<RedisCommand> copy;
    for (size_t k = 0; k < missing.size(); ++k) {
        const RedisReply& a = accounts_[k];
        check(a);
        if (a.elements.size() != 5) continue;
        Row& row = rows_[missing[k]];
        if (!a.elements[0].isNil()) row.name = &a.elements[0].str;
        if (a.elements[1].isNil()) continue;  // no such account: nothing to copy
        row.lastLogin = &a.elements[1].str;
        if (a.elements[2].str == "1") {
            row.continent = &a.elements[3].str;
            row.country = &a.elements[4].str;
        }
        copy.push_back(copyAccount(title, ids[missing[k]], a));
    }
    // Checked only after the rows are filled, but a failed copy still throws out of read.
    if (!copy.empty())
        for (const RedisReply& r : writes.pipeline(copy)) check(r);
}

}  // namespace services::server
