/*
 * Draws an outfit as child indices, then shows it by switching those children on. start draws and
 * calls vaiha, which uses the fields as they stand, so jalankulkija can fill them from another
 * pedestrian and call it alone.
 */
#include "game/modes/props/kustomointi.h"

#include "engine/assets/fields.h"
#include "engine/core/random.h"
#include "game/modes/props/graphics_level.h"

namespace game {

void kustomointi::start() {
    if (onkoragdol != 0) return;
    engine::Random& r = random();
    onkolakkia = r.range(0, 2);
    hattu = r.range(0, kHatCount);
    takki = r.range(0, kWearCount);
    housut = r.range(0, kWearCount);
    kengat = r.range(0, kWearCount);
    lisa = r.range(0, kExtraCount);
    tukka = r.range(0, kHeadCount);
    parta = r.range(0, kHeadCount);
    vaiha();
}

void kustomointi::vaiha() {
    engine::GameObject* self = gameObject();
    if (onkolakkia == 1) switchChild(obj().child(kHats), hattu, true);
    for (auto [first, pick] : {std::pair{kJackets, takki}, std::pair{kTrousers, housut},
                               std::pair{kShoes, kengat}}) {
        // The default goes off before the pick comes on, since a pick of 0 is the default itself:
        // takki 0 turns child 29 off and on again, takki 2 leaves 31 showing.
        switchChild(self, first, false);
        switchChild(self, first + pick, true);
    }
    engine::GameObject* extras = obj().child(kExtras);
    for (int d : kExtraDefaults) switchChild(extras, d, false);
    switchChild(extras, lisa, true);
    // The model's own beard and hair make way for the drawn ones.
    engine::GameObject* head = obj().child(kHead);
    switchChild(head, kBeardDefault, false);
    switchChild(head, kHairDefault, false);
    switchChild(head, parta, true);
    // Hair styles lie at 46 to 60 with the default 55 among them, so tukka 9 brings back what was
    // switched off above.
    switchChild(head, kHairFirst + tukka, true);
}

REGISTER_COMPONENT(kustomointi) {
    using K = kustomointi;
    REGISTER_FIELD(onkoragdol);
    REGISTER_FIELD(onkolakkia);
    REGISTER_FIELD(hattu);
    REGISTER_FIELD(takki);
    REGISTER_FIELD(housut);
    REGISTER_FIELD(kengat);
    REGISTER_FIELD(lisa);
    REGISTER_FIELD(parta);
    REGISTER_FIELD(tukka);
    c.method("vaiha", &K::vaiha);
}

}  // namespace game
