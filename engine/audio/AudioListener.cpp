/*
 * Registers a listener with the audio device while it is enabled; the device hears from the one
 * enabled last.
 */
#include "engine/audio/AudioListener.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/engine.h"

namespace engine {

// The engine may already be gone here, and asking for its device must not be attempted then.
AudioListener::~AudioListener() {
    if (Engine::exists())
        if (auto* d = Engine::current().findSystem<AudioDevice>()) d->removeListener(this);
}

void AudioListener::onEnable() {
    engine().system<AudioDevice>().addListener(this);
}

void AudioListener::onDisable() {
    if (auto* d = engine().findSystem<AudioDevice>()) d->removeListener(this);
}

REGISTER_COMPONENT(AudioListener) {}

}  // namespace engine
