#pragma once
// Board answers kept in Redis, so a board nobody changed is one read instead of its rows and
// their profiles. Every write that changes what a board shows bumps a version after it:
//
//   "{T:board:<statistic>:<period>}:v" -> the board's version, bumped by each post to the board
//                                         and by its seed rows going in
//   "{T:prof}#v"                       -> the profiles' version, bumped by each login, rename
//                                         and seeding of players (a row shows the last login)
//   "{T:board:<statistic>:<period>}:c:<start>:<rows>:<fields>"
//                                      -> "<board version>|<profiles version>|<answer>", for a
//                                         minute
//
// A reader reads both versions before the rows, so an answer stored under them holds every write
// those versions count; a write after that moves a version and the stored answer is passed over.
// The board's keys carry the board's own name as their hash tag and the profiles' version the
// profile copy's tag, so in cluster mode each version lives on the node of the data it counts
// and a pipeline there writes the data before the bump.
#include <string>
#include <vector>

#include "services/backend/server/Redis.h"

namespace services::server {

class BoardCache {
  public:
    // `board` is the board's sorted-set key; `shape` says which rows and fields were asked.
    BoardCache(const std::string& title, const std::string& board, const std::string& shape);

    // Reads the versions and the stored answer; true (and the answer in `text`) when it is
    // current.
    bool lookup(Redis& r, std::string& text);
    // Stores an answer built from rows read after `lookup` (a store that fails is let go).
    void store(Redis& r, const std::string& text);

    static RedisCommand boardChanged(const std::string& board);
    static RedisCommand profilesChanged(const std::string& title);

  private:
    std::string boardVersionKey_, profilesVersionKey_, answerKey_, versions_;
};

}  // namespace services::server
