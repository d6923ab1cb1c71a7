// The built-in part variants of a moped model (inactive children of its mounting objects) and
// the paint of five of its materials, from the variant and colour keys the garage stores per
// moped. Bound to buttons or animation events of a scene; the ride itself calls none of them.
#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/garage/rendercamera.h"
#include "game/ridestart/bikespawn.h"

namespace game {

namespace {

// Child k of the holder shown, the others among a..b hidden. A model without a child k keeps
// the variant it shows rather than losing the part.
void showVariant(engine::GameObject& holder, int k, int a, int b) {
    if (k >= holder.childCount()) return;
    for (int i = a; i <= b && i < holder.childCount(); ++i) holder.child(i)->setActive(i == k);
}

int variantKey(const engine::Component& c, int moped, std::string_view word) {
    return c.prefs().getInt(keys::numberFirst(moped, word));
}

engine::GameObject& mount(const engine::Component& c, std::string_view name) {
    return *c.find(name);  // a missing mount stops the operation here
}

bool within(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// The garage moped's exhaust: variant 2 or 3 shows child 1 or 2 of "putkenpaikka1".
void garageExhaust(const engine::Component& c, int e) {
    if (e == 2 || e == 3) showVariant(mount(c, names::putkenpaikka1), e - 1, 0, 2);
}

void paint(const engine::Asset<engine::Material>& m, const engine::Prefs& p, int moped,
           std::string_view word) {
    auto channel = [&](int k) {
        return p.getFloat(keys::numberFirst(moped, word) + char('0' + k));
    };
    // Channel 2 is blue and 3 green.
    engine::Color colour{channel(1), channel(3), channel(2), 1};
    if (m) m->color = colour;
}

}  // namespace

void bikespawn::rideVariants() {
    const int n = moponumero;
    const int e = parts1 = variantKey(*this, n, keys::exhaust);
    if (within(e, 2, 5)) showVariant(mount(*this, names::putkenpaikka), e - 1, 0, 4);
    const int r = parts1 = variantKey(*this, n, keys::rim);
    if (within(r, 1, 5)) {
        showVariant(mount(*this, names::wheelBack), r, 1, 5);
        showVariant(mount(*this, names::wheelFront), r - 1, 0, 4);
    }
    const int b = number = variantKey(*this, n, keys::brakeVariant);
    if (within(b, 1, 5)) showVariant(mount(*this, names::chassisparent), b - 1, 0, 4);
    const int nos = number = variantKey(*this, n, keys::nitroVariant);
    if (within(nos, 1, 5)) showVariant(mount(*this, names::nitronpaikka), nos - 1, 0, 4);
    // Turbo 1 is the first piece; every higher model shows the second.
    const int u = number = variantKey(*this, n, keys::turbo);
    if (within(u, 1, 5)) showVariant(mount(*this, names::turbonpaikka), u == 1 ? 0 : 1, 0, 1);
    const int s = number = variantKey(*this, n, keys::suspension);
    if (within(s, 1, 5)) showVariant(mount(*this, names::iskarinpaikka), s - 1, 0, 4);
}

void bikespawn::changeparts() {
    rideVariants();
    colorize();
}

engine::Sequence bikespawn::changeparts3() {
    co_await engine::waitSeconds(1);
    // A scene without skid marks still gets its part variants.
    if (auto skids = find(names::skidmarks)) skids->sendMessage(messages::testtt);
    rideVariants();
}

void bikespawn::changeparts2() {
    auto shown = [&] {
        return engine::need(find(names::rendercamera)->getComponent<rendercamera>(),
                            "rendercamera has no garage controller")
            .mopo;
    };
    garageExhaust(*this, parts1 = variantKey(*this, shown(), keys::exhaust));
    const int r = parts2 = variantKey(*this, shown(), keys::rim);
    if (within(r, 1, 3)) {
        showVariant(mount(*this, names::wheelBack1), r, 1, 3);
        showVariant(mount(*this, names::wheelFront1), r - 1, 0, 2);
    }
    const int b = parts3 = variantKey(*this, shown(), keys::brakeVariant);
    if (b == 2 || b == 3) showVariant(mount(*this, names::steer1), b - 1, 0, 2);
}

void bikespawn::changepartsmenu() {
    garageExhaust(*this, parts1 = variantKey(*this, moponumero, keys::exhaust));
    const int b = parts3 = variantKey(*this, moponumero, keys::brakeVariant);
    if (within(b, 1, 3)) showVariant(mount(*this, names::steer1), b - 1, 0, 2);
}

void bikespawn::colorize() {
    const engine::Prefs& p = prefs();
    paint(chassismaterial, p, moponumero, keys::chassiscolor);
    paint(vanne1material, p, moponumero, keys::rim1color);
    paint(vanne2material, p, moponumero, keys::rim2color);
    paint(bodymaterial, p, moponumero, keys::bodycolor);
    paint(seatmaterial, p, moponumero, keys::seatcolor);
}

void registerPartVariants(engine::ClassBuilder<bikespawn>& c) {
    using B = bikespawn;
    REGISTER_FIELD(chassismaterial);
    REGISTER_FIELD(vanne1material);
    REGISTER_FIELD(vanne2material);
    REGISTER_FIELD(bodymaterial);
    REGISTER_FIELD(seatmaterial);
    c.method("changeparts", &B::changeparts);
    c.method("changeparts3", &B::changeparts3);
    c.method("changeparts2", &B::changeparts2);
    c.method("changepartsmenu", &B::changepartsmenu);
    c.method("colorize", &B::colorize);
}

}  // namespace game
