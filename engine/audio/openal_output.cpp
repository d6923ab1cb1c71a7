// The OpenAL output: one AL source per playing voice, one AL buffer per clip. Positions are
// handed over relative to the listener, so the AL listener stays at the origin; distance
// attenuation is the device's own (AL's distance model is off).
#include <AL/al.h>
#include <AL/alc.h>

#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {
// Owns the AL device, the context and everything created in them. voices_ has an entry only for a
// voice that got an AL source, so update() and stop() ignore the ids of voices that could not
// start. A source that has played to its end stays allocated until the audio device calls stop().
class OpenALOutput final : public AudioOutput {
  public:
    OpenALOutput(ALCdevice* dev, ALCcontext* ctx) : dev_(dev), ctx_(ctx) {
        alDistanceModel(AL_NONE);
    }
    // The order matters: sources go before buffers, as AL refuses to delete a buffer still
    // attached to a source, and both go while the context is current. The context is then
    // released, destroyed, and the device closed last.
    ~OpenALOutput() override {
        for (auto& [id, src] : voices_) {
            alSourceStop(src);
            alDeleteSources(1, &src);
        }
        for (auto& [clip, buf] : buffers_) alDeleteBuffers(1, &buf.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(ctx_);
        alcCloseDevice(dev_);
    }

    void start(uint64_t voice, const std::shared_ptr<AudioClip>& clip, double position,
               bool loop) override {
        ALuint buf = bufferOf(clip);
        if (!buf) return;
        ALuint src = 0;
        // Clears any earlier error, so the check below reports on alGenSources alone.
        alGetError();
        alGenSources(1, &src);
        if (alGetError() != AL_NO_ERROR) return;  // out of AL sources: this voice stays silent
        alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
        alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // Not zero when setMode moves a voice that is already playing to this output.
        alSourcef(src, AL_SEC_OFFSET, static_cast<float>(position));
        alSourcePlay(src);
        voices_[voice] = src;
    }

    void update(uint64_t voice, float gain, float pitch, Vec3 dir, bool loop) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        ALuint src = it->second;
        alSourcef(src, AL_GAIN, gain < 0 ? 0 : gain);
        // AL accepts only a pitch above zero, so anything lower is raised to 0.01.
        alSourcef(src, AL_PITCH, pitch < 0.01f ? 0.01f : pitch);
        // Our z points forward, AL's forward is -z.
        alSource3f(src, AL_POSITION, dir.x, dir.y, -dir.z);
        alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    void stop(uint64_t voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        voices_.erase(it);
    }

  private:
    struct Buffer {
        std::shared_ptr<AudioClip> clip;  // keeps the samples' owner alive with the buffer
        ALuint buffer = 0;
    };
    // Uploads a clip on first use and returns the same buffer afterwards, or 0 on failure. A
    // failure is not remembered, so the next start of that clip tries again.
    ALuint bufferOf(const std::shared_ptr<AudioClip>& clip) {
        if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
        ALuint buf = 0;
        alGetError();
        alGenBuffers(1, &buf);
        if (alGetError() != AL_NO_ERROR) return 0;
        // Any channel count other than 2 is uploaded as mono.
        ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buf, format, clip->samples().data(),
                     static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)),
                     clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buf);
            return 0;
        }
        // The key is the clip's address. Holding the clip in the entry keeps that address from
        // being reused by another clip, which would then play the wrong sound.
        buffers_[clip.get()] = Buffer{clip, buf};
        return buf;
    }

    ALCdevice* dev_;
    ALCcontext* ctx_;
    std::unordered_map<uint64_t, ALuint> voices_;
    // Entries stay until the output is destroyed, so every uploaded clip stays in memory that
    // long.
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};
}  // namespace

// Each failure undoes the steps before it and leaves the reason in why for the caller to log. On
// success the output takes over dev and ctx; the context is already current, which its constructor
// needs for alDistanceModel.
std::unique_ptr<AudioOutput> openALOutput(std::string& why) {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) {
        why = "no OpenAL output device opens";
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        why = "the OpenAL device gives no context";
        return nullptr;
    }
    return std::make_unique<OpenALOutput>(dev, ctx);
}

}  // namespace engine
