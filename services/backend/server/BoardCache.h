#pragma once
// Board answers kept in Redis, so a board nobody changed is one read instead of its rows and
// their profiles. A write that changes what a kept answer shows bumps a version after it:
//
//   "{T:board:<statistic>:<period>}:v" -> the board's version
//   "{T:board:<statistic>:<period>}:d" -> how deep kept answers reach: a sorted set whose one
//                                         member "d" scores the end of the deepest row range
//                                         built (start + rows), for two minutes after the last
//   "{T:prof}#v"                       -> the names' version: renames that change a name, the
//                                         seeding of players
//   "{T:prof}#l"                       -> the last logins' version: logins, the seeding of
//                                         players (only answers that show last logins read it)
//   "{T:board:<statistic>:<period>}:c:<start>:<rows>:<fields>"
//                                      -> "<board version>|<names version>|[<logins version>|]
//                                         <answer>", for a minute
//
// A reader reads the versions before the rows and says how deep it reads before it reads them.
// A post (one script on the board's node) bumps the board's version only when it changes a row
// that deep: the player's score moved (a record board keeps the best, so a post that is not
// better moves nothing), the player's place before or after it is within the depth, and it did
// not keep both its place and its shown value (a "last value" board's same value posted later).
// A post that lands below every kept row, or any post while nothing is kept, leaves the version
// alone: a reader that starts after it reads the rows with that post in them. The board's keys carry
// the board's own name as their hash tag and the profile versions the profile copy's tag, so in
// cluster mode each version lives on the node of the data it counts.
#include <chrono>
#include <string>
#include <vector>

#include "services/backend/common/rules.h"
#include "services/backend/server/Redis.h"

namespace services::server {

class BoardCache {
  public:
    // `board` is the board's sorted-set key; `shape` says which rows and fields were asked;
    // `logins` whether the answer shows last logins.
    BoardCache(const std::string& title, const std::string& board, const std::string& shape, bool logins);

    // Reads the versions and the stored answer; true (and the answer in `text`) when it is
    // current.
    bool lookup(Redis& r, std::string& text);
    // The rows [start, start + count) with their scores (ZREVRANGE ... WITHSCORES), read after
    // saying how deep this answer reaches. `reads` may be a replica: its rows are taken only
    // when it already shows that depth, else the rows come from `writes`.
    RedisReply rows(Redis& reads, Redis& writes, int start, int count);
    // Stores an answer built from rows read after `lookup` (a store that fails is let go).
    void store(Redis& r, const std::string& text);

    // One player's post to some boards, with `also` in the same round trip (their replies are
    // answered). `seenUnkept` holds the boards whose depth was read just before, in the session's
    // round trip, and showed nothing kept: when that holds for every board, the post is plain
    // ZADDs and a second look at the depths (a reader that started in between gets the board
    // bumped); else one script (one a board in cluster mode) bumps exactly the boards whose
    // kept answers change.
    struct Post {
        std::string board;
        backend::Aggregation aggregation;
        int64_t score;
    };
    static std::vector<RedisReply> post(Redis& r, const std::string& playerId, const std::vector<Post>& boards,
                                        const std::vector<std::string>& seenUnkept,
                                        const std::vector<RedisCommand>& also);
    // Reads how deep a board's kept answers reach (nil: nothing kept).
    static RedisCommand keptDepth(const std::string& board);

    // A board's rows changed wholesale (its seed rows went in).
    static RedisCommand boardChanged(const std::string& board);
    static std::string namesVersionKey(const std::string& title);
    static std::string loginsVersionKey(const std::string& title);

  private:
    static RedisCommand posted(const std::string& playerId, const std::vector<Post>& boards);

    std::string board_, depthKey_, boardVersionKey_, namesVersionKey_, loginsVersionKey_, answerKey_;
    bool logins_;
    std::string versions_;
    std::chrono::steady_clock::time_point told_{};
};

}  // namespace services::server
