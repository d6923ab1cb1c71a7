/*
 * Settles the chat user name once at start and hands it to the chattii on the chat object. The
 * name passes through the input field first, so the chat gets the field's text after trimming.
 */
#include "game/online/network/chatnimi.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/InputField.h"
#include "game/online/network/chattii.h"
#include "game/online/network/netride.h"

namespace game {

namespace {
// Text made only of blanks gives an empty string; otherwise "  Ann B " becomes "Ann B", with the
// inner blank kept.
std::string trimmed(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
}  // namespace

void chatnimi::start() {
    auto scripts = find(netride::kChatScripts);
    auto* chat = scripts ? scripts->getComponent<chattii>() : nullptr;
    std::string name = prefs().getString("myname");
    if (name.empty()) name = "Random" + std::to_string(random().range(0, 9992));
    auto* field = nameField ? nameField->getComponent<engine::InputField>() : nullptr;
    if (field) field->setText(name);
    std::string user = trimmed(field ? field->text() : name);
    // Without a chat the component stays enabled and the stored "NamePickUserName" keeps its
    // earlier value.
    if (!chat) {
        engine::log("chatnimi: no chat on chatScripts to start");
        return;
    }
    chat->connect(user);
    setEnabled(false);
    prefs().setString("NamePickUserName", user);
}

REGISTER_COMPONENT(chatnimi) {
    REGISTER_FIELD(nameField);
}

}  // namespace game
