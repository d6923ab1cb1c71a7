/*
 * Reads sound clips from the clips folder and shares one object per file through a cache. A name
 * or file that load() cannot use gives a log message and a clip without samples, so callers need
 * no null check. Such empty clips are cached too, so the message is not repeated until
 * clearCache() runs. g_clipKind registers load() as the loader for the "clip" kind during static
 * initialization.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "engine/audio/wav.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
std::mutex g_cacheLock;
// Callers hold g_cacheLock for as long as they use the returned map.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}

std::filesystem::path clipDir() {
    std::filesystem::path assets =
        Engine::exists() ? Engine::current().config().assetDir : "assets";
    return assets / "clips";
}

[[maybe_unused]] const bool g_clipKind = registerAssetKind<AudioClip>(
    "clip", [](const std::string& name) { return AudioClip::load(name); });
}  // namespace

// A rate of zero or less is replaced, which keeps length() from dividing by zero.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 22050),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)) {}

float AudioClip::length() const {
    // For example, 44100 frames at 22050 per second give 2.0 seconds.
    return static_cast<float>(static_cast<double>(frames()) / sampleRate_);
}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& name) {
    std::filesystem::path path = clipDir() / (name + ".wav");
    // The key is the path and not the bare name, so the same name under another asset folder gets
    // its own entry.
    std::string key = path.lexically_normal().string();
    // Held during the file read too: two threads asking for one clip read it once, but loads of
    // other clips wait.
    std::lock_guard lock(g_cacheLock);
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    // Names come from asset files: keep them inside the clip folder.
    bool plain = !name.empty() && name.find("..") == std::string::npos &&
                 name.find_first_of("/\\") == std::string::npos;
    if (!plain) {
        log("sound clip \"", name, "\" is not a clip name; it plays nothing");
    } else {
        try {
            PcmData pcm = readWav(path);
            clip = std::make_shared<AudioClip>(name, pcm.sampleRate, pcm.channels,
                                               std::move(pcm.samples));
        } catch (const std::exception& e) {
            log("sound clip \"", name, "\" (", path.string(), "): ", e.what(),
                "; it plays nothing");
        }
    }
    if (!clip) clip = std::make_shared<AudioClip>(name, 22050, 1, std::vector<int16_t>{});
    cache().emplace(key, clip);
    return clip;
}

void AudioClip::clearCache() {
    std::lock_guard lock(g_cacheLock);
    // Clips still in use live on through their shared_ptr; a later load() makes a new object.
    cache().clear();
}

}  // namespace engine
