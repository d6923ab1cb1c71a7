#include "services/backend/server/BoardCache.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace services::server {

namespace {
constexpr const char* kKeepSeconds = "60";
// The depth outlives every answer stored under it: it is told again at each rebuild, and an
// answer is stored only within kLatestStore of telling it, to live kKeepSeconds.
constexpr const char* kDepthSeconds = "120";
constexpr int64_t kDepthMillisLeft = 60000;  // what a replica's depth must still have
constexpr auto kLatestStore = std::chrono::seconds(30);

std::string boardVersionKey(const std::string& board) {
    return "{" + board + "}:v";
}

std::string depthKey(const std::string& board) {
    return "{" + board + "}:d";
}

void check(const RedisReply& r) {
    if (r.isError()) throw std::runtime_error("redis: " + r.str);
}

// KEYS: per board its rows, version and depth; ARGV: the player, then per board "best" or
// "last", the score, and the lowest and highest score of the posted value. A board whose kept
// answers reach the player's place before or after the post, where the post moved the player's
// score, gets its version bumped, unless the player kept both its place and its shown value.
const RedisScript& postScript() {
    static const RedisScript s(
        "local member, bumped = ARGV[1], 0 "
        "for i = 1, #KEYS / 3 do "
        "  local board, version, depth = KEYS[3 * i - 2], KEYS[3 * i - 1], KEYS[3 * i] "
        "  local a = 4 * i - 2 "
        "  local best, score = ARGV[a] == 'best', ARGV[a + 1] "
        "  local lowest, highest = tonumber(ARGV[a + 2]), tonumber(ARGV[a + 3]) "
        "  local kept = redis.call('ZSCORE', depth, 'd') "
        "  local before, old = false, false "
        "  if kept then before = redis.call('ZREVRANK', board, member) end "
        "  if before then old = tonumber(redis.call('ZSCORE', board, member)) end "
        "  local moved "
        "  if best then moved = redis.call('ZADD', board, 'GT', 'CH', score, member) "
        "  else moved = redis.call('ZADD', board, 'CH', score, member) end "
        "  if kept and moved == 1 then "
        "    local after = redis.call('ZREVRANK', board, member) "
        "    local same = before == after and old >= lowest and old <= highest "
        "    local top = after "
        "    if before and before < top then top = before end "
        "    if not same and top < tonumber(kept) then "
        "      redis.call('INCR', version) "
        "      bumped = bumped + 1 "
        "    end "
        "  end "
        "end "
        "return bumped");
    return s;
}
}  // namespace

std::string BoardCache::namesVersionKey(const std::string& title) {
    return "{" + title + ":prof}#v";
}

std::string BoardCache::loginsVersionKey(const std::string& title) {
    return "{" + title + ":prof}#l";
}

BoardCache::BoardCache(const std::string& title, const std::string& board, const std::string& shape,
                       bool logins)
    : board_(board),
      depthKey_(depthKey(board)),
      boardVersionKey_(boardVersionKey(board)),
      namesVersionKey_(namesVersionKey(title)),
      loginsVersionKey_(loginsVersionKey(title)),
      answerKey_("{" + board + "}:c:" + shape),
      logins_(logins) {}

bool BoardCache::lookup(Redis& r, std::string& text) {
    std::vector<RedisCommand> reads{{"GET", boardVersionKey_}, {"GET", namesVersionKey_}};
    if (logins_) reads.push_back({"GET", loginsVersionKey_});
    reads.push_back({"GET", answerKey_});
    auto got = r.pipeline(reads);
    versions_.clear();
    for (size_t i = 0; i + 1 < got.size(); ++i) {
        check(got[i]);
        versions_ += got[i].isNil() ? std::string("0") : got[i].str;
        versions_ += '|';
    }
    const RedisReply& stored = got.back();
    check(stored);
    if (stored.isNil() || stored.str.compare(0, versions_.size(), versions_) != 0) return false;
    text.assign(stored.str, versions_.size());
    return true;
}

RedisReply BoardCache::rows(Redis& reads, Redis& writes, int start, int count) {
    const std::string end = std::to_string(start + count);
    const RedisCommand tell{"ZADD", depthKey_, "GT", end, "d"}, keep{"EXPIRE", depthKey_, kDepthSeconds};
    const RedisCommand range{"ZREVRANGE", board_, std::to_string(start), std::to_string(start + count - 1),
                             "WITHSCORES"};
    told_ = std::chrono::steady_clock::now();
    if (&reads == &writes) {
        // Told before the rows are read, in one batch on the board's node.
        auto got = writes.pipeline({tell, keep, range});
        for (const RedisReply& x : got) check(x);
        return std::move(got[2]);
    }
    for (const RedisReply& x : writes.pipeline({tell, keep})) check(x);
    // A replica that shows the depth, with time left on it, has every post that did not see it.
    auto got = reads.pipeline({{"ZSCORE", depthKey_, "d"}, {"PTTL", depthKey_}, range});
    for (const RedisReply& x : got) check(x);
    if (!got[0].isNil() && std::stoll(got[0].str) >= start + count && got[1].integer >= kDepthMillisLeft)
        return std::move(got[2]);
    RedisReply primaryRows = writes.command(range);
    check(primaryRows);
    return primaryRows;
}

void BoardCache::store(Redis& r, const std::string& text) {
    // Only while the depth told before the rows surely outlives the answer.
    if (std::chrono::steady_clock::now() - told_ > kLatestStore) return;
    // The answer is already built: a store that fails only costs the next reader a rebuild.
    try {
        r.command({"SET", answerKey_, versions_ + text, "EX", kKeepSeconds});
    } catch (const std::runtime_error&) {
    }
}

RedisCommand BoardCache::keptDepth(const std::string& board) {
    return {"ZSCORE", depthKey(board), "d"};
}

std::vector<RedisReply> BoardCache::post(Redis& r, const std::string& playerId, const std::vector<Post>& boards,
                                         const std::vector<std::string>& seenUnkept,
                                         const std::vector<RedisCommand>& also) {
    bool plain = true;
    for (const Post& p : boards)
        plain = plain && std::find(seenUnkept.begin(), seenUnkept.end(), p.board) != seenUnkept.end();
    std::vector<RedisCommand> cmds;
    if (plain) {
        for (const Post& p : boards) {
            RedisCommand z{"ZADD", p.board};
            if (p.aggregation == backend::Aggregation::Best) z.push_back("GT");
            z.push_back("CH");
            z.push_back(std::to_string(p.score));
            z.push_back(playerId);
            cmds.push_back(std::move(z));
        }
        for (const Post& p : boards) cmds.push_back(keptDepth(p.board));
    } else if (r.cluster()) {
        for (const Post& p : boards) cmds.push_back(posted(playerId, {p}));
    } else {
        cmds.push_back(posted(playerId, boards));
    }
    const size_t first = cmds.size();
    cmds.insert(cmds.end(), also.begin(), also.end());
    auto replies = r.pipeline(cmds);
    for (const RedisReply& x : replies) check(x);
    if (plain) {
        // A reader told its depth between the two looks: its rows may or may not hold this post.
        std::vector<RedisCommand> bumps;
        for (size_t i = 0; i < boards.size(); ++i)
            if (replies[i].integer == 1 && !replies[boards.size() + i].isNil())
                bumps.push_back(boardChanged(boards[i].board));
        if (!bumps.empty())
            for (const RedisReply& x : r.pipeline(bumps)) check(x);
    }
    return {std::make_move_iterator(replies.begin() + static_cast<std::ptrdiff_t>(first)),
            std::make_move_iterator(replies.end())};
}

RedisCommand BoardCache::posted(const std::string& playerId, const std::vector<Post>& boards) {
    std::vector<std::string> keys, args{playerId};
    for (const Post& p : boards) {
        keys.push_back(p.board);
        keys.push_back(boardVersionKey(p.board));
        keys.push_back(depthKey(p.board));
        const auto [lowest, highest] = backend::scoresOfValue(backend::valueOfScore(p.score));
        args.push_back(p.aggregation == backend::Aggregation::Best ? "best" : "last");
        args.push_back(std::to_string(p.score));
        args.push_back(std::to_string(lowest));
        args.push_back(std::to_string(highest));
    }
    return postScript().call(keys, args);
}

RedisCommand BoardCache::boardChanged(const std::string& board) {
    return {"INCR", boardVersionKey(board)};
}

}  // namespace services::server
