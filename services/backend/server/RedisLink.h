#pragma once
// One connection to a Redis node that any number of threads send batches down at once. Each
// batch goes out whole as soon as it comes (batches never interleave), without waiting for the
// answers to the batches before it; Redis answers in order, and the thread whose batch is first
// in line reads the answers off the socket and hands every batch its own. Under load Redis then
// reads many batches with one read and answers them with one write: fewer system calls a
// request on its one thread, and no wait for a free connection.
//
// A lost connection or an answer later than the time-out fails every batch in line with
// std::runtime_error; the next batch connects again.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/backend/server/Redis.h"

struct redisReader;

namespace services::server {

// What a batch throws when the connection broke or Redis did not answer in time (worth one
// more try on a new connection), as against not reaching Redis at all.
struct RedisLost : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RedisLink {
  public:
    RedisLink(std::string host, int port, int timeoutMs);
    ~RedisLink();
    RedisLink(const RedisLink&) = delete;
    RedisLink& operator=(const RedisLink&) = delete;

    // Sends `wire` (commands in Redis's wire form) and answers its `replies` replies.
    std::vector<RedisReply> exchange(const std::string& wire, size_t replies);

  private:
    struct Waiter {
        size_t need = 0;
        std::vector<RedisReply> got;
        bool done = false;
        std::string failed;  // why, when the link broke under it
        std::condition_variable wake;
    };
    struct Conn;
    std::shared_ptr<Conn> connect() const;
    // Fails every batch waiting on the connection (line lock held); the next batch connects anew.
    void breakConn(Conn& conn, const std::string& why);

    const std::string host_;
    const int port_, timeoutMs_;
    std::mutex write_;  // the sending side: a batch goes out whole, in the order of the line
    std::mutex line_;   // the connection in use, its line of batches, its reader role and parser
    std::shared_ptr<Conn> current_;
};

}  // namespace services::server
