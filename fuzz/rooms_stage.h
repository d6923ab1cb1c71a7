#pragma once
// What the network ride targets share: a hub in the process with three players who connected,
// joined the lobby's chat channel "global" and one room ("track", made by the first, who also
// made a moped in it), and the checks every client must pass after each packet it was sent:
// every text capped and clean, objects only of allowed templates at finite places, stream
// records only of others' objects, chat lines with text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_engine.h"
#include "services/rooms/client/EmbeddedRooms.h"
#include "services/rooms/client/Rooms.h"
#include "services/rooms/common/RoomRules.h"

namespace fuzz {

inline bool cleanText(const std::string& s, size_t max) {
    return s.size() <= max && services::rooms::capText(s, max) == s;
}

// One client's state and what it was told, checked.
struct Watched {
    std::unique_ptr<services::Rooms> rooms;
    std::vector<std::string> faults;
    std::vector<services::RoomChatLine> heard;

    void listen() {
        services::RoomEvents ev;
        ev.chatLine = [this](const services::RoomChatLine& l) {
            using namespace services::rooms;
            heard.push_back(l);
            if (l.text.empty()) faults.push_back("an empty chat line");
            if (!cleanText(l.text, kMaxChatLine) || !cleanText(l.sender, kMaxNickname) ||
                !cleanText(l.channel, kMaxRoomName) || !cleanText(l.to, kMaxNickname))
                faults.push_back("a chat line not capped or not clean");
        };
        ev.stream = [this](const services::rooms::StreamRecord& r) {
            const services::NetObject* o = rooms->object(r.view);
            if (!o || o->mine) faults.push_back("a stream record of no object or of an own one");
            if (!services::rooms::allFinite(r.values)) faults.push_back("a stream value not finite");
            if (r.values.size() > services::rooms::kMaxStreamValues)
                faults.push_back("a stream record too long");
        };
        rooms->listen({}, ev);
    }

    void check() {
        using namespace services::rooms;
        const services::Rooms& r = *rooms;
        if (!cleanText(r.nickname(), kMaxNickname)) faults.push_back("a nickname not capped");
        if (!cleanText(r.roomName(), kMaxRoomName)) faults.push_back("a room name not capped");
        for (const auto& l : r.roomList())
            if (l.name.empty() || !cleanText(l.name, kMaxRoomName))
                faults.push_back("a listed room name not capped");
        for (const auto& p : r.players()) {
            if (!cleanText(p.nickname, kMaxNickname)) faults.push_back("a player's nickname");
            for (const auto& [k, v] : p.properties) {
                if (!cleanText(k, kMaxNickname)) faults.push_back("a property name");
                if (auto* s = std::get_if<std::string>(&v); s && !cleanText(*s, kMaxNickname))
                    faults.push_back("a property text");
            }
        }
        for (const auto& [view, o] : r.objects()) {
            if (view == 0 || o.view != view) faults.push_back("an object's view");
            if (!allowedTemplate(o.templateName)) faults.push_back("an object of another template");
            if (!allFinite(o.position, 3) || !allFinite(o.rotation, 4))
                faults.push_back("an object at no finite place");
        }
        for (const auto& c : r.chatChannels())
            if (!cleanText(c, kMaxRoomName)) faults.push_back("a channel name");
        if (!faults.empty()) broken(faults.front().c_str());
    }
};

struct RoomsStage {
    engine::Completions queue;
    services::EmbeddedRoomHub hub{services::EmbeddedRoomHub::Config{{"ride3", "ride5"}, {}, {}}};
    Watched players[3];

    // Without `room` the three only connect and join the chat (what a chat line needs).
    explicit RoomsStage(bool room = true) {
        const char* names[3] = {"Ann", "Bo", "Cy"};
        for (int k = 0; k < 3; ++k) {
            players[k].rooms = hub.endpoint(queue);
            players[k].listen();
            players[k].rooms->connect(names[k]);
            players[k].rooms->chatConnect(names[k]);
            players[k].rooms->chatSubscribe({"global"});
        }
        settle();
        if (!room) return;
        services::RoomOptions options;
        players[0].rooms->createRoom("track", options);
        settle();
        players[1].rooms->joinRoom("track");
        players[2].rooms->joinRoom("track");
        settle();
        const float at[3] = {0, 1, 2}, rot[4] = {0, 0, 0, 1};
        players[0].rooms->instantiate("mopo3", at, rot);
        settle();
    }
    void settle() {
        for (int i = 0; i < 4; ++i) queue.drain();
    }
    void check() {
        for (auto& p : players) p.check();
    }
};

// The input as packets, one a line.
inline std::vector<std::string_view> lines(const uint8_t* data, size_t size) {
    std::vector<std::string_view> out;
    std::string_view all(reinterpret_cast<const char*>(data), size);
    while (!all.empty()) {
        size_t nl = all.find('\n');
        out.push_back(all.substr(0, nl));
        if (nl == std::string_view::npos) break;
        all.remove_prefix(nl + 1);
    }
    return out;
}

}  // namespace fuzz
