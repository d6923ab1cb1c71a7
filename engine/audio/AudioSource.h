#pragma once
// A sound source on a scene object: its own clip (looped or not) and any number of overlapping
// one-shots. It counts as playing while any of them plays; stop() cuts all of them. Playback
// runs on the audio device's clock: real frame time (1/60 s a frame) times the pitch, so the
// time scale does not stretch sounds, the pitch does.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/component.h"

namespace engine {

class AudioDevice;

class AudioSource : public Component {
  public:
    ~AudioSource() override;

    ClipAsset clip;             // the own clip, played by play()
    float volume = 1.0f;        // 0..1; what is played is clamped to that range
    float appliedVolume() const { return volume < 0 ? 0.0f : volume > 1 ? 1.0f : volume == volume ? volume : 0.0f; }
    float pitch = 1.0f;         // playback speed; applies to the one-shots too
    bool loop = false;          // the own clip starts over when it ends
    float spatialBlend = 0.0f;  // 0 = heard flat, 1 = placed in the world around the listener
    bool playOnAwake = false;   // play the own clip whenever the source becomes active
    float minDistance = 1.0f;   // full volume up to here (spatial sources)
    float maxDistance = 500.0f;

    void play();  // the own clip from its start; a source without a clip plays nothing
    void stop();  // cuts the own clip and every one-shot
    void playOneShot(const ClipAsset& c, float volumeScale = 1.0f);
    void playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Seconds into the own clip (0 when it is not playing).
    float playbackTime() const;

    void setup() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // --- the device's side ---
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds into the clip at pitch 1
        float volumeScale = 1.0f;
        bool own = false;
    };
    std::vector<Voice>& voices() { return voices_; }
    const std::vector<Voice>& voices() const { return voices_; }

  private:
    friend class AudioDevice;
    AudioDevice* device();
    void detach();
    std::vector<Voice> voices_;
    AudioDevice* device_ = nullptr;
};

}  // namespace engine
