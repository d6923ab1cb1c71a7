#pragma once
// How the engine-sound kit blends its loops: each loop was recorded at one revolution count;
// between two neighbouring loops the two cross-fade at equal power and every loop's pitch is
// bent by current / recorded revolutions. A pulling engine (gas on, under load) is heard
// through the on-load loops, a coasting one through the off-load loops.
#include <vector>

namespace engine {

struct EngineMixSettings {
    std::vector<float> loopRpm;   // rising: where each loop sounds right at pitch 1
    bool hasOffLoadLoops = true;  // without them the on-load loops play quieter when coasting
    float minPitch = 0.5f;
    float maxPitch = 2.0f;
    float offLoadVolume = 0.6f;  // loudness of coasting against pulling
    float shiftVolume = 0.5f;    // loudness while a gear change is under way
    float speedLift = 0.15f;     // extra loudness at fullSpeed (wind and tyres under the engine)
    float fullSpeed = 100.0f;
};

struct EngineMixInput {
    float rpm = 0;
    float speed = 0;
    float pull = 0;  // 0 coasting .. 1 full load (the kit smooths it from gas pedal and load)
    bool shifting = false;
};

struct EngineMix {
    std::vector<float> band;     // cross-fade weight of each loop, before load and volume
    std::vector<float> onLoad;   // final volume of each on-load loop
    std::vector<float> offLoad;  // final volume of each off-load loop (0 without them)
    std::vector<float> pitch;    // of each loop
};

EngineMix mixEngine(const EngineMixSettings& s, const EngineMixInput& in);

}  // namespace engine
