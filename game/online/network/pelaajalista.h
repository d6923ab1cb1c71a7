#pragma once
// The player overview of a network track: one entry per player of the room with nickname,
// score and lives, rebuilt when a player arrives, refreshed when one's properties change, and
// the room leader line ("Best Wheelie") rewritten every 5 seconds.
#include <map>
#include <string>

#include "engine/assets/template.h"
#include "engine/core/component.h"

namespace services {
struct RoomPlayer;
}

namespace game {

class pelaajalista : public engine::Component {
  public:
    engine::Template entryTemplate;
    engine::Ref<engine::GameObject> listObject;
    engine::Ref<engine::GameObject> text;
    float ekanpisteet = 0;
    std::string ekannimi;
    engine::Ref<engine::GameObject> leadertext;

    void start() override;
    void onDestroy() override;
    void johdossaon();
    void rebuild();
    void refresh(const services::RoomPlayer& p);
    void removeEntry(int actor);
    const std::map<int, engine::Ref<engine::GameObject>>& entries() const { return entries_; }

  private:
    std::map<int, engine::Ref<engine::GameObject>> entries_;
    uint64_t listener_ = 0;
};

}  // namespace game
