#pragma once
// The rooms of network rides, as a server keeps them: connections under a nickname, the lobby
// and its room list, rooms with their players, master, scene, properties and network objects,
// the relay of stream records and the chat channels. It speaks packets (Wire.h) and knows no
// transport: the embedded hub hands it packets in the process, moped-rooms over ENet.
//
// What it enforces: only the master loads scenes (only those of the network tracks configured)
// or sets the room open and visible; a player sets only their own properties and score; only
// the owner streams or destroys an object, except the network coin, a room object any member
// destroys once; a chat line carries the sender of its connection; objects only from the moped
// and coin templates and a few a player; records with a value that is not finite are dropped;
// nicknames and lines are capped.
//
// Several servers make one lobby through a RoomDirectory (moped-rooms: Redis): rooms of the
// others are listed, a join of one is answered with the address of its server, chat reaches
// every server.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services::rooms {

using PeerId = uint32_t;

struct RoomRecord {
    std::string name;
    int players = 0;
    int maxPlayers = 0;
    bool open = true;
    bool visible = true;
    std::string server;  // the address of the server that holds it
};

struct ChatLine {
    std::string channel;  // empty for a private line
    std::string sender;
    std::string text;
    std::string to;  // the receiver of a private line
};

class HubTransport {
  public:
    virtual ~HubTransport() = default;
    virtual void send(PeerId peer, const std::string& packet, bool reliable) = 0;
};

class RoomDirectory {
  public:
    virtual ~RoomDirectory() = default;
    // This server's room changed (made, players, flags) or is gone.
    virtual void roomChanged(const RoomRecord& room) = 0;
    virtual void roomRemoved(const std::string& name) = 0;
    // The rooms of the other servers, as last known.
    virtual std::vector<RoomRecord> remoteRooms() = 0;
    virtual void publishChat(const ChatLine& line) = 0;
};

struct HubConfig {
    std::string address;              // this server's, for the room records
    std::vector<std::string> scenes;  // the scenes a master may load
    std::function<int64_t()> nowMs;   // defaults to a steady clock
};

class RoomHub {
  public:
    RoomHub(HubConfig config, HubTransport& transport, RoomDirectory* directory = nullptr);
    ~RoomHub();

    void connected(PeerId peer);
    void received(PeerId peer, std::string_view packet);
    // The connection ended without leaving: the player keeps the place for the room's player
    // time-to-live.
    void disconnected(PeerId peer);
    // Expires dropped players; call often (each service round).
    void tick();

    // From the directory: another server's chat line, the other servers' rooms changed.
    void remoteChat(const ChatLine& line);
    void remoteRoomsChanged();

    std::vector<RoomRecord> rooms() const;
    size_t peers() const;
    // Lines refused for what they tried (a claimed sender, another's properties ...), for the log
    // and the tests.
    const std::vector<std::string>& refusals() const { return refusals_; }

  private:
    struct Player;
    struct Room;
    struct Peer;
    struct Object;

    void handle(Peer& p, const nlohmann::json& m);
    void relay(Peer& p, std::string_view packet);
    void hello(Peer& p, const nlohmann::json& m);
    void createRoom(Peer& p, const nlohmann::json& m);
    void joinRoom(Peer& p, const std::string& name, bool random);
    void enter(Peer& p, Room& room);
    void leaveRoom(Peer& p, bool dropped);
    void removePlayer(Room& room, int actor);
    void setProps(Peer& p, const nlohmann::json& m);
    void setRoomFlags(Peer& p, const nlohmann::json& m);
    void loadScene(Peer& p, const nlohmann::json& m);
    void spawn(Peer& p, const nlohmann::json& m);
    void destroy(Peer& p, const nlohmann::json& m);
    void destroyObject(Room& room, uint32_t view);
    void chatHello(Peer& p, const nlohmann::json& m);
    void chatPublish(Peer& p, const nlohmann::json& m);
    void deliverChat(const ChatLine& line);
    void pickMaster(Room& room);
    void roomChanged(Room& room);
    void sendRoomList(Peer& p);
    void sendRoomLists();
    void toRoom(Room& room, const nlohmann::json& m, int exceptActor = 0);
    void sendTo(PeerId peer, const nlohmann::json& m);
    void refuse(Peer& p, const std::string& what);
    Room* roomOf(Peer& p);
    Player* playerOf(Peer& p);
    RoomRecord record(const Room& room) const;
    nlohmann::json playerJson(const Player& pl) const;
    int64_t now() const;

    HubConfig config_;
    HubTransport& transport_;
    RoomDirectory* directory_;
    std::map<PeerId, std::unique_ptr<Peer>> peers_;
    std::map<std::string, std::unique_ptr<Room>> rooms_;
    uint32_t nextView_ = 1;
    std::vector<std::string> refusals_;
};

}  // namespace services::rooms
