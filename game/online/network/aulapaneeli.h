#pragma once
// The lobby panel (build index 2): logs in under the player name, shows the selection, then
// creates a room for the chosen network track, lists the rooms or joins one at random, shows
// the players of the room with their ready marks, and lets the room master start the ride:
// the service loads the track for every player of the room.
#include <map>
#include <string>

#include "engine/assets/template.h"
#include "engine/core/component.h"
#include "engine/ui/ui_types.h"

namespace game {

class aulapaneeli : public engine::Component {
  public:
    engine::Ref<engine::GameObject> loginPanel, selectionPanel, createRoomPanel, joinRandomPanel,
        roomListPanel, insideRoomPanel;
    engine::Ref<engine::GameObject> roomNameInput, maxPlayersInput;
    engine::Ref<engine::GameObject> roomListContent;
    engine::Template roomListEntry;
    engine::Ref<engine::GameObject> playerListContent;
    engine::Template playerListEntry;
    engine::Ref<engine::GameObject> startButton;
    engine::Ref<engine::GameObject> huoneennimi;
    engine::SpriteRef rata2, rata3;
    engine::Template loadingicon2;

    void start() override;
    void onDestroy() override;
    void avaaluonti();
    void luohuone();
    void liityrandom();
    void huonelista();
    void valmis();
    void aloita();
    void poistu();
    void takaisin();

    // Algorithm of the room name: "Room " and `random` for an empty text, else the track's
    // prefix ("x2t-" track 1, "x3t-" track 2) and the text.
    static std::string roomNameFor(const std::string& typed, int track, int random);
    // The player limit from the field's text: an unsigned byte (else 0) clamped to 2..16.
    static int playerLimit(const std::string& text);
    // A room's name as the list shows it: the track prefixes removed.
    static std::string shownName(std::string roomName);

  private:
    void show(engine::GameObject* panel);
    void click();
    void rebuildRoomList();
    void rebuildPlayers();
    std::string fieldText(engine::GameObject* o) const;

    std::map<std::string, int> cacheIndex_;
    std::vector<std::tuple<std::string, int, int>> cached_;  // name, players, limit
    std::map<std::string, engine::Ref<engine::GameObject>> roomEntries_;
    std::map<int, engine::Ref<engine::GameObject>> playerEntries_;
    uint64_t listener_ = 0;
};

}  // namespace game
