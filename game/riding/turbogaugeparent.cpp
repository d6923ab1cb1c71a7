/*
 * Keeps the installed gauge model of the current moped in prefs and shows the gauge to match.
 * start loads the moped number and its model; asenna stores a new model under that same number,
 * and both end in show.
 */
#include "game/riding/turbogaugeparent.h"

#include "engine/assets/fields.h"
#include "engine/prefs/prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/keys.h"

namespace game {

void turbogaugeparent::start() {
    mopo = prefs().getInt(keys::mopo);
    asennettu = prefs().getInt(keys::numbered(keys::turbogauge, mopo));
    show(asennettu);
}

void turbogaugeparent::asenna(int osanum) {
    // The key uses the moped number read in start, so start must have run, and a moped chosen
    // later isn't picked up here.
    prefs().setInt(keys::numbered(keys::turbogauge, mopo), osanum);
    asennettu = osanum;
    show(osanum);
}

void turbogaugeparent::show(int model) {
    // Models above 0 show the gauge; 0 or less hides it and leaves the face sprite untouched.
    obj().child(0)->setActive(model > 0);
    // Points at the chosen sprite field, with null for a model that has no picture.
    const engine::Asset<engine::Sprite>* face = model == 1   ? &kuva1
                                                : model == 2 ? &kuva2
                                                : model == 3 ? &kuva3
                                                             : nullptr;
    if (!face || !mittarinkuva) return;  // another model keeps the face it has
    if (auto* r = mittarinkuva->getComponent<engine::SpriteRenderer>()) r->sprite = *face;
}

REGISTER_COMPONENT(turbogaugeparent) {
    using T = turbogaugeparent;
    c.field("asennettu", &T::asennettu);
    c.field("mopo", &T::mopo);
    c.field("mittarinkuva", &T::mittarinkuva);
    c.field("kuva1", &T::kuva1);
    c.field("kuva2", &T::kuva2);
    c.field("kuva3", &T::kuva3);
    c.method("asenna", &T::asenna);
}

}  // namespace game
