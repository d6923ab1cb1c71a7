/*
 * Pressing an option button copies its part number and type into the confirm component, the
 * stand's variant field and the moped record, then runs the refresh call of each of the last two
 * and finally the confirm step. Nothing is charged on this path, since the price is set to 0 both
 * here and in the confirm component. checkme is a separate path that reuses the class for a repair
 * row: it turns isused and condition into a label and a colour. isused has to be set through
 * inusenow or notinusenow before checkme runs.
 */
#include "game/garage/buyupgrades.h"

#include "engine/assets/fields.h"
#include "engine/core/object.h"
#include "engine/math/format.h"
#include "engine/ui/Image.h"
#include "game/common/labels.h"
#include "game/common/names.h"
#include "game/garage/buyupgnow.h"
#include "game/garage/option_row.h"
#include "game/garage/rendercamera.h"
#include "game/garage/rendertiedot.h"

namespace game {

namespace {

// The moped record's field that a variant type sets.
int* recordField(rendertiedot& r, int type) {
    switch (type) {
        case 0:
            return &r.boughtpipe;
        case 1:
            return &r.boughtturbo;
        case 2:
            return &r.boughttyre;
        case 3:
            return &r.boughtmotor;
        case 4:
            return &r.boughtdisc;
        case 5:
            return &r.boughtcaliber;
        case 6:
            return &r.boughtpiston;
        case 7:
            return &r.boughtcamshaft;
        case 8:
            return &r.boughtbar;
        case 9:
            return &r.boughtcage;
        default:
            return nullptr;
    }
}

template <class T>
T& componentOf(const engine::Component& c, std::string_view object) {
    return engine::need(c.find(object)->getComponent<T>(), "object lacks the component");
}

// A repair row's two pictures in one colour; 255 in a channel is full intensity.
void paintRow(engine::GameObject& row, float r, float g, float b) {
    for (int k : {1, 2})
        engine::need(row.child(k)->child(0)->getComponent<engine::Image>(), "row picture missing")
            .color = {r / 255, g / 255, b / 255, 1};
}

}  // namespace

int buyupgrades::optionCount(int type) {
    return type == 8 || type == 9 ? 2 : type == 3 ? 3 : 5;
}

void buyupgrades::buyme() {
    price = 0;
    // The confirm component is filled first because ostaosanyt, called at the end, takes no
    // arguments and gets the choice through these fields.
    buyupgnow& confirm = componentOf<buyupgnow>(*this, "buyupgradesnow");
    confirm.partnumber = partnumber;
    confirm.parttype = parttype;
    confirm.price = 0;
    // The last index follows from the type: type 3 has 3 options and passes 2, type 8 passes 1,
    // type 0 passes 4.
    tintRow(*obj().parent(), 0, optionCount(parttype) - 1, obj());
    rendercamera& stand = componentOf<rendercamera>(*this, names::renderplace);
    rendertiedot& record = componentOf<rendertiedot>(*this, names::mopo1);
    // Either lookup can give null, as recordField does for a type outside 0..9, and that write is
    // then skipped. Both writes come before the two refresh calls below, so those run with the new
    // part number in place.
    if (int* f = stand.variantField(parttype)) *f = partnumber;
    if (int* f = recordField(record, parttype)) *f = partnumber;
    stand.vaihaosatnaytille();
    record.paivitamopontunet();
    confirm.ostaosanyt();
}

void buyupgrades::checkme(int typeiss) {
    parttype = typeiss;
    price = 0;
    setLabel(*obj().child(4), "0");
    // A part not in use leaves before its condition is read, and the condition is reset to 0 so
    // that no old value stays behind.
    if (isused == 0) {
        setLabel(*obj().child(5), "Buy");
        paintRow(obj(), 255, 255, 255);
        condition = 0;
        return;
    }
    const std::string c = engine::formatFloat(condition);
    // The limits are strict: 99.5 shows just the percentage, while exactly 99 still offers a
    // repair. Below that, 71 is green, 70 is yellow and 35 is red.
    if (condition > 99) {
        setLabel(*obj().child(5), c + "%");
        paintRow(obj(), 0, 255, 0);
        return;
    }
    setLabel(*obj().child(5), "Repair\n" + c + "%");
    if (condition > 70)
        paintRow(obj(), 0, 255, 0);
    else if (condition > 35)
        paintRow(obj(), 255, 255, 0);
    else
        paintRow(obj(), 255, 0, 0);
}

REGISTER_COMPONENT(buyupgrades) {
    using B = buyupgrades;
    REGISTER_FIELD(partnumber);
    REGISTER_FIELD(parttype);
    REGISTER_FIELD(price);
    REGISTER_FIELD(condition);
    REGISTER_FIELD(moponumero);
    REGISTER_FIELD(uppikuvat);
    REGISTER_FIELD(uppitekstit);
    REGISTER_FIELD(isused);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(locked);
    c.method("buyme", &B::buyme);
    c.method("checkme", &B::checkme);
    c.method("inusenow", &B::inusenow);
    c.method("notinusenow", &B::notinusenow);
    c.method("updatelist", &B::updatelist);
}

}  // namespace game
