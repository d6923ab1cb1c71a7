/*
 * Sends batches of commands to one Redis server or a cluster and puts the replies back in the
 * order asked. A batch is split by the node that owns each command's key, written out as one
 * buffer per node and exchanged over that node's link. Replies that call for another try are then
 * handled one by one: a script the node does not know goes again with its text, and a moved slot
 * sends the command to the node named. Script texts sit in a process-wide table behind a lock,
 * while the slot map and the list of links belong to each object.
 */
#include "services/backend/server/Redis.h"

#include "services/backend/server/RedisLink.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace services::server {

namespace {
// Redis Cluster's CRC16: polynomial 0x1021, starting at 0, high bit first. It must match the
// server's bit for bit, or keys would be sent to the wrong nodes.
uint16_t crc16(const char* buf, size_t len) {
    uint16_t crc = 0;
    for (size_t i = 0; i < len; ++i) {
        crc ^= static_cast<uint16_t>(static_cast<unsigned char>(buf[i]) << 8);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

// A command in Redis's wire form (an array of bulk strings), added to `out`.
void appendWireForm(std::string& out, const RedisCommand& cmd) {
    auto number = [&out](char kind, size_t n) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, n);
        out += kind;
        out.append(buf, r.ptr);
        out += "\r\n";
    };
    // {"GET", "ab"} becomes "*2\r\n$3\r\nGET\r\n$2\r\nab\r\n". Lengths count bytes, so an argument
    // may hold line breaks or zero bytes.
    number('*', cmd.size());
    for (const std::string& a : cmd) {
        number('$', a.size());
        out += a;
        out += "\r\n";
    }
}

std::string hostPort(const std::string& host, long long port) {
    return host + ":" + std::to_string(port);
}

// Every script's text by its SHA-1, for a node that asks for it.
struct Scripts {
    std::mutex lock;
    std::map<std::string, std::string> bySha;
};
Scripts& scripts() {
    // Built on first use, so a script constructed during static initialization of another source
    // finds it ready.
    static Scripts s;
    return s;
}

// Redis names a script by the SHA-1 of its text in lower-case hex, so this must give the same 40
// characters.
std::string sha1Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha1(), nullptr))
        throw std::runtime_error("SHA-1 is not available");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

bool unknownScript(const RedisReply& r, const RedisCommand& cmd) {
    return r.isError() && r.str.rfind("NOSCRIPT", 0) == 0 && !cmd.empty() && cmd[0] == "EVALSHA";
}
}  // namespace

RedisScript::RedisScript(std::string body) : sha_(sha1Hex(body)) {
    // The hash is taken before the body is moved from. A text registered twice keeps its first
    // entry.
    Scripts& s = scripts();
    std::lock_guard<std::mutex> hold(s.lock);
    s.bySha.emplace(sha_, std::move(body));
}

RedisCommand RedisScript::call(const std::vector<std::string>& keys, const std::vector<std::string>& args) const {
    RedisCommand c;
    c.reserve(3 + keys.size() + args.size());
    c.push_back("EVALSHA");
    c.push_back(sha_);
    // The key count comes third and the first key fourth, which is where nodeFor looks for it.
    c.push_back(std::to_string(keys.size()));
    c.insert(c.end(), keys.begin(), keys.end());
    c.insert(c.end(), args.begin(), args.end());
    return c;
}

RedisReply Redis::sendScript(const RedisCommand& cmd, const std::string& hp, bool asking) {
    RedisCommand eval = cmd;
    // EVAL takes the same arguments as EVALSHA with the text in place of the hash. The node also
    // remembers the text, so later calls by hash succeed there.
    eval[0] = "EVAL";
    {
        Scripts& s = scripts();
        // Held only for the lookup, not while waiting on the network.
        std::lock_guard<std::mutex> hold(s.lock);
        auto it = s.bySha.find(cmd[1]);
        if (it == s.bySha.end()) throw std::runtime_error("redis: a script of unknown text");
        eval[1] = it->second;
    }
    return sendTo(hp, {&eval}, asking).at(0);
}

RedisAddress RedisAddress::parse(const std::string& s) {
    RedisAddress a;
    // "db1:7000" gives host "db1" and port 7000; without a colon the default port stays.
    size_t c = s.rfind(':');
    if (c == std::string::npos) {
        a.host = s;
    } else {
        a.host = s.substr(0, c);
        a.port = std::stoi(s.substr(c + 1));
    }
    return a;
}

Redis::Redis(RedisAddress address, bool cluster, int timeoutMs, bool shared)
    : seed_(std::move(address)), cluster_(cluster), shared_(shared), timeoutMs_(timeoutMs) {
    // Cluster mode contacts the seed node here, so construction can throw. Otherwise no link is
    // opened before the first command.
    if (cluster_) refreshSlots();
}

Redis::~Redis() = default;

int Redis::slotOf(const std::string& key) {
    // A {tag} in the key hashes only the tag, as Redis does.
    size_t open = key.find('{');
    if (open != std::string::npos) {
        size_t close = key.find('}', open + 1);
        // "{T:prof}:42" hashes only "T:prof". An empty tag "{}" or an unclosed brace hashes the
        // whole key.
        if (close != std::string::npos && close > open + 1)
            return crc16(key.data() + open + 1, close - open - 1) & 16383;
    }
    return crc16(key.data(), key.size()) & 16383;
}

// Changes nodes_ without a lock, so one Redis object serves one thread at a time, even when its
// links are shared.
RedisLink& Redis::node(const std::string& hp) {
    auto it = nodes_.find(hp);
    if (it != nodes_.end()) return *it->second;
    std::shared_ptr<RedisLink> link;
    const RedisAddress a = RedisAddress::parse(hp);
    if (shared_) {
        // One link a node and time-out for the whole process.
        static std::mutex lock;
        // Weak, so a link goes away with the last Redis object that uses it; the next request
        // makes a new one.
        static std::map<std::string, std::weak_ptr<RedisLink>> links;
        std::lock_guard<std::mutex> hold(lock);
        std::weak_ptr<RedisLink>& known = links[hp + "/" + std::to_string(timeoutMs_)];
        link = known.lock();
        if (!link) known = link = std::make_shared<RedisLink>(a.host, a.port, timeoutMs_);
    } else {
        link = std::make_shared<RedisLink>(a.host, a.port, timeoutMs_);
    }
    return *nodes_.emplace(hp, std::move(link)).first->second;
}

void Redis::refreshSlots() {
    std::string seed = hostPort(seed_.host, seed_.port);
    std::vector<const RedisCommand*> one;
    RedisCommand slots{"CLUSTER", "SLOTS"};
    one.push_back(&slots);
    RedisReply r = sendTo(seed, one, false).at(0);
    // Tested before the old map is cleared, so a refused refresh leaves that map in place.
    if (r.type != RedisReply::Array) throw std::runtime_error("CLUSTER SLOTS failed: " + r.str);
    slotEnds_.clear();
    for (const RedisReply& range : r.elements) {
        if (range.elements.size() < 3) continue;
        const RedisReply& master = range.elements[2];
        std::string host = master.elements.at(0).str;
        // An empty host stands for the node that was asked, which is the seed.
        if (host.empty()) host = seed_.host;
        slotEnds_.push_back({static_cast<int>(range.elements[1].integer),
                             hostPort(host, master.elements.at(1).integer)});
    }
    // nodeFor's binary search needs ascending order.
    std::sort(slotEnds_.begin(), slotEnds_.end());
}

std::string Redis::nodeFor(const RedisCommand& cmd) const {
    if (!cluster_ || cmd.size() < 2 || slotEnds_.empty()) return hostPort(seed_.host, seed_.port);
    // A script's first key decides its node (EVAL script numkeys key ...).
    const bool script = (cmd[0] == "EVAL" || cmd[0] == "EVALSHA") && cmd.size() > 3 && cmd[2] != "0";
    int slot = slotOf(script ? cmd[3] : cmd[1]);
    // Finds the first range whose last slot is not below this one. With ends 5460 and 10922, slot
    // 5461 goes to the second; slot 5460 goes to the first, because the empty string sorts before
    // any node name.
    auto it = std::lower_bound(slotEnds_.begin(), slotEnds_.end(), std::make_pair(slot, std::string()));
    return it == slotEnds_.end() ? hostPort(seed_.host, seed_.port) : it->second;
}

std::vector<RedisReply> Redis::sendTo(const std::string& hp,
                                      const std::vector<const RedisCommand*>& cmds, bool asking) {
    // The whole batch goes out in one buffer, written in the wire form here.
    std::string wire;
    // Only an estimate to save regrowth; the buffer still grows if it is too low.
    size_t bytes = 16;
    for (const RedisCommand* cmd : cmds)
        for (const std::string& a : *cmd) bytes += a.size() + 16;
    wire.reserve(bytes);
    // ASKING holds for just the next command, so callers that set it pass a single command. Its
    // own reply is counted in `expect` and dropped below.
    if (asking) appendWireForm(wire, {"ASKING"});
    for (const RedisCommand* cmd : cmds) appendWireForm(wire, *cmd);
    const size_t expect = cmds.size() + (asking ? 1 : 0);
    for (int attempt = 0;; ++attempt) {
        RedisLink& link = node(hp);
        ++roundTrips_;
        try {
            std::vector<RedisReply> out = link.exchange(wire, expect);
            if (asking) out.erase(out.begin());
            return out;
        } catch (const RedisLost&) {
            // A lost or timed-out exchange drops every reply of the batch, so the whole batch goes
            // again, over a fresh connection. The second loss goes to the caller.
            if (attempt == 1) throw;
        }
    }
}

RedisReply Redis::command(const RedisCommand& cmd) {
    return pipeline({cmd}).at(0);
}

std::vector<RedisReply> Redis::pipeline(const std::vector<RedisCommand>& cmds) {
    std::vector<RedisReply> out(cmds.size());
    // Group by node, keeping each node's commands in order.
    std::map<std::string, std::vector<size_t>> byNode;
    // With commands 0 and 2 on node A and 1 on node B, A's list is {0, 2}, and its second reply
    // lands in out[2]. Order holds within a node, not between nodes.
    for (size_t i = 0; i < cmds.size(); ++i) byNode[nodeFor(cmds[i])].push_back(i);
    for (auto& [hp, idx] : byNode) {
        std::vector<const RedisCommand*> batch;
        for (size_t i : idx) batch.push_back(&cmds[i]);
        auto replies = sendTo(hp, batch, false);
        for (size_t k = 0; k < idx.size(); ++k) {
            out[idx[k]] = std::move(replies[k]);
            if (unknownScript(out[idx[k]], cmds[idx[k]])) out[idx[k]] = sendScript(cmds[idx[k]], hp, false);
        }
    }
    if (!cluster_) return out;
    // A slot that moved: MOVED refreshes the map and resends; ASK asks the named node once.
    bool refreshed = false;
    for (size_t i = 0; i < cmds.size(); ++i) {
        // At most three further tries per command. Any other error stays in the reply for the
        // caller to check; it is not thrown.
        for (int hops = 0; hops < 3 && out[i].isError(); ++hops) {
            const std::string& e = out[i].str;
            bool moved = e.rfind("MOVED ", 0) == 0, ask = e.rfind("ASK ", 0) == 0;
            if (!moved && !ask) break;
            // "MOVED 3999 db2:7001" gives "db2:7001". This is a copy, as out[i], which holds the
            // text, is overwritten below.
            std::string target = e.substr(e.rfind(' ') + 1);
            // One refresh per call is enough, since each answer names its target anyway; the new
            // map serves later calls.
            if (moved && !refreshed) {
                refreshSlots();
                refreshed = true;
            }
            out[i] = sendTo(target, {&cmds[i]}, ask).at(0);
            if (unknownScript(out[i], cmds[i])) out[i] = sendScript(cmds[i], target, ask);
        }
    }
    return out;
}

}  // namespace services::server
