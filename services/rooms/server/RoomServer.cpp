/*
 * Runs the rooms over ENet: the constructor brings the settings into range, start opens the port
 * and builds the optional lobby and the hub, and run serves until told to stop. Impl sits between
 * ENet and the hub, turning network events into hub calls and, as the hub's HubTransport, hub
 * messages into packets. Peers are known to the hub by number, and the peers map leads from there
 * to the ENet connection. run needs a start that returned true. Hub, lobby and peers are used from
 * run's thread without locks; the two counters are atomic for stats.
 */
#include "services/rooms/server/RoomServer.h"

#include <chrono>
#include <cstdio>
#include <map>

#include <enet/enet.h>

#include "services/rooms/client/NetworkRooms.h"
#include "services/rooms/common/RoomHub.h"
#include "services/rooms/server/RedisLobby.h"

namespace services::rooms {

namespace {
// The steady clock does not jump when the system time is set, so the deadlines built on it hold.
int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
void logLine(const std::string& l) {
    std::fprintf(stderr, "moped-rooms: %s\n", l.c_str());
}
}  // namespace

struct RoomServer::Impl : HubTransport {
    RoomServerConfig config;
    EnetUse enet;
    ENetHost* host = nullptr;
    std::unique_ptr<RedisLobby> lobby;
    std::unique_ptr<RoomHub> hub;
    std::map<PeerId, ENetPeer*> peers;
    // Starts at 1 because a null data pointer reads back as id 0, which must not match a live
    // peer.
    PeerId nextPeer = 1;
    std::atomic<uint64_t> received{0}, sent{0};  // read by other threads

    // The hub goes first, as it holds a pointer to the lobby and a reference to this transport.
    // The lobby's destructor then removes its records from Redis, and the host goes last because
    // peers points into it.
    ~Impl() override {
        hub.reset();
        lobby.reset();
        if (host) enet_host_destroy(host);
    }

    // A packet for a peer that has already left is dropped silently. sent counts packets ENet took
    // into its queue, not those delivered.
    void send(PeerId peer, const std::string& packet, bool reliable) override {
        auto it = peers.find(peer);
        if (it == peers.end()) return;
        ENetPacket* p = enet_packet_create(packet.data(), packet.size(),
                                           reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        // On success ENet owns the packet; on failure it is still ours to free.
        if (enet_peer_send(it->second, reliable ? 0 : 1, p) != 0) enet_packet_destroy(p);
        else sent.fetch_add(1, std::memory_order_relaxed);
    }

    void handle(const ENetEvent& ev) {
        switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            PeerId id = nextPeer++;
            // ENet reuses its peer slots, so the connection carries a fresh number instead of
            // being known by its address.
            ev.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
            auto t = static_cast<enet_uint32>(config.peerTimeoutMs);
            // With minimum and maximum equal, a peer that stops acknowledging is dropped after
            // this time whatever the retry count; 0 keeps ENet's default limit.
            enet_peer_timeout(ev.peer, 0, t, t);
            // Entered before the hub is told, so that the hub can already send to the peer from
            // inside connected.
            peers[id] = ev.peer;
            hub->connected(id);
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(ev.peer->data));
            received.fetch_add(1, std::memory_order_relaxed);
            // The view points into the packet, which is freed right after, so it is valid only
            // during the call.
            if (peers.count(id))
                hub->received(id, std::string_view(reinterpret_cast<const char*>(ev.packet->data),
                                                   ev.packet->dataLength));
            enet_packet_destroy(ev.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            auto id = static_cast<PeerId>(reinterpret_cast<uintptr_t>(ev.peer->data));
            ev.peer->data = nullptr;
            // Erased first, so anything the hub sends to this peer while handling the loss is
            // dropped by send.
            if (peers.erase(id)) hub->disconnected(id);
            break;
        }
        default:
            break;
        }
    }
};

RoomServer::RoomServer(RoomServerConfig config) : impl_(std::make_unique<Impl>()) {
    impl_->config = std::move(config);
    auto& c = impl_->config;
    c.peerTimeoutMs = std::max(100, c.peerTimeoutMs);
    c.roomTtlMs = std::max(300, c.roomTtlMs);
    // 4095 is the most peers an ENet host accepts; enet_host_create fails above it.
    c.maxPeers = std::clamp(c.maxPeers, 1, 4095);
    if (c.advertise.empty()) c.advertise = c.listen + ":" + std::to_string(c.port);
}

RoomServer::~RoomServer() = default;

bool RoomServer::start() {
    auto& c = impl_->config;
    if (!impl_->enet.ok()) {
        logLine("the network could not start");
        return false;
    }
    ENetAddress a{};
    // The port is checked before the cast to 16 bits, where 70000 would turn into 4464.
    if (enet_address_set_host(&a, c.listen.c_str()) != 0 || c.port <= 0 || c.port > 65535) {
        logLine("the listen address is not usable");
        return false;
    }
    a.port = static_cast<enet_uint16>(c.port);
    impl_->host = enet_host_create(&a, static_cast<size_t>(c.maxPeers), 2, 0, 0);
    if (!impl_->host) {
        logLine("port " + std::to_string(c.port) + " can not be had");
        return false;
    }
    HubConfig h;
    h.address = c.advertise;
    h.scenes = c.scenes;
    if (!c.redis.empty()) {
        try {
            impl_->lobby = std::make_unique<RedisLobby>(server::RedisAddress::parse(c.redis), c.advertise,
                                                        c.roomTtlMs);
        } catch (const std::exception& e) {
            logLine(std::string("Redis can not be reached: ") + e.what());
            return false;
        }
    }
    // The hub needs the lobby's pointer and the lobby needs the hub, so the lobby is built first
    // and attached afterwards. The refresh then loads the other servers' rooms before the first
    // client is served.
    impl_->hub = std::make_unique<RoomHub>(h, *impl_, impl_->lobby.get());
    if (impl_->lobby) {
        impl_->lobby->attach(*impl_->hub);
        impl_->lobby->refresh();
    }
    logLine("listening on port " + std::to_string(c.port));
    return true;
}

void RoomServer::run(const std::atomic<bool>& stop) {
    auto& im = *impl_;
    int64_t nextTick = 0;
    while (!stop.load()) {
        ENetEvent ev;
        // Wait a millisecond at most for the first event, then take what is there.
        int got = enet_host_service(im.host, &ev, 1);
        while (got > 0) {
            im.handle(ev);
            got = enet_host_check_events(im.host, &ev);
        }
        // Sends the answers queued by the handlers now instead of at the next service call.
        enet_host_flush(im.host);
        int64_t now = steadyMs();
        if (now >= nextTick) {
            // Counted from now, so a late tick is not followed by a burst to catch up; at 20 ms
            // there are at most 50 a second.
            nextTick = now + 20;
            im.hub->tick();
            if (im.lobby) im.lobby->poll(now);
            enet_host_flush(im.host);
        }
    }
}

RoomServerStats RoomServer::stats() const {
    return {impl_->received.load(std::memory_order_relaxed), impl_->sent.load(std::memory_order_relaxed)};
}

}  // namespace services::rooms
