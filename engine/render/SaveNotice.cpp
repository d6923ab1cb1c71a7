/*
 * Polls the preferences for a save failure, then counts down the frames during which a text bar is
 * added to the overlay.
 */
#include "engine/render/SaveNotice.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/font.h"
#include "engine/render/overlay.h"

namespace engine {

void SaveNotice::draw(Engine& engine, Overlay& overlay, int width, int height) {
    // told_ is tested first, so the preferences are not asked again once the notice has started.
    if (!told_ && engine.prefs().savingFails()) {
        told_ = true;
        left_ = kFrames;
        log("save: told the player that progress is not being saved");
    }
    if (left_ <= 0) return;
    --left_;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Heights below 392 get size 14; 720 gives about 25.7.
    const float size = std::max(14.0f, h / 28.0f);
    const float bar = size * 1.8f;
    overlay.fill({0, h - bar}, {w, h}, {0.1f, 0.1f, 0.1f, 0.85f});
    overlay.text(*defaultFont(), kText, {w / 2, h - bar / 2 - size * 0.35f}, size,
                 {1.0f, 0.85f, 0.3f, 1.0f}, TextAlign::Center);
}

}  // namespace engine
