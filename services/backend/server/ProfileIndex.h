#pragma once
// The profile fields a board row shows, kept for boards as one key per player, so one MGET
// reads a whole board's profiles instead of one account hash read per row:
//
//   "{T:prof}:<id>" -> "<last login>\n<display name, empty when unnamed>\n<location>", the
//                      location empty when the player has none, else
//                      "<length of continent>:<continent><country>"
//
// (A display name is never empty and holds no line break.) One key and not one hash field a
// player: Redis keeps a hash of fewer than 512 fields as a list searched from its start, which
// made a 100-row read over a few hundred players slower than the rows' own hashes. The keys
// share a hash tag, so in cluster mode they sit in one slot and one MGET may read them. A login
// and a rename change their own field in place (a script, so the two never undo each other).
//
// The account hash "T:acct:<id>" stays written as before, and a store written before the index
// existed stays readable: a player without an index key is read from its account hash and
// copied in (SET NX, so a newer write wins); a login or rename of such a player copies the
// account in first, then changes its own field.
#include <string>
#include <string_view>
#include <vector>

#include "services/backend/server/Redis.h"

namespace services::backend {
struct SeedPlayer;
}

namespace services::server {

class ProfileIndex {
  public:
    struct Row {
        const std::string* name = nullptr;       // absent: unnamed
        const std::string* lastLogin = nullptr;  // absent: no such account
        const std::string* continent = nullptr;  // with country, when the player has a location
        const std::string* country = nullptr;
    };

    // Reads the rows of `ids` (in order) from `reads`; players not yet in the index are read
    // from their account hashes there and copied into the index through `writes`. Throws
    // std::runtime_error when the store fails or holds a damaged entry.
    void read(Redis& reads, Redis& writes, const std::string& title,
              const std::vector<std::string_view>& ids);
    const Row& operator[](size_t i) const { return rows_[i]; }
    size_t size() const { return rows_.size(); }

    // The command that keeps a new account's entry (a fresh login, no name, no location: no
    // board shows a player before its first post), and the ones that move an existing entry's
    // login time or name, bumping the logins' or the names' version (BoardCache.h) only when
    // the entry changed: they answer nil for a player not yet in the index, which `enter` then
    // copies in before running `then` (the command again, and whatever must follow it).
    static RedisCommand created(const std::string& title, const std::string& playerId,
                                const std::string& lastLogin);
    static RedisCommand loggedIn(const std::string& title, const std::string& playerId,
                                 const std::string& lastLogin);
    static RedisCommand renamed(const std::string& title, const std::string& playerId,
                                const std::string& displayName);
    static void enter(Redis& r, const std::string& title, const std::string& playerId,
                      std::vector<RedisCommand> then);
    static RedisCommand seed(const std::string& title, const backend::SeedPlayer& p);

    static std::string key(const std::string& title, std::string_view playerId);

  private:
    std::vector<RedisReply> replies_, accounts_;
    std::vector<std::string> fields_;  // parsed from the entries; reserved, so pointers hold
    std::vector<Row> rows_;
};

}  // namespace services::server
