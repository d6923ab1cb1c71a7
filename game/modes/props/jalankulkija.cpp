/*
 * Swaps a standing pedestrian for the lying "katumies" object, hands the outfit over and reports
 * the hit; the trigger and a direct kaada call share the same path.
 */
#include "game/modes/props/jalankulkija.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/modes/props/kustomointi.h"

namespace game {

void jalankulkija::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* moped = find(names::mopo).get();
    if (moped && other.gameObject()->isChildOf(moped)) kaada();
}

void jalankulkija::kaada() {
    // A second collider of the moped or a repeated call finds the object already destroyed, so one
    // pedestrian gives one hit.
    if (obj().destroyed()) return;
    destroy(gameObject());
    engine::GameObject* down = instantiate("katumies", obj().position(), obj().rotation());
    if (!down) {
        engine::log("no knocked-down pedestrian to show");
        return;
    }
    const kustomointi* worn = getComponent<kustomointi>();
    if (auto* look = down->getComponentInChildren<kustomointi>(); look && worn) {
        // The same outfit; the lying model keeps its ragdoll flag.
        look->onkolakkia = worn->onkolakkia;
        look->hattu = worn->hattu;
        look->takki = worn->takki;
        look->housut = worn->housut;
        look->kengat = worn->kengat;
        look->lisa = worn->lisa;
        look->parta = worn->parta;
        look->tukka = worn->tukka;
        // A kustomointi with onkoragdol set returns from start before showing anything, so the
        // copied outfit has to be shown here.
        look->vaiha();
    }
    if (engine::GameObject* tasks = find("taskmanager").get())
        tasks->sendMessage(messages::ihminenosuu);
}

REGISTER_COMPONENT(jalankulkija) {
    c.method("kaada", &jalankulkija::kaada);
}

}  // namespace game
