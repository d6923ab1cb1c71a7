#pragma once
// What the wheelie and the drift checkpoint challenges share: riding into the start trigger
// spawns the finish checkpoint of the stored level at the challenge's anchor, the stunt must be
// started within 2 s (4 s at most) and held until the checkpoint is reached, before a clock
// that counts frames runs out. haaste0 (wheelie) and haaste1 (drift) differ only in the table
// each hands the core.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class BikeControl;

class haastecore : public engine::Component {
  public:
    int ready = 0;
    int haastenum = 0;
    float endtimer = 40;
    engine::Ref<engine::GameObject> mopo;
    engine::Ref<engine::GameObject> leveltext;
    engine::Ref<engine::GameObject> timetext;

    void start() override;
    void update() override;

    void alotahaaste();
    engine::Sequence alkoi();
    void kammasi();
    void maalissa();

    static constexpr int kLevels = 400;
    static constexpr int kModels = 50;
    // The checkpoint model and the clock's limit of a level (levels outside 0..399 read as the
    // nearest end).
    static int modelOf(int level);
    static float limitOf(int level);

    // The twin's differences.
    struct Twin {
        const char* levelKey;
        const char* anchor;
        const char* caption;
        bool drift;
    };

  protected:
    explicit haastecore(const Twin& twin) : twin_(twin) {}

  private:
    bool stuntOn(const BikeControl& b) const;
    bool stuntBroken(const BikeControl& b) const;
    BikeControl& bike() const;
    void setTime(const std::string& s) const;
    void showLevel() const;
    const Twin& twin_;
};

}  // namespace game
