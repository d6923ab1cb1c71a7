/*
 * Dresses a rider in two steps: start() copies the stored choices into fields, and dress() later
 * turns those numbers into materials on the body mesh and the helmet models. The garage rider and
 * the ride's rider share dress() and differ just in where the mesh and helmet holder come from.
 * start() has to run before a ride call, or the fields still hold their defaults.
 */
#include "game/garage/clothesparent.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/common/names.h"
#include "game/riding/BikeCamera.h"

namespace game {

using namespace clothes;

void clothesparent::start() {
    const engine::Prefs& p = prefs();
    vaate0 = p.getInt(inUse(kGloves));
    vaate1 = p.getInt(inUse(kJeans));
    vaate2 = p.getInt(inUse(kBoots));
    vaate3 = p.getInt(inUse(kJacket));
    visor = p.getInt(inUse(kVisor));
    helmet = p.getInt(inUse(kDesign));
    helmettype = p.getInt(kHelmettype);
    // Scene 0 dresses its rider at once; in other scenes start() just loads the numbers and the
    // dressing waits for a call.
    if (scene().buildIndex() == 0) vaihaenemy();
}

void clothesparent::vaihavaatteetpeliin() {
    dressRideRider();
}
void clothesparent::vaihavaatteetvarikolle() {
    dressRideRider();
}

void clothesparent::vaihaenemy() {
    engine::guard(this, "vaihaenemy",
                  [&] { dress(engine::need(enemyukko.get()), engine::need(enemyhelmet.get())); });
}

void clothesparent::dressRideRider() {
    // Both ride calls end up here, so the guard gets the same name whichever of them was used.
    engine::guard(this, "vaihavaatteetpeliin", [&] {
        BikeCamera& cam = engine::need(find(names::mainCamera)->getComponent<BikeCamera>(),
                                       "\"Main Camera\" has no ride camera");
        dress(engine::need(cam.skinmesh.get(), "the ride camera has no rider mesh"),
              engine::need(cam.myhelmet.get(), "the ride camera has no helmet"));
    });
}

void clothesparent::dress(engine::GameObject& mesh, engine::GameObject& holder) {
    engine::MeshRenderer& r = renderer(mesh);
    std::vector<std::shared_ptr<engine::Material>> set = r.sharedMaterials();
    // The list is brought to exactly five slots so that the writes to slots 1..4 below stay inside
    // it. A mesh with 2 materials gets its second one repeated in slots 2, 3 and 4; a mesh with
    // none starts from nulls.
    set.resize(kSlots, set.empty() ? nullptr : set.back());
    // A stored number outside its table leaves that slot as the rider wears it now.
    auto put = [&](int slot, std::shared_ptr<engine::Material> m) {
        if (m) set[static_cast<size_t>(slot)] = std::move(m);
    };
    // Slot numbers do not follow the clothes type numbers: the jacket is type 3 but slot 1, and
    // gloves are type 0 but slot 2. This order must agree with slotOf. Slot 0 is not touched.
    put(1, entry(jackets, vaate3, "jacket"));
    put(2, entry(gloves, vaate0, "gloves"));
    put(3, entry(jeans, vaate1, "jeans"));
    put(4, entry(boots, vaate2, "boots"));
    r.setSharedMaterials(set);
    // mats is rebuilt from the list just applied, with an empty name for a slot that has no
    // material.
    mats.clear();
    for (const auto& m : set) mats.push_back({m ? m->name : std::string(), m});

    const auto design = entry(helmetmaterials, helmet, "helmet design");
    const auto shield = entry(visors, visor, "visor");
    // Each helmet model gets the design and its first child the visor, even the models that stay
    // hidden, so a later change of model needs no new dressing.
    for (int k = 0; k < kHelmetModels; ++k) {
        engine::GameObject& model = *holder.child(k);
        wear(model, design);
        wear(*model.child(0), shield);
    }
    // The model number is read from the preferences at this moment, unlike the clothes numbers,
    // which come from the fields filled in start().
    showHelmet(holder, prefs().getInt(kHelmettype));
}

REGISTER_COMPONENT(clothesparent) {
    using C = clothesparent;
    REGISTER_FIELD(helmetmaterials);
    REGISTER_FIELD(visors);
    REGISTER_FIELD(gloves);
    REGISTER_FIELD(jeans);
    REGISTER_FIELD(boots);
    REGISTER_FIELD(jackets);
    REGISTER_FIELD(visoria);
    REGISTER_FIELD(helmettii);
    REGISTER_FIELD(vaate0);
    REGISTER_FIELD(vaate1);
    REGISTER_FIELD(vaate2);
    REGISTER_FIELD(vaate3);
    REGISTER_FIELD(visor);
    REGISTER_FIELD(helmet);
    REGISTER_FIELD(helmettype);
    REGISTER_FIELD(mats);
    REGISTER_FIELD(enemyhelmet);
    REGISTER_FIELD(enemyukko);
    REGISTER_FIELD(enemyvaate1);
    REGISTER_FIELD(enemyvaate3);
    c.method("vaihavaatteetpeliin", &C::vaihavaatteetpeliin);
    c.method("vaihavaatteetvarikolle", &C::vaihavaatteetvarikolle);
    c.method("vaihaenemy", &C::vaihaenemy);
}

}  // namespace game
