#pragma once
// A sound clip: PCM samples held in memory. Scenes and templates name clips as {"clip": "name"},
// which reads assets/clips/<name>.wav once and shares it. A clip that is not there still loads,
// as an empty clip, after one log line, so the scene around it keeps working and plays nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    int64_t frames() const {
        return channels_ ? static_cast<int64_t>(samples_.size()) / channels_ : 0;
    }
    float length() const;  // seconds at pitch 1
    bool empty() const { return frames() == 0; }

    // The clip of that name under the running engine's asset folder; shared by every field
    // that names it. Never null: a missing or unreadable file logs one line and gives an
    // empty clip.
    static std::shared_ptr<AudioClip> load(const std::string& name);
    // Forgets the shared clips (tests that rewrite clip files).
    static void clearCache();

  private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

using ClipAsset = Asset<AudioClip>;

}  // namespace engine
