/*
 * Carries chat between the rooms service and the text panel. connect registers a listener and then
 * asks for the connection; the channels are subscribed from the chatConnected callback, and each
 * arriving line goes through show. Typed lines leave through lahetaviesti, to one user or to the
 * selected channel.
 */
#include "game/online/network/chattii.h"

#include "engine/assets/fields.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/online/network/netride.h"
#include "services/rooms/client/Rooms.h"

namespace game {

// In a room "x2t-Fun" the channel "ride" becomes "x2t-Fun/ride". Subscribing and publishing both
// build the name here, so they match only while the room is the same.
std::string chattii::channelName(const std::string& channel) const {
    auto& rooms = netride::rooms(*this);
    return rooms.inRoom() ? rooms.roomName() + "/" + channel : channel;
}

void chattii::connect(const std::string& user) {
    auto& rooms = netride::rooms(*this);
    // A repeated connect keeps the first listener, since a second one would add every line twice.
    // It is registered before chatConnect so that chatConnected finds it in place.
    if (!listener_) {
        services::RoomEvents e;
        e.chatConnected = [this] {
            std::vector<std::string> names;
            for (auto& c : channels) names.push_back(channelName(c));
            netride::rooms(*this).chatSubscribe(names);
        };
        e.chatLine = [this](const services::RoomChatLine& l) { show(l); };
        listener_ = rooms.listen(engine::Owner::of(this), e);
    }
    rooms.chatConnect(user);
}

void chattii::onDestroy() {
    if (listener_) netride::rooms(*this).unlisten(listener_);
}

void chattii::show(const services::RoomChatLine& l) {
    std::string line = l.sender + ": " + l.text;
    received_.push_back(line);
    // Recorded before the panel is looked up, so the report gets the line even without a panel.
    netride::chatHeard(line);
    auto* t = linesText ? linesText->getComponent<engine::Text>() : nullptr;
    if (!t) return;
    std::string shown;
    // With 10 lines and shownLines 8, first is 2 and the last eight appear. The comparison guards
    // the unsigned subtraction, which would wrap with fewer lines.
    size_t first = received_.size() > static_cast<size_t>(shownLines) ? received_.size() - shownLines : 0;
    for (size_t i = first; i < received_.size(); ++i) shown += (shown.empty() ? "" : "\n") + received_[i];
    t->text = shown;
}

void chattii::lahetaviesti(const std::string& text) {
    munviesti = text;
    if (munviesti.empty()) return;
    auto& rooms = netride::rooms(*this);
    // A private recipient wins over the channel. With neither a recipient nor a valid channel
    // index nothing is sent, yet munviesti is still cleared.
    if (!privateTo.empty()) {
        rooms.chatPrivate(privateTo, munviesti);
    } else if (selectedChannel >= 0 && selectedChannel < static_cast<int>(channels.size())) {
        rooms.chatPublish(channelName(channels[static_cast<size_t>(selectedChannel)]), munviesti);
    }
    munviesti = "";
}

void chattii::lahetakirjoitettu() {
    auto* field = typingField ? typingField->getComponent<engine::InputField>() : nullptr;
    if (!field) return;
    std::string line = field->text();
    field->setText("");
    lahetaviesti(line);
}

REGISTER_COMPONENT(chattii) {
    using C = chattii;
    REGISTER_FIELD(channels);
    REGISTER_FIELD(selectedChannel);
    REGISTER_FIELD(privateTo);
    REGISTER_FIELD(munviesti);
    REGISTER_FIELD(linesText);
    REGISTER_FIELD(typingField);
    REGISTER_FIELD(shownLines);
    c.method("lahetaviesti", &C::lahetaviesti);
    c.method("lahetakirjoitettu", &C::lahetakirjoitettu);
}

}  // namespace game
