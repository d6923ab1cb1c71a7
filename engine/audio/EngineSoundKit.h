#pragma once
// The engine-sound kit: loops recorded at several revolution counts, mixed every frame from the
// engine's revolutions, the road speed, the gas pedal, the engine load and a gear change under
// way (see engine_mix.h). Each loop plays on an audio source the kit adds to its own object,
// all of them looping from the kit's start so they stay in step.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/engine_mix.h"
#include "engine/core/component.h"

namespace engine {

class EngineSoundKit : public Component {
  public:
    // --- set in the model ---
    std::vector<float> loopRpm;           // rising
    std::vector<ClipAsset> onLoadClips;   // one per entry of loopRpm
    std::vector<ClipAsset> offLoadClips;  // empty, or one per entry of loopRpm
    float volume = 1.0f;
    float spatialBlend = 1.0f;
    float minPitch = 0.5f;
    float maxPitch = 2.0f;
    float offLoadVolume = 0.6f;
    float shiftVolume = 0.5f;
    float loadResponse = 8.0f;  // how fast the heard load follows pedal and load, per second

    // --- fed every frame by the moped ---
    float rpm = 0;
    float speed = 0;
    float load = 0;  // 0..1
    bool gasPedal = false;
    bool shifting = false;

    void painaanyt() { gasPedal = true; }
    void eipaina() { gasPedal = false; }

    // The heard load (smoothed) and the last mix, for the instruments and tests.
    float pull() const { return pull_; }
    const EngineMix& lastMix() const { return mix_; }
    EngineMixSettings settings() const;

    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void build();
    std::vector<Ref<AudioSource>> on_, off_;
    bool built_ = false;
    float pull_ = 0;
    EngineMix mix_;
};

}  // namespace engine
