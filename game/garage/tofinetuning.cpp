/*
 * Opens the fine-tuning window without parking another, has its saadamopoa load the tuning, then
 * stops the camera drags and hides the bottom bar.
 */
#include "game/garage/tofinetuning.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "game/common/names.h"
#include "game/garage/rendercamera.h"
#include "game/garage/saadamopoa.h"
#include "game/garage/tuning_windows.h"

namespace game {

void tofinetuning::painaamua() {
    tuning_windows::open(*this, tuning_windows::finetuning, {});
    engine::need(find(tuning_windows::finetuning)->getComponent<saadamopoa>(), "no fine tuning")
        .lataatunet();
    engine::need(find(names::renderplace)->getComponent<rendercamera>(), "no garage controller")
        .toimii = 0;
    engine::GameObject& bar = *find("alamenu");
    // The bar needs at least seven children. avaamenu::bar(true) later brings back all of these
    // but child 4.
    for (int i = 0; i <= 6; ++i) bar.child(i)->setActive(false);
}

REGISTER_COMPONENT(tofinetuning) {
    c.method("painaamua", &tofinetuning::painaamua);
}

}  // namespace game
