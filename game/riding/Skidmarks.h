#pragma once
// The scene's skid marks: a ring buffer of mark sections drawn through the trail mesh on the
// same object. Emitters (WheelSkidmarks) on the wheels add the sections; the oldest are
// overwritten once the buffer is full.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {
class TrailMesh;
}  // namespace engine

namespace game {

class Skidmarks : public engine::Component {
  public:
    struct markSection {
        engine::Vec3 pos{};
        engine::Vec3 normal{};
        std::array<float, 4> tangent{};
        engine::Vec3 posl{};
        engine::Vec3 posr{};
        float intensity = 0;
        int lastIndex = -1;
    };

    int maxMarks = 1024;
    float markWidth = 0.275f;
    float groundOffset = 0.02f;
    float minDistance = 0.1f;
    int numMarks = 0;  // sections added so far; the buffer slot is numMarks mod maxMarks
    std::vector<markSection> skidmarks;
    bool updated = false;
    bool skidmake = false;

    void setup() override;
    void start() override;
    void lateUpdate() override;

    // Gives the player's moped ("mopo") its emitters, or points the ones it has at this
    // renderer; the automatic pass then stays off.
    void testtt();
    // Adds a section; returns its number (to pass as `lastIndex` next time) or -1.
    int AddSkidMark(engine::Vec3 pos, engine::Vec3 normal, float intensity, int lastIndex);

    const markSection* section(int number) const;

  private:
    engine::TrailMesh& trail();
    void attachEmitters(bool playerOnly);
    int slot(int number) const { return number % static_cast<int>(skidmarks.size()); }
};

}  // namespace game
