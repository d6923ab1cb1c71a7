/*
 * Shares one server's rooms and chat lines with the others through Redis. Writes and record reads
 * use redis_, while sub_ stays subscribed to the two channels and is drained by poll from the
 * server's loop. A local change lands in mine_ first and is then written and announced; an
 * announcement from another server leads to refresh, which rebuilds remote_ and tells the hub if
 * it differs. Failed record writes and reads are logged, not thrown, because the heartbeat in poll
 * repeats them. The hub hears nothing until attach has been called.
 */
#include "services/rooms/server/RedisLobby.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>

#include <hiredis/hiredis.h>
#include <nlohmann/json.hpp>

#include "services/common/json_number.h"

namespace services::rooms {

using nlohmann::json;

namespace {
const std::string kRoomPrefix = "moped:room:";
const std::string kRoomsChannel = "moped:rooms";
const std::string kChatChannel = "moped:chat";

// The keys must match those parseRecord asks for. The replace handler swaps invalid UTF-8 for the
// replacement character, where the default one would throw on a name with broken bytes.
std::string recordJson(const RoomRecord& r) {
    return json{{"name", r.name}, {"players", r.players}, {"max", r.maxPlayers}, {"open", r.open},
                {"visible", r.visible}, {"server", r.server}}
        .dump(-1, ' ', false, json::error_handler_t::replace);
}

// On false, r may be partly filled, so the caller has to drop it.
bool parseRecord(const std::string& text, RoomRecord& r) {
    // With exceptions off, broken text comes back as a discarded value, which is not an object.
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    try {
        r.name = j.at("name").get<std::string>();
        r.players = wholeNumber<int>(j.at("players"));
        r.maxPlayers = wholeNumber<int>(j.at("max"));
        r.open = j.at("open").get<bool>();
        r.visible = j.at("visible").get<bool>();
        r.server = j.at("server").get<std::string>();
    } catch (const json::exception&) {
        return false;
    }
    return true;
}

void logLine(const std::string& l) {
    std::fprintf(stderr, "moped-rooms: %s\n", l.c_str());
}
}  // namespace

// self tells this server's records and messages from the others', so two servers must not share
// it; RoomServer passes the advertised address. The floor of 300 ms keeps the heartbeat, a third
// of it, at 100 ms or more.
RedisLobby::RedisLobby(server::RedisAddress address, std::string self, int roomTtlMs)
    : redis_(address, false), address_(address), self_(std::move(self)), roomTtlMs_(std::max(300, roomTtlMs)) {
    subscribe();
}

RedisLobby::~RedisLobby() {
    // Our rooms go with us when we stop cleanly; after a crash their records expire.
    try {
        // The deletes go ahead of the single announcement, so servers that read again on hearing
        // it no longer find these rooms.
        std::vector<server::RedisCommand> cmds;
        for (auto& [name, r] : mine_) cmds.push_back({"DEL", kRoomPrefix + name});
        if (!cmds.empty()) {
            cmds.push_back({"PUBLISH", kRoomsChannel, self_});
            redis_.pipeline(cmds);
        }
    } catch (const std::exception&) {
    }
    if (sub_) redisFree(sub_);
}

// Leaves sub_ null when the connection fails, which poll takes as the sign to try again, so the
// constructor does not fail over it.
void RedisLobby::subscribe() {
    if (sub_) redisFree(sub_);
    timeval tv{2, 0};
    sub_ = redisConnectWithTimeout(address_.host.c_str(), address_.port, tv);
    if (!sub_ || sub_->err) {
        logLine("the lobby's Redis channel can not be reached; trying again");
        if (sub_) redisFree(sub_);
        sub_ = nullptr;
        return;
    }
    redisReply* r = static_cast<redisReply*>(
        redisCommand(sub_, "SUBSCRIBE %s %s", kRoomsChannel.c_str(), kChatChannel.c_str()));
    if (r) freeReplyObject(r);
    // The second confirmation is read by poll.
}

void RedisLobby::roomChanged(const RoomRecord& room) {
    // Stored before the write, so a record that Redis did not get goes out with the next
    // heartbeat.
    mine_[room.name] = room;
    try {
        // SET precedes PUBLISH so that a server reading on the announcement finds the new record.
        redis_.pipeline({{"SET", kRoomPrefix + room.name, recordJson(room), "PX", std::to_string(roomTtlMs_)},
                         {"PUBLISH", kRoomsChannel, self_}});
    } catch (const std::exception& e) {
        logLine(std::string("a room record could not be written: ") + e.what());
    }
}

void RedisLobby::roomRemoved(const std::string& name) {
    // Once out of mine_ the record is no longer renewed, so it still expires if the DEL fails.
    mine_.erase(name);
    try {
        redis_.pipeline({{"DEL", kRoomPrefix + name}, {"PUBLISH", kRoomsChannel, self_}});
    } catch (const std::exception& e) {
        logLine(std::string("a room record could not be removed: ") + e.what());
    }
}

void RedisLobby::publishChat(const ChatLine& line) {
    // Redis delivers the line back to this process too; "server" lets onMessage skip it.
    json j = {{"channel", line.channel}, {"sender", line.sender}, {"text", line.text}, {"to", line.to},
              {"server", self_}};
    try {
        redis_.command({"PUBLISH", kChatChannel, j.dump(-1, ' ', false, json::error_handler_t::replace)});
    } catch (const std::exception& e) {
        logLine(std::string("a chat line could not be passed on: ") + e.what());
    }
}

void RedisLobby::refresh() {
    std::vector<RoomRecord> found;
    try {
        std::string cursor = "0";
        std::vector<std::string> keys;
        // SCAN hands out the keys in steps. Cursor "0" both starts the walk and marks its end, and
        // a step may bring no keys at all.
        do {
            auto r = redis_.command({"SCAN", cursor, "MATCH", kRoomPrefix + "*", "COUNT", "500"});
            if (r.type != server::RedisReply::Array || r.elements.size() != 2) break;
            cursor = r.elements[0].str;
            for (auto& k : r.elements[1].elements) keys.push_back(k.str);
        } while (cursor != "0");
        if (!keys.empty()) {
            server::RedisCommand mget = {"MGET"};
            mget.insert(mget.end(), keys.begin(), keys.end());
            auto r = redis_.command(mget);
            for (auto& v : r.elements) {
                RoomRecord rec;
                // A record that expired between SCAN and MGET comes back as nil and fails the type
                // test. The prefix also matches this server's own rooms, which must stay out of
                // remote_.
                if (v.type == server::RedisReply::String && parseRecord(v.str, rec) && rec.server != self_)
                    found.push_back(rec);
            }
        }
    } catch (const std::exception& e) {
        logLine(std::string("the lobby could not be read: ") + e.what());
        return;
    }
    // SCAN promises no order, so without sorting the same rooms could look changed.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.name < b.name; });
    auto same = [](const RoomRecord& a, const RoomRecord& b) {
        return a.name == b.name && a.players == b.players && a.maxPlayers == b.maxPlayers && a.open == b.open &&
               a.visible == b.visible && a.server == b.server;
    };
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter remote_.
    bool changed = found.size() != remote_.size() ||
                   !std::equal(found.begin(), found.end(), remote_.begin(), same);
    // Replaced before the hub is told, so a remoteRooms call from inside the callback returns the
    // new list.
    remote_ = std::move(found);
    if (changed && hub_) hub_->remoteRoomsChanged();
}

void RedisLobby::onMessage(const std::string& channel, const std::string& payload) {
    if (channel == kRoomsChannel) {
        if (payload != self_) refresh();
        return;
    }
    json j = json::parse(payload, nullptr, false);
    if (!j.is_object() || j.value("server", std::string()) == self_ || !hub_) return;
    ChatLine line;
    line.channel = j.value("channel", std::string());
    line.sender = j.value("sender", std::string());
    line.text = j.value("text", std::string());
    line.to = j.value("to", std::string());
    hub_->remoteChat(line);
}

void RedisLobby::poll(int64_t nowMs) {
    // Attempts start at least a second apart, as a connect may hold up the server's loop.
    // Announcements missed meanwhile are made good by the refresh of the heartbeat.
    if (!sub_ && nowMs >= nextReconnect_) {
        nextReconnect_ = nowMs + 1000;
        subscribe();
    }
    // Replies already buffered are taken first, since one socket read may bring several and the
    // socket would not report those. Only when the buffer holds no whole reply is the socket
    // asked, with a zero wait.
    while (sub_) {
        void* reply = nullptr;
        if (redisGetReplyFromReader(sub_, &reply) != REDIS_OK) {
            redisFree(sub_);
            sub_ = nullptr;
            break;
        }
        if (!reply) {
            pollfd p{sub_->fd, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0 || redisBufferRead(sub_) != REDIS_OK) {
                if (sub_->err) {
                    logLine("the lobby's Redis channel was lost; trying again");
                    redisFree(sub_);
                    sub_ = nullptr;
                }
                break;
            }
            continue;
        }
        auto* r = static_cast<redisReply*>(reply);
        // Subscription confirmations are arrays of three as well, but start with "subscribe" and
        // end in an integer, so the first element must be checked before the third is read as
        // text.
        if (r->type == REDIS_REPLY_ARRAY && r->elements == 3 && r->element[0]->type == REDIS_REPLY_STRING &&
            std::string(r->element[0]->str, r->element[0]->len) == "message")
            onMessage(std::string(r->element[1]->str, r->element[1]->len),
                      std::string(r->element[2]->str, r->element[2]->len));
        freeReplyObject(r);
    }
    if (nowMs >= nextBeat_) {
        // With a time-to-live of 10000 ms this beats every 3333 ms, so a record outlives two
        // missed beats. nextBeat_ starts at 0, which makes the first call beat at once.
        nextBeat_ = nowMs + roomTtlMs_ / 3;
        if (!mine_.empty()) {
            std::vector<server::RedisCommand> cmds;
            // A full SET, not just a new expiry, also restores records that have vanished from
            // Redis.
            for (auto& [name, r] : mine_)
                cmds.push_back({"SET", kRoomPrefix + name, recordJson(r), "PX", std::to_string(roomTtlMs_)});
            try {
                redis_.pipeline(cmds);
            } catch (const std::exception& e) {
                logLine(std::string("room records could not be renewed: ") + e.what());
            }
        }
        refresh();
    }
}

}  // namespace services::rooms
