#pragma once
// Network rides as the game sees them: a connection under a nickname, the lobby and its room
// list, rooms with their players, properties, score and master, the room master's scene load
// that every player follows, network objects owned by the player who made them, the stream
// records of those objects, and a text chat with channels and private lines.
//
// One class for every transport: a RoomLink carries its packets, to the embedded hub in the
// process (offline play, tests) or to moped-rooms over ENet. Events reach the game on the game
// thread between frames (through the completion queue) and only while the listener's owner
// lives. Received values are checked again: text capped, numbers finite, templates allowed.
//
//   auto& rooms = services::Services::of(engine).rooms();
//   services::RoomEvents events;
//   events.joinedRoom = [this] { ... };
//   rooms.listen(engine::Owner::of(this), events);
//   rooms.connect("Rider");
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/completions.h"
#include "services/rooms/common/Wire.h"

namespace services {

using RoomValue = std::variant<bool, long long, std::string>;
using RoomProperties = std::map<std::string, RoomValue>;

struct RoomOptions {
    int maxPlayers = 16;  // 0..255; 0 lets the server choose
    int playerTtlMs = 0;  // how long a dropped player keeps the place
    bool open = true;
    bool visible = true;
};

struct RoomListing {
    std::string name;
    int players = 0;
    int maxPlayers = 0;
};

struct RoomPlayer {
    int actor = 0;
    std::string nickname;
    RoomProperties properties;
    long long score = 0;
    bool active = true;  // false while dropped and keeping the place
    bool isMaster = false;
    bool isLocal = false;

    std::optional<bool> flag(const std::string& key) const;
    std::optional<long long> integer(const std::string& key) const;
};

struct NetObject {
    uint32_t view = 0;
    int owner = 0;  // actor; 0 for a room object (the network coin)
    std::string templateName;
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};  // x, y, z, w
    bool mine = false;
};

struct RoomChatLine {
    std::string channel;  // empty for a private line
    std::string sender;
    std::string text;
    std::string to;
};

// Each member is optional. Player events carry the player as the list holds it then.
struct RoomEvents {
    std::function<void()> connectedToMaster;
    std::function<void(const std::string& reason)> disconnected;
    std::function<void()> joinedLobby;
    std::function<void()> leftLobby;
    std::function<void(const std::vector<RoomListing>&)> roomListUpdate;
    std::function<void()> joinedRoom;
    std::function<void()> leftRoom;
    std::function<void(const std::string& reason)> createRoomFailed;
    std::function<void(const std::string& reason)> joinRoomFailed;
    std::function<void(const std::string& reason)> joinRandomFailed;
    std::function<void(const RoomPlayer&)> playerEntered;
    std::function<void(const RoomPlayer&)> playerLeft;
    std::function<void(const RoomPlayer&)> playerPropertiesChanged;
    std::function<void(const RoomPlayer&)> masterChanged;
    std::function<void(const NetObject&)> objectSpawned;
    std::function<void(uint32_t view)> objectDestroyed;
    // A stream record newer than the last applied for its object and channel.
    std::function<void(const rooms::StreamRecord&)> stream;
    std::function<void()> chatConnected;
    std::function<void(const RoomChatLine&)> chatLine;
};

class Rooms;

// Carries packets between one Rooms and its server. `deliver` and the state calls on Rooms
// run on the game thread.
class RoomLink {
  public:
    virtual ~RoomLink() = default;
    virtual void open(Rooms& rooms) = 0;  // connect; then rooms.linkUp() or linkDown()
    virtual void send(const std::string& packet, bool reliable) = 0;
    virtual void close() = 0;  // no linkDown afterwards
    // Ends the connection as a lost network would: no goodbye to the server; then linkDown().
    virtual void lose() = 0;
    // Moves to another server of the same lobby ("host:port"); then linkUp() again.
    virtual void redirect(const std::string& address) = 0;
};

struct RoomsConfig {
    double sendRate = 20;  // stream records a second
    std::string failCall;  // a call (by name) that fails, for the error paths
};

class Rooms {
  public:
    Rooms(engine::Completions& queue, std::unique_ptr<RoomLink> link, RoomsConfig config = {});
    ~Rooms();
    Rooms(const Rooms&) = delete;
    Rooms& operator=(const Rooms&) = delete;

    // Events go to every listener whose owner lives; the id removes it again.
    uint64_t listen(engine::Owner owner, RoomEvents events);
    void unlisten(uint64_t id);

    // Connection.
    void connect(const std::string& nickname);
    void disconnect();
    bool connected() const { return welcomed_; }
    const std::string& nickname() const { return nickname_; }

    // Scenes: with automatic sync on, the room master's loads (and the room's scene on joining
    // a ride under way) go to the scene loader, but only scenes of `scenes` (the network
    // tracks the game offers): any other name a peer sends is logged and nothing loads.
    void setAutomaticSceneSync(bool on) { sceneSync_ = on; }
    bool automaticSceneSync() const { return sceneSync_; }
    void setSceneLoader(std::function<void(const std::string&)> loader,
                        std::vector<std::string> scenes) {
        loader_ = std::move(loader);
        loadable_ = std::move(scenes);
    }
    void loadScene(const std::string& scene);  // room master only
    const std::string& roomScene() const { return room_.scene; }

    // The lobby.
    void joinLobby();
    void leaveLobby();
    bool inLobby() const { return inLobby_; }
    const std::vector<RoomListing>& roomList() const { return roomList_; }

    // Rooms.
    void createRoom(const std::string& name, const RoomOptions& options);
    void joinRoom(const std::string& name);
    void joinRandomRoom();
    void leaveRoom();
    bool inRoom() const { return room_.joined; }
    const std::string& roomName() const { return room_.name; }
    int roomMaxPlayers() const { return room_.max; }
    bool roomOpen() const { return room_.open; }
    bool roomVisible() const { return room_.visible; }
    void setRoomOpen(bool open);
    void setRoomVisible(bool visible);

    // Players, in the service's order.
    const std::vector<RoomPlayer>& players() const { return players_; }
    const RoomPlayer* localPlayer() const;
    const RoomPlayer* player(int actor) const;
    int localActor() const { return room_.actor; }
    bool isMaster() const { return room_.joined && room_.master == room_.actor; }
    void setLocalProperties(const RoomProperties& props);
    void setLocalScore(long long score);

    // Network objects.
    void instantiate(const std::string& templateName, const float position[3], const float rotation[4]);
    void destroy(uint32_t view);
    void destroyMine();
    const std::map<uint32_t, NetObject>& objects() const { return objects_; }
    const NetObject* object(uint32_t view) const;
    // Records of an object the local player owns; others' are not sent.
    void sendStream(uint32_t view, rooms::StreamChannel channel, const std::vector<float>& values);
    double sendRate() const { return config_.sendRate; }

    // Chat.
    void chatConnect(const std::string& user);
    void chatSubscribe(const std::vector<std::string>& channels);
    void chatPublish(const std::string& channel, const std::string& text);
    void chatPrivate(const std::string& to, const std::string& text);
    bool chatConnected() const { return chatReady_; }
    const std::string& chatUser() const { return chatUser_; }
    const std::vector<std::string>& chatChannels() const { return channels_; }

    // A packet as it is, past every check of this side: tools and tests of what the server
    // refuses.
    void sendPacket(const std::string& packet, bool reliable);
    // The connection ends as a lost network would (tools and tests): the server keeps the
    // player's place for the room's time-to-live.
    void loseConnection();

    // From the link, on the game thread.
    void linkUp();
    void linkDown(const std::string& reason);
    void deliver(const std::string& packet);

  private:
    struct Listener {
        engine::Owner owner;
        RoomEvents events;
    };
    struct RoomState {
        bool joined = false;
        std::string name;
        int max = 0, actor = 0, master = 0;
        bool open = true, visible = true;
        std::string scene;
    };

    template <class F>
    void emit(F&& f);
    bool failing(const char* call);
    using ReasonEvent = std::function<void(const std::string&)>;
    // The event with this reason at the next drain (a failure is never answered inside the call).
    void failLater(ReasonEvent RoomEvents::*event, const std::string& why);
    void sendJson(const std::string& json);
    void handle(const nlohmann::json& m);
    void resetRoom();
    RoomPlayer* findPlayer(int actor);
    void markMaster();
    void requestScene(const std::string& scene);

    engine::Completions& queue_;
    std::unique_ptr<RoomLink> link_;
    RoomsConfig config_;
    std::map<uint64_t, Listener> listeners_;
    uint64_t nextListener_ = 1;
    std::function<void(const std::string&)> loader_;
    std::vector<std::string> loadable_;  // the scenes the loader may be handed
    bool sceneSync_ = false;
    bool linkOpen_ = false;
    bool welcomed_ = false;
    bool inLobby_ = false;
    std::string nickname_;
    std::vector<RoomListing> roomList_;
    RoomState room_;
    std::vector<RoomPlayer> players_;
    std::map<uint32_t, NetObject> objects_;
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> lastSeq_;  // applied, by object and channel
    std::map<std::pair<uint32_t, uint8_t>, uint32_t> sendSeq_;
    std::string pendingJoin_;  // the room a redirect moves to
    bool pendingRandom_ = false;
    std::string chatUser_;
    bool chatReady_ = false;
    std::vector<std::string> channels_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace services
