/*
 * A press on an option runs a fixed sequence: copy the choice to the confirm button, mark the
 * option in its row, dress the garage rider, then have the confirm button store it. Gloves, jeans,
 * boots and jackets each swap one material in the rider mesh's list, while visors and helmet
 * designs go on separate objects. The wardrobe object supplies the materials, looked up by item
 * number.
 */
#include "game/garage/buyclothes.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "game/common/names.h"
#include "game/garage/buyclothesnow.h"
#include "game/garage/clothesparent.h"
#include "game/garage/rendertiedot.h"

namespace game {

using namespace clothes;

namespace {

void tint(engine::GameObject& o, engine::Color c) {
    engine::need(o.getComponent<engine::Graphic>(), "an option has no picture").color = c;
}

}  // namespace

void buyclothes::buyme() {
    engine::guard(this, "buyme", [&] {
        price = 0;
        buyclothesnow& confirm = engine::need(find(kConfirm)->getComponent<buyclothesnow>(),
                                              "no clothes confirm button");
        confirm.partnumber = partnumber;
        confirm.parttype = parttype;
        confirm.price = 0;
        markInRow();
        skinmesh = find(kSkinMesh);
        putOn();
        if (partnumber == 0)
            engine::need(find(names::mopo1)->getComponent<rendertiedot>(), "no data record")
                .paivitamopontunet();
        // Storing comes last because putOn() sets the confirm's helmettype for a helmet design,
        // and ostaosanyt() saves that value.
        confirm.ostaosanyt();
    });
}

void buyclothes::markInRow() {
    engine::GameObject& row = engine::need(obj().parent(), "an option has no row");
    const int items = parttype == kDesign ? 10 : 5;
    // This greys the pressed option too, so its white must be set afterwards. The row needs at
    // least this many children, each with a picture.
    for (int k = 0; k < items; ++k) tint(*row.child(k), {0.5f, 0.5f, 0.5f, 1});
    tint(obj(), {1, 1, 1, 1});
}

void buyclothes::putOn() {
    clothesparent& wardrobe = engine::need(find(names::clothes)->getComponent<clothesparent>(),
                                           "\"clothes\" has no clothes tables");
    if (parttype >= kGloves && parttype <= kJacket) {
        // parttype indexes this array directly, so its order must follow the type numbers: 0
        // gloves, 1 jeans, 2 boots, 3 jackets.
        const std::vector<clothesparent::MaterialAsset>* tables[] = {
            &wardrobe.gloves, &wardrobe.jeans, &wardrobe.boots, &wardrobe.jackets};
        engine::MeshRenderer& r = renderer(engine::need(skinmesh.get(), "no rider mesh"));
        std::vector<std::shared_ptr<engine::Material>> set = r.sharedMaterials();
        // The list is brought to exactly kSlots entries before one is replaced; a short list
        // repeats its last material, an empty one is filled with nulls.
        set.resize(kSlots, set.empty() ? nullptr : set.back());
        // Without a material from the table the slot keeps what it had.
        if (auto m = entry(*tables[parttype], partnumber, "clothes item"))
            set[static_cast<size_t>(slotOf(parttype))] = m;
        mats.clear();
        for (const auto& m : set) mats.push_back({m ? m->name : std::string(), m});
        r.setSharedMaterials(set);
    } else if (parttype == kVisor) {
        const auto shield = entry(wardrobe.visors, partnumber, "visor");
        for (auto& target : visortarget) wear(engine::need(target.get(), "no visor"), shield);
    } else if (parttype == kDesign) {
        engine::GameObject& holder = engine::need(helmetparent.get(), "no helmet holder");
        // The model the player chose in the helmet chooser, when there was a choice; the row's
        // own number otherwise. The confirm stores the same model, so the ride shows it too.
        const engine::Prefs& p = prefs();
        const int model = p.hasKey(kHelmetis) ? p.getInt(kHelmetis) : helmettype;
        showHelmet(holder, model);
        const auto design = entry(wardrobe.helmetmaterials, partnumber, "helmet design");
        // The design goes on each model, shown or not, so it does not depend on which one is
        // showing.
        for (int k = 0; k < kHelmetModels; ++k) wear(*holder.child(k), design);
        engine::need(find(kConfirm)->getComponent<buyclothesnow>()).helmettype = model;
    }
}

REGISTER_COMPONENT(buyclothes) {
    using C = buyclothes;
    REGISTER_FIELD(partnumber);
    REGISTER_FIELD(parttype);
    REGISTER_FIELD(price);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(locked);
    REGISTER_FIELD(skinmesh);
    REGISTER_FIELD(mats);
    REGISTER_FIELD(visortarget);
    REGISTER_FIELD(helmetparent);
    REGISTER_FIELD(helmettype);
    c.method("buyme", &C::buyme);
}

}  // namespace game
