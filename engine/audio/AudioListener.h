#pragma once
// Where the game hears from (usually on the camera), and the one volume over every sound.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
  public:
    // Master volume of all sound, 0..1 (the settings' volume slider and the mute button).
    // Lives as long as the process (it is not reset between scenes or engines).
    static inline float volume = 1.0f;

    ~AudioListener() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
