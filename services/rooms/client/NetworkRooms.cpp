/*
 * Connects a Rooms to a room server over ENet. open() creates the client host and starts
 * connecting; from then on the queue's pump runs service(), which turns ENet events into linkUp,
 * deliver and linkDown on the Rooms. Failures go through fail(), which takes the host down before
 * it reports. EnetUse counts the users in the process, so that the library starts with the first
 * and stops with the last.
 */
#include "services/rooms/client/NetworkRooms.h"

#include <mutex>

#include <enet/enet.h>

#include "engine/core/log.h"

namespace services {

namespace {
std::mutex g_enetMutex;
int g_enetUsers = 0;

// The last colon splits host from port, and an empty host or a port outside 1 to 65535 is refused
// before the host name is looked up.
bool parseAddress(const std::string& hostPort, ENetAddress& out) {
    auto colon = hostPort.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    int port = 0;
    try {
        port = std::stoi(hostPort.substr(colon + 1));
    } catch (...) {
        return false;
    }
    if (port <= 0 || port > 65535) return false;
    if (enet_address_set_host(&out, hostPort.substr(0, colon).c_str()) != 0) return false;
    out.port = static_cast<enet_uint16>(port);
    return true;
}

class EnetLink : public RoomLink {
  public:
    EnetLink(engine::Completions& queue, std::string server, int timeoutMs)
        : queue_(queue), queueLife_(queue.lifeToken()), server_(std::move(server)), timeoutMs_(timeoutMs) {}
    ~EnetLink() override {
        close();
        if (pump_ && !queueLife_.expired()) queue_.removePump(pump_);
    }

    void open(Rooms& rooms) override {
        // This is set before the first check because fail() reports through it. The pump is added
        // once and kept over later opens until the destructor removes it.
        rooms_ = &rooms;
        if (!pump_) pump_ = queue_.addPump([this] { service(); });
        if (!use_.ok()) return fail("the network could not start");
        // No address makes it a client host; it has one peer slot and two channels, and zero
        // leaves the bandwidth unlimited.
        host_ = enet_host_create(nullptr, 1, 2, 0, 0);
        if (!host_) return fail("no network host");
        connectTo(server_);
    }

    void send(const std::string& packet, bool reliable) override {
        if (!peer_ || !up_) return;
        // Reliable packets use channel 0 and the others channel 1, unsequenced, so a late packet
        // there holds up nothing. ENet owns the packet once the send succeeds; after a failed send
        // it must be destroyed here.
        ENetPacket* p = enet_packet_create(packet.data(), packet.size(),
                                           reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        if (enet_peer_send(peer_, reliable ? 0 : 1, p) != 0) enet_packet_destroy(p);
    }

    void close() override {
        if (peer_) {
            enet_peer_disconnect(peer_, 0);
            // The flush gets the disconnect notice out before the host is destroyed. The Rooms
            // asked for this close, so it gets no linkDown.
            enet_host_flush(host_);
        }
        peer_ = nullptr;
        up_ = false;
        if (host_) enet_host_destroy(host_);
        host_ = nullptr;
        rooms_ = nullptr;
    }

    void lose() override {
        if (peer_) enet_peer_reset(peer_);  // the server hears nothing and times the player out
        peer_ = nullptr;
        fail("connection lost");
    }

    void redirect(const std::string& address) override {
        if (!host_) return;
        if (peer_) {
            enet_peer_disconnect(peer_, 0);
            enet_host_flush(host_);
            // The host has a single slot, so the old peer must be reset before connectTo can get
            // one. The Rooms gets no linkDown for the move, just a linkUp when the new server
            // answers.
            enet_peer_reset(peer_);
        }
        peer_ = nullptr;
        up_ = false;
        connectTo(address);
    }

  private:
    void connectTo(const std::string& address) {
        ENetAddress a{};
        if (!parseAddress(address, a)) return fail("the server address is not host:port");
        peer_ = enet_host_connect(host_, &a, 2, 0);
        if (!peer_) return fail("no connection slot");
        // The same time serves as ENet's minimum and maximum, and goes on applying after the
        // connection is up. A setting of 50 is raised to 100 ms.
        auto t = static_cast<enet_uint32>(std::max(100, timeoutMs_));
        enet_peer_timeout(peer_, 0, t, t);
    }

    void fail(const std::string& why) {
        engine::log("rooms: " + why);
        peer_ = nullptr;
        up_ = false;
        if (host_) enet_host_destroy(host_);
        host_ = nullptr;
        if (auto* r = rooms_) {
            // rooms_ is cleared before the call, so one failure is reported once and the Rooms may
            // open the link again from inside linkDown.
            rooms_ = nullptr;
            r->linkDown(why);
        }
    }

    void service() {
        ENetEvent ev;
        // host_ is tested on each pass because linkUp or deliver can lead to a close that destroys
        // it.
        while (host_ && enet_host_service(host_, &ev, 0) > 0) {
            Rooms* r = rooms_;
            switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT:
                up_ = true;
                if (r) r->linkUp();
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                // The bytes are copied and the packet freed before deliver runs, since that call
                // may take the host down.
                std::string bytes(reinterpret_cast<const char*>(ev.packet->data), ev.packet->dataLength);
                enet_packet_destroy(ev.packet);
                if (r && ev.peer == peer_) r->deliver(bytes);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                if (ev.peer != peer_) break;  // the server we left on a redirect
                fail(up_ ? "connection lost" : "could not connect");
                return;
            default:
                break;
            }
        }
        // This sends what the callbacks above queued without waiting for the next pump.
        if (host_) enet_host_flush(host_);
    }

    engine::Completions& queue_;
    std::weak_ptr<const int> queueLife_;
    std::string server_;
    int timeoutMs_;
    // As a member it keeps ENet running until after the destructor body has closed the host.
    EnetUse use_;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool up_ = false;
    Rooms* rooms_ = nullptr;
    uint64_t pump_ = 0;
};
}  // namespace

EnetUse::EnetUse() {
    std::lock_guard lock(g_enetMutex);
    // A failed start leaves the count at zero and ok_ false, so the next user tries again and this
    // one's destructor takes nothing off the count.
    if (g_enetUsers == 0 && enet_initialize() != 0) return;
    ++g_enetUsers;
    ok_ = true;
}

EnetUse::~EnetUse() {
    if (!ok_) return;
    std::lock_guard lock(g_enetMutex);
    if (--g_enetUsers == 0) enet_deinitialize();
}

std::unique_ptr<Rooms> makeNetworkRooms(engine::Completions& queue, const std::string& server,
                                        int connectTimeoutMs, RoomsConfig config) {
    return std::make_unique<Rooms>(queue, std::make_unique<EnetLink>(queue, server, connectTimeoutMs),
                                   std::move(config));
}

}  // namespace services
