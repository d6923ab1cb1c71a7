#pragma once
// The in-ride chat on "chatScripts": connects under the user name the name picker gives,
// joins the scene's channels (kept within the room: each is the room's name and the channel's),
// shows the received lines on its panel and posts the player's lines and the moped's.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace services {
struct RoomChatLine;
}

namespace game {

class chattii : public engine::Component {
  public:
    std::vector<std::string> channels = {"ride"};
    int selectedChannel = 0;
    std::string privateTo;  // a private chat when not empty
    std::string munviesti;
    engine::Ref<engine::GameObject> linesText;
    engine::Ref<engine::GameObject> typingField;
    int shownLines = 8;

    void onDestroy() override;
    void connect(const std::string& user);
    void lahetaviesti(const std::string& text);
    // The typing field's line, sent and cleared.
    void lahetakirjoitettu();
    const std::vector<std::string>& received() const { return received_; }

  private:
    std::string channelName(const std::string& channel) const;
    void show(const services::RoomChatLine& l);

    std::vector<std::string> received_;
    uint64_t listener_ = 0;
};

}  // namespace game
