/*
 * Joins Rooms endpoints to a room hub in the same process, without a network. Packets from a Rooms
 * go straight into the hub, while packets and link changes for it are posted to its queue by
 * later(). The hub knows an endpoint by its peer number, which links_ maps to the Link; a Link
 * whose peer_ is 0 is not connected. Hub, queue and endpoint may go in different orders, so weak
 * life tokens are checked before a callback or a destructor touches the other side.
 */
#include "services/rooms/client/EmbeddedRooms.h"

#include "engine/core/log.h"

namespace services {

class EmbeddedRoomHub::Link : public RoomLink {
  public:
    Link(EmbeddedRoomHub& hub, engine::Completions& queue)
        : hub_(hub), queue_(queue), queueLife_(queue.lifeToken()) {
        // The hub's dropped players expire as this endpoint's frames pass; the pump goes with
        // the endpoint.
        std::weak_ptr<int> hubLife = hub.life_;
        pump_ = queue.addPump([&hub, hubLife] {
            if (!hubLife.expired()) hub.hub_->tick();
        });
    }
    ~Link() override {
        close();
        if (!queueLife_.expired()) queue_.removePump(pump_);
    }

    void open(Rooms& rooms) override {
        rooms_ = &rooms;
        if (hub_.config_.faults.offline) {
            later([](Rooms& r) { r.linkDown("offline"); });
            return;
        }
        peer_ = hub_.nextPeer_++;
        // The link is entered before the hub hears of the peer, because send() drops packets for
        // peers not in links_ and the hub may answer from inside connected().
        hub_.links_[peer_] = this;
        hub_.hub_->connected(peer_);
        later([](Rooms& r) { r.linkUp(); });
    }
    void send(const std::string& packet, bool) override {
        if (peer_) hub_.hub_->received(peer_, packet);
    }
    void close() override {
        if (!peer_) return;
        auto peer = peer_;
        // Clearing peer_ and the map entry first means that packets the hub sends while it handles
        // the leave find no link, and a second close() does nothing.
        peer_ = 0;
        hub_.links_.erase(peer);
        // A closed connection is a leave, not a drop: the game disconnects on purpose.
        hub_.hub_->received(peer, R"({"op":"leave"})");
        hub_.hub_->disconnected(peer);
    }
    void lose() override { drop(); }
    // Unlike close(), this sends no leave, so the hub sees a lost player, and the Rooms is told
    // that its link is down.
    void drop() {
        if (!peer_) return;
        auto peer = peer_;
        peer_ = 0;
        hub_.links_.erase(peer);
        hub_.hub_->disconnected(peer);
        later([](Rooms& r) { r.linkDown("connection lost"); });
    }
    void redirect(const std::string& address) override {
        engine::log("rooms: the embedded hub has no other server (" + address + ")");
    }
    void deliver(const std::string& packet) {
        later([packet](Rooms& r) { r.deliver(packet); });
    }

  private:
    template <class F>
    void later(F f) {
        // The token is tested before `this` is used, so an answer still queued when the endpoint
        // is destroyed does nothing.
        std::weak_ptr<int> life = life_;
        queue_.post({}, [this, life, f] {
            if (!life.expired() && rooms_) f(*rooms_);
        }, hub_.config_.faults.latencyFrames);
    }

    EmbeddedRoomHub& hub_;
    engine::Completions& queue_;
    std::weak_ptr<const int> queueLife_;
    uint64_t pump_ = 0;
    Rooms* rooms_ = nullptr;
    rooms::PeerId peer_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

EmbeddedRoomHub::EmbeddedRoomHub(Config config) : config_(std::move(config)) {
    rooms::HubConfig h;
    h.address = "embedded";
    h.scenes = config_.scenes;
    h.nowMs = config_.nowMs;
    hub_ = std::make_unique<rooms::RoomHub>(h, *this);
}

// The loop runs over a copy, since each drop() erases its own entry from links_. Afterwards the
// links have peer_ 0, so their send() and close() no longer reach for the hub.
EmbeddedRoomHub::~EmbeddedRoomHub() {
    // Endpoints may outlive the hub only as far as their links let go of it.
    for (auto& [peer, link] : std::map<rooms::PeerId, Link*>(links_)) link->drop();
}

std::unique_ptr<Rooms> EmbeddedRoomHub::endpoint(engine::Completions& queue, RoomsConfig config) {
    auto link = std::make_unique<Link>(*this, queue);
    return std::make_unique<Rooms>(queue, std::move(link), std::move(config));
}

void EmbeddedRoomHub::send(rooms::PeerId peer, const std::string& packet, bool) {
    auto it = links_.find(peer);
    if (it != links_.end()) it->second->deliver(packet);
}

}  // namespace services
