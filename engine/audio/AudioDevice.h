#pragma once
// The engine's sound output. Sources register here; every frame the device moves their voices
// on by the real frame time times the pitch, ends the ones that ran out and hands volume, pitch
// and placement to the output. The output is OpenAL when the game has a display, or a silent
// one (headless runs and tests), optionally keeping a record of what played when.
//
// Choice: GAME_AUDIO=openal|null|recording in the environment; otherwise OpenAL unless the
// engine runs headless. An OpenAL device that will not open falls back to silence, one log line.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/math/vec.h"

namespace engine {

class AudioSource;
class AudioListener;
class AudioClip;
class Engine;

enum class AudioMode { Null, Recording, OpenAL };

// One played clip, as the recording device saw it.
struct PlayRecord {
    std::string clip;
    std::string source;  // the source object's name
    float volume = 1;    // source volume times the one-shot's scale, at the start
    float pitch = 1;
    double start = 0;  // game time (Time::time) of the start
    double stop = -1;  // game time it ended or was cut; -1 while it plays
    bool oneShot = false;
    bool loop = false;
};

// What the device drives: one voice per playing clip.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual void start(uint64_t voice, const std::shared_ptr<AudioClip>& clip, double position,
                       bool loop) = 0;
    // gain includes the listener volume and distance; dir is where the sound comes from in the
    // listener's frame (x right, y up, z forward), length 0..1 (0 = straight in the middle).
    virtual void update(uint64_t voice, float gain, float pitch, Vec3 dir, bool loop) = 0;
    virtual void stop(uint64_t voice) = 0;
};

class AudioDevice : public EngineSystem {
  public:
    static constexpr SystemOrder kOrder = SystemOrder::Audio;
    explicit AudioDevice(Engine& e);
    ~AudioDevice() override;

    AudioMode mode() const { return mode_; }
    // Switches the output; playing voices go silent (their clocks keep running).
    void setMode(AudioMode m);
    // The recording device's log, oldest first.
    const std::vector<PlayRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }

    // --- sources and listeners ---
    void add(AudioSource* s);
    void remove(AudioSource* s);
    void addListener(AudioListener* l);
    void removeListener(AudioListener* l);
    // A new voice of the source; logs a record in recording mode.
    void startVoice(AudioSource& s, size_t index);
    // Ends voices of the source (all of them, or only the own clip).
    void stopVoices(AudioSource& s, bool ownOnly);

    void beginFrame(Engine& e) override;
    void render(Engine& e) override;

  private:
    void endVoice(uint64_t id);
    void push(AudioSource& s);

    Engine& engine_;
    AudioMode mode_ = AudioMode::Null;
    std::unique_ptr<AudioOutput> out_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<PlayRecord> records_;
    std::vector<std::pair<uint64_t, size_t>> open_;  // voice id -> its record
    uint64_t nextVoice_ = 1;
};

// The OpenAL output, or nullptr (with the reason) when no device opens.
std::unique_ptr<AudioOutput> openALOutput(std::string& why);

}  // namespace engine
