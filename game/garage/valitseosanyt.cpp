/*
 * Handles a part button: otamut stores the chosen level for the current moped, swaps the models if
 * they can all be placed, and finally refreshes the moped's data.
 */
#include "game/garage/valitseosanyt.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/names.h"
#include "game/garage/four_type_parts.h"
#include "game/garage/rendertiedot.h"
#include "game/ridestart/sound1.h"

namespace game {

void valitseosanyt::start() {
    mopo = prefs().getInt(keys::mopo);
}

void valitseosanyt::otamut() {
    // Read again on each press, because the selected moped may have changed since start.
    mopo = prefs().getInt(keys::mopo);
    engine::need(find(names::sound1)->getComponent<sound1>(), "no sound player").soitaalennus();
    prefs().setInt(keys::partLevel(parttype, mopo), partnumber);
    engine::GameObject& moped = *find(names::mopo1);
    const std::vector<Placement> models = four_type::modelsOf(parttype, mopo, partnumber);
    // A part whose model or anchor is missing keeps the moped's part; the level still counts.
    if (!models.empty() && canPlace(*this, moped, models, "part fitting")) {
        // Removal waits for canPlace, so a failed check leaves the old part on. It also precedes
        // placing, since removing by tag afterwards could take the new models too.
        removeTagged(*this, moped, four_type::tagsOf(parttype), respawns);
        for (const Placement& p : models) place(*this, moped, p);
    }
    engine::need(moped.getComponent<rendertiedot>(), "moped has no data record").lataamopontunet();
}

REGISTER_COMPONENT(valitseosanyt) {
    using V = valitseosanyt;
    REGISTER_FIELD(parttype);
    REGISTER_FIELD(partnumber);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(respawns);
    c.method("otamut", &V::otamut);
}

}  // namespace game
