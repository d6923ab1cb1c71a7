#pragma once
// The graphics level ("shadow2", 0 lowest to 3 highest) on the settings' level drop-down. At
// each scene start and each pick it stores the level and applies it in two steps: 0.3 s later
// the camera's view distance, fog, sun lights and shadows (and in the main ride the low- or
// high-detail track), 3 s after that the mood lights, the brake light and the mopeds' small
// detail pieces. Lowering the level switches things off that only a fresh scene brings back.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class shadowsettings : public engine::Component {
  public:
    int shadowison = 0;                                     // the level last set or read
    std::vector<engine::Ref<engine::GameObject>> respawns;  // the last tag search's finds

    // First start on a device: level 1 up to this much system memory (MB), 3 above.
    static constexpr int kSmallDeviceMemory = 2200;

    void start() override;
    // A pick in the level drop-down: entries 0 to 3 are levels 0 to 3.
    void vaihdagraffat(int valuees);
    // The next level round the four, without a click.
    void change();
    engine::Sequence findparts();

  private:
    void storeAndApply();
    void applyScene(int level);
    void applyTrack(int level);
    void applyDetails(int level);
    void switchTagged(std::string_view tag, bool on);
};

}  // namespace game
