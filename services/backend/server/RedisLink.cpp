#include "services/backend/server/RedisLink.h"

#include <hiredis/hiredis.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

namespace services::server {

namespace {
// hiredis builds each reply through these, straight into our own reply objects (its default
// ones would build a tree of its own, copied and freed after). A reply at the top is made
// here and handed over; an element is filled in place in its array, sized when it was read.
RedisReply* replySlot(const redisReadTask* task) {
    if (!task->parent) return new RedisReply;
    auto* array = static_cast<RedisReply*>(task->parent->obj);
    return &array->elements[static_cast<size_t>(task->idx)];
}

void* makeString(const redisReadTask* task, char* s, size_t n) {
    RedisReply* r = replySlot(task);
    r->type = task->type == REDIS_REPLY_ERROR    ? RedisReply::Error
              : task->type == REDIS_REPLY_STATUS ? RedisReply::Status
                                                 : RedisReply::String;
    r->str.assign(s, n);
    return r;
}

void* makeArray(const redisReadTask* task, int elements) {
    RedisReply* r = replySlot(task);
    r->type = RedisReply::Array;
    r->elements.resize(static_cast<size_t>(std::max(0, elements)));
    return r;
}

void* makeInteger(const redisReadTask* task, long long value) {
    RedisReply* r = replySlot(task);
    r->type = RedisReply::Integer;
    r->integer = value;
    return r;
}

void* makeNil(const redisReadTask* task) {
    RedisReply* r = replySlot(task);
    r->type = RedisReply::Nil;
    return r;
}

// Called for a reply at the top only (an unfinished one when the reader fails or is freed).
void freeReply(void* reply) {
    delete static_cast<RedisReply*>(reply);
}

redisReplyObjectFunctions kReplyFunctions{makeString, makeArray, makeInteger, makeNil, freeReply};
}  // namespace

// One connection: its socket, its parser and the batches sent on it that wait for answers. It
// outlives its link's use of it while any thread still reads or writes its socket.
struct RedisLink::Conn {
    int fd = -1;
    redisReader* parser = nullptr;
    std::deque<Waiter*> line;
    bool reading = false, broken = false;
    ~Conn() {
        if (fd >= 0) ::close(fd);
        if (parser) redisReaderFree(parser);
    }
};

RedisLink::RedisLink(std::string host, int port, int timeoutMs)
    : host_(std::move(host)), port_(port), timeoutMs_(timeoutMs) {}

RedisLink::~RedisLink() = default;

std::shared_ptr<RedisLink::Conn> RedisLink::connect() const {
    timeval tv{timeoutMs_ / 1000, (timeoutMs_ % 1000) * 1000};
    redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, tv);
    if (!c || c->err) {
        std::string why = c ? c->errstr : "out of memory";
        if (c) redisFree(c);
        throw std::runtime_error("cannot reach Redis at " + host_ + ":" + std::to_string(port_) + ": " + why);
    }
    redisEnableKeepAlive(c);
    redisSetTimeout(c, tv);  // the sending side's time-out; answers are polled for
    auto conn = std::make_shared<Conn>();
    conn->fd = c->fd;
    c->fd = -1;  // the socket is ours now
    redisFree(c);
    conn->parser = redisReaderCreateWithFunctions(&kReplyFunctions);
    if (!conn->parser) throw std::runtime_error("out of memory");
    return conn;
}

void RedisLink::breakConn(Conn& conn, const std::string& why) {
    if (!conn.broken) {
        conn.broken = true;
        ::shutdown(conn.fd, SHUT_RDWR);  // a reader in poll or recv returns at once
    }
    for (Waiter* w : conn.line) {
        w->done = true;
        w->failed = why;
        w->wake.notify_one();
    }
    conn.line.clear();
    if (current_.get() == &conn) current_.reset();
}

std::vector<RedisReply> RedisLink::exchange(const std::string& wire, size_t replies) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    Waiter me;
    me.need = replies;
    std::shared_ptr<Conn> conn;
    {
        std::lock_guard<std::mutex> sending(write_);
        {
            std::lock_guard<std::mutex> hold(line_);
            if (!current_) current_ = connect();
            conn = current_;
            conn->line.push_back(&me);
        }
        for (size_t sent = 0; sent < wire.size();) {
            ssize_t n = ::send(conn->fd, wire.data() + sent, wire.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            std::lock_guard<std::mutex> hold(line_);
            breakConn(*conn, "lost the connection to Redis at " + host_ + ":" + std::to_string(port_));
            break;
        }
    }
    std::unique_lock<std::mutex> hold(line_);
    char buf[16384];
    while (!me.done) {
        if (conn->reading) {
            // Another batch's thread reads; it wakes this one with its answers or to read next.
            if (me.wake.wait_until(hold, deadline) == std::cv_status::timeout && !me.done)
                breakConn(*conn, "Redis at " + host_ + ":" + std::to_string(port_) + " did not answer in time");
            continue;
        }
        conn->reading = true;
        hold.unlock();
        std::string why;
        ssize_t n = -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{conn->fd, POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready > 0) {
            n = ::recv(conn->fd, buf, sizeof buf, 0);
            if (n <= 0 && !(n < 0 && errno == EINTR)) why = "lost the connection to Redis at " + host_ + ":" + std::to_string(port_);
            if (n < 0 && errno == EINTR) n = 0;
        } else if (ready == 0) {
            why = "Redis at " + host_ + ":" + std::to_string(port_) + " did not answer in time";
        } else if (errno != EINTR) {
            why = "lost the connection to Redis at " + host_ + ":" + std::to_string(port_);
        } else {
            n = 0;
        }
        hold.lock();
        conn->reading = false;
        if (!why.empty() || conn->broken) {
            breakConn(*conn, why.empty() ? "lost the connection to Redis at " + host_ + ":" + std::to_string(port_) : why);
            break;
        }
        if (n > 0 && redisReaderFeed(conn->parser, buf, static_cast<size_t>(n)) != REDIS_OK) {
            breakConn(*conn, "a damaged answer from Redis");
            break;
        }
        for (;;) {
            void* raw = nullptr;
            if (redisReaderGetReply(conn->parser, &raw) != REDIS_OK) {
                breakConn(*conn, "a damaged answer from Redis");
                break;
            }
            if (!raw) break;
            std::unique_ptr<RedisReply> r(static_cast<RedisReply*>(raw));
            if (conn->line.empty()) {
                breakConn(*conn, "an answer from Redis that nothing asked for");
                break;
            }
            Waiter* front = conn->line.front();
            front->got.push_back(std::move(*r));
            if (front->got.size() == front->need) {
                front->done = true;
                conn->line.pop_front();
                if (front != &me) front->wake.notify_one();
            }
        }
        // Done: the next in line reads from here on.
        if (me.done && !conn->line.empty()) conn->line.front()->wake.notify_one();
    }
    if (!me.failed.empty()) throw RedisLost(me.failed);
    return std::move(me.got);
}

}  // namespace services::server
