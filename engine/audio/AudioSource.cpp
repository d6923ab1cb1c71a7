/*
 * Holds the voices of one source and has the audio device start and end them. The device is looked
 * up and registered with on first use; from then on it advances and erases the entries of voices_
 * itself. play() and playOneShot() append a voice and pass its index to startVoice, which fills in
 * the id. Disabling the source cuts its sound, destroying it also unregisters it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/engine.h"

namespace engine {

AudioSource::~AudioSource() {
    detach();
}

AudioDevice* AudioSource::device() {
    if (!device_) {
        device_ = &engine().system<AudioDevice>();
        device_->add(this);
    }
    return device_;
}

// Voices are ended while device_ is still set. Clearing it afterwards makes a second call do
// nothing, as both onDestroy and the destructor come here.
void AudioSource::detach() {
    if (!device_) return;
    device_->stopVoices(*this, false);
    device_->remove(this);
    device_ = nullptr;
}

void AudioSource::setup() {
    device();
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    if (device_) device_->stopVoices(*this, false);
}

void AudioSource::onDestroy() {
    detach();
}

void AudioSource::play() {
    if (!isActiveAndEnabled() || removed()) return;
    AudioDevice* d = device();
    // Only the own clip is cut, so a replay leaves one-shots running. This comes before the clip
    // check: play() with an empty clip still ends the old sound.
    d->stopVoices(*this, true);
    if (!clip || clip->empty()) return;
    voices_.push_back(Voice{0, clip.ptr, 0.0, 1.0f, true});
    d->startVoice(*this, voices_.size() - 1);
}

void AudioSource::stop() {
    if (device_) device_->stopVoices(*this, false);
}

void AudioSource::playOneShot(const ClipAsset& c, float volumeScale) {
    playOneShot(c.ptr, volumeScale);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (!isActiveAndEnabled() || removed() || !c || c->empty()) return;
    AudioDevice* d = device();
    voices_.push_back(Voice{0, c, 0.0, volumeScale, false});
    d->startVoice(*this, voices_.size() - 1);
}

// An own voice whose clip was swapped no longer counts, even before beginFrame has ended it.
bool AudioSource::isPlaying() const {
    for (const Voice& v : voices_)
        if (!v.own || v.clip == clip.ptr) return true;
    return false;
}

float AudioSource::playbackTime() const {
    for (const Voice& v : voices_)
        if (v.own && v.clip == clip.ptr) return static_cast<float>(v.position);
    return 0.0f;
}

REGISTER_COMPONENT(AudioSource) {
    REGISTER_FIELD(clip);
    REGISTER_FIELD(volume);
    REGISTER_FIELD(pitch);
    REGISTER_FIELD(loop);
    REGISTER_FIELD(spatialBlend);
    REGISTER_FIELD(playOnAwake);
    REGISTER_FIELD(minDistance);
    REGISTER_FIELD(maxDistance);
    c.method("play", &AudioSource::play);
    c.method("stop", &AudioSource::stop);
}

}  // namespace engine
