/*
 * Switches the listener volume between 0 and 1 and keeps the choice in the prefs, 1 for muted and
 * 0 for sounding. At start the stored choice sets the flag and picture; changevoice then flips
 * flag, volume, picture and stored value together.
 */
#include "game/menus/mutesound.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioListener.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Image.h"
#include "game/menus/settings_kit.h"

namespace game {

using namespace settings;

void mutesound::show(const engine::SpriteRef& picture) {
    if (auto* image = getComponent<engine::Image>()) image->sprite = picture;
}

void mutesound::start() {
    // Without a stored mute the flag and picture stay as the scene set them.
    if (prefs().getInt(kIsmuted) == 1) {
        muteison = 1;
        show(normal);
    }
    // The same start volume the sound slider gives, whichever of the two starts first.
    engine::AudioListener::volume = startVolume(*this);
}

void mutesound::changevoice() {
    if (muteison == 1) {
        muteison = 0;
        engine::AudioListener::volume = 1;
        show(muted);
    } else {
        muteison = 1;
        engine::AudioListener::volume = 0;
        show(normal);
    }
    prefs().setInt(kIsmuted, muteison);
}

REGISTER_COMPONENT(mutesound) {
    REGISTER_FIELD(muteison);
    REGISTER_FIELD(muted);
    REGISTER_FIELD(normal);
    c.method("changevoice", &mutesound::changevoice);
}

}  // namespace game
