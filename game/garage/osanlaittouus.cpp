/*
 * Stores a chosen part version and swaps the matching models on the moped on show. The saved level
 * is written first, then the models are looked up, checked, cleared and placed.
 */
#include "game/garage/osanlaittouus.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/names.h"
#include "game/garage/sixteen_type_parts.h"

namespace game {

void osanlaittouus::start() {
    mopo = prefs().getInt(keys::mopo);
    nelitahtimoponyt = prefs().getInt(keys::nelitahti);
}

void osanlaittouus::valittemut() {
    // Read again at each press, because the moped may have changed since start.
    mopo = prefs().getInt(keys::mopo);
    nelitahtimoponyt = prefs().getInt(keys::nelitahti);
    // Stored before the checks below, so the version is saved even when no model can be shown for
    // it.
    prefs().setInt(keys::partLevel(osatype, mopo), osanumero);
    const std::vector<Placement> models =
        sixteen_type::modelsOf(osatype, mopo, osanumero, nelitahtimoponyt == 1);
    if (models.empty()) return;
    engine::GameObject& moped = *find(names::mopo1);
    // A version whose model or anchor is missing leaves the moped's part as it is.
    if (!canPlace(*this, moped, models, "version fitting")) return;
    // Old models go only once every new one is known to be placeable.
    removeTagged(*this, moped, sixteen_type::tagsOf(osatype), respawns);
    for (const Placement& p : models)
        place(*this, moped, p, sixteen_type::keepsScale(osatype, mopo));
}

REGISTER_COMPONENT(osanlaittouus) {
    using O = osanlaittouus;
    REGISTER_FIELD(osatype);
    REGISTER_FIELD(osanumero);
    REGISTER_FIELD(respawns);
    REGISTER_FIELD(nelitahtimoponyt);
    REGISTER_FIELD(mopo);
    c.method("valittemut", &O::valittemut);
}

}  // namespace game
