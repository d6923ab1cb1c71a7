/*
 * Runs the clock of every playing voice and drives a replaceable output with it. A source appends
 * a voice to its own list and startVoice gives it an id; beginFrame then moves its position on and
 * ends it when the clip runs out, and render hands gain, pitch and direction to the output. The
 * device keeps bare pointers to sources and listeners, so these have to remove themselves before
 * they die. The end of a voice is decided here from its position, not by asking the output, so
 * sounds also end on time when the output is silent.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
class SilentOutput final : public AudioOutput {
  public:
    void start(uint64_t, const std::shared_ptr<AudioClip>&, double, bool) override {}
    void update(uint64_t, float, float, Vec3, bool) override {}
    void stop(uint64_t) override {}
};

// The environment wins over the engine's config; an unknown value is logged and then treated as if
// none was set.
AudioMode chosenMode(const Engine& e) {
    if (const char* env = std::getenv("GAME_AUDIO")) {
        std::string_view v(env);
        if (v == "null") return AudioMode::Null;
        if (v == "recording") return AudioMode::Recording;
        if (v == "openal") return AudioMode::OpenAL;
        log("GAME_AUDIO=", v, " is not openal, null or recording; ignored");
    }
    return e.config().headless ? AudioMode::Null : AudioMode::OpenAL;
}
}  // namespace

AudioDevice::AudioDevice(Engine& e) : engine_(e) {
    setMode(chosenMode(e));
}

AudioDevice::~AudioDevice() {
    // Only at engine teardown can a source outlive the device: it must not call back.
    for (AudioSource* s : sources_) {
        s->voices().clear();
        // With a null device_ the source's own detach() returns at once instead of reaching into
        // the destroyed device.
        s->device_ = nullptr;
    }
}

// Voices keep their ids and positions across a switch: each one is started on the new output from
// where its clock stands.
void AudioDevice::setMode(AudioMode m) {
    std::unique_ptr<AudioOutput> next;
    if (m == AudioMode::OpenAL) {
        std::string why;
        next = openALOutput(why);
        if (!next) {
            log("audio: ", why, "; the game runs without sound");
            m = AudioMode::Null;
        }
    }
    // Recording mode ends up here as well: it plays through the silent output, and the device
    // itself keeps the records.
    if (!next) next = std::make_unique<SilentOutput>();
    out_ = std::move(next);
    mode_ = m;
    for (AudioSource* s : sources_)
        for (auto& v : s->voices()) out_->start(v.id, v.clip, v.position, v.own && s->loop);
}

void AudioDevice::add(AudioSource* s) {
    // A source listed twice would have its voices advanced twice a frame.
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioDevice::remove(AudioSource* s) {
    std::erase(sources_, s);
}

// Adding a listener again moves it to the back. push() hears from the last one, so the latest
// added wins and the one before it takes over once that is removed.
void AudioDevice::addListener(AudioListener* l) {
    removeListener(l);
    listeners_.push_back(l);
}

void AudioDevice::removeListener(AudioListener* l) {
    std::erase(listeners_, l);
}

// The voice must already be in the source's list, at index. Pushing right after the start gives it
// its proper gain and pitch without waiting for the next render.
void AudioDevice::startVoice(AudioSource& s, size_t index) {
    AudioSource::Voice& v = s.voices()[index];
    v.id = nextVoice_++;
    out_->start(v.id, v.clip, 0.0, v.own && s.loop);
    push(s);
    if (mode_ != AudioMode::Recording) return;
    PlayRecord r;
    r.clip = v.clip->name();
    r.source = s.obj().name();
    r.volume = s.appliedVolume() * v.volumeScale;
    r.pitch = s.pitch;
    r.start = engine_.time().time;
    r.oneShot = !v.own;
    r.loop = v.own && s.loop;
    open_.emplace_back(v.id, records_.size());
    records_.push_back(std::move(r));
}

// Stops the sound and closes its record, if it has one. The voice stays in the source's list; the
// caller erases it.
void AudioDevice::endVoice(uint64_t id) {
    out_->stop(id);
    for (size_t i = 0; i < open_.size(); ++i)
        if (open_[i].first == id) {
            records_[open_[i].second].stop = engine_.time().time;
            open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void AudioDevice::stopVoices(AudioSource& s, bool ownOnly) {
    auto& vs = s.voices();
    for (auto it = vs.begin(); it != vs.end();) {
        if (ownOnly && !it->own) {
            ++it;
            continue;
        }
        endVoice(it->id);
        it = vs.erase(it);
    }
}

void AudioDevice::beginFrame(Engine& e) {
    // Sound runs in real time: the time scale does not stretch it, the pitch does.
    double dt = e.time().unscaledDeltaTime;
    for (AudioSource* s : sources_) {
        auto& vs = s->voices();
        for (auto it = vs.begin(); it != vs.end();) {
            double len = it->clip->length();
            bool keep = true;
            // Checked by pointer every frame, so assigning another clip to the source ends the old
            // voice without a call to stop().
            if (it->own && it->clip != s->clip.ptr) {
                keep = false;  // the own clip was swapped: the old one ends
            } else {
                // A negative pitch counts as 0: the voice stands still and does not run backwards.
                it->position += dt * std::max(0.0f, s->pitch);
                // The small tolerance absorbs rounding from summing many frame times, which could
                // leave a finished voice just short of its end. A loop carries the overshoot over:
                // in a 2 s clip, 2.02 becomes 0.02. A length of 0 ends the voice, since fmod by
                // zero gives no number.
                if (it->position >= len - 1e-9) {
                    if (it->own && s->loop && len > 0)
                        it->position = std::fmod(it->position, len);
                    else
                        keep = false;
                }
            }
            if (keep) {
                ++it;
            } else {
                endVoice(it->id);
                it = vs.erase(it);
            }
        }
    }
}

void AudioDevice::push(AudioSource& s) {
    if (mode_ != AudioMode::OpenAL) return;
    const AudioListener* l = listeners_.empty() ? nullptr : listeners_.back();
    float gain = AudioListener::volume * s.appliedVolume();
    Vec3 dir{};
    float blend = mathf::clamp01(s.spatialBlend);
    if (blend > 0 && l && s.gameObject()) {
        Vec3 d = s.obj().position() - l->obj().position();
        float dist = d.length();
        float near = std::max(0.01f, s.minDistance);
        // Loudness falls as near / distance: with minDistance 1, a source 4 away gets 0.25, and at
        // a blend of 0.5 the gain is 0.625. Past maxDistance it stops falling and does not reach
        // zero.
        float att = near / mathf::clamp(dist, near, std::max(near, s.maxDistance));
        gain *= mathf::lerp(1.0f, att, blend);
        // A source on top of the listener keeps a zero direction, which also avoids dividing by a
        // zero distance.
        if (dist > 1e-4f) dir = l->obj().inverseTransformDirection(d / dist) * blend;
    }
    for (auto& v : s.voices())
        out_->update(v.id, gain * v.volumeScale, s.pitch, dir, v.own && s.loop);
}

void AudioDevice::render(Engine&) {
    if (mode_ != AudioMode::OpenAL) return;
    for (AudioSource* s : sources_) push(*s);
}

}  // namespace engine
