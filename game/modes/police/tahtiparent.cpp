/*
 * Turns the length of a chase into rising police pressure. Nothing counts until laskeenyt sets
 * jahtaako; from then on fixedUpdate adds one to timer each physics step, and laski holds the last
 * stage reached so that a stage's work runs once. Stages light the star row and act on the
 * children of policeparent by index.
 */
#include "game/modes/police/tahtiparent.h"

#include "engine/assets/fields.h"
#include "engine/core/failure.h"
#include "game/modes/police/policecar.h"

namespace game {

namespace {
// Physics steps after the chase start at which the stages come (40, 100, 200 and 300 s).
constexpr float kStage1 = 2000, kStage2 = 5000, kStage3 = 10000, kStage4 = 15000;
}  // namespace

void tahtiparent::light(int upTo) {
    engine::Ref<engine::Image>* row[] = {&tahti0, &tahti1, &tahti2, &tahti3, &tahti4};
    for (int k = 0; k <= upTo; ++k)
        if (*row[k]) (*row[k])->sprite = tahti;
}

void tahtiparent::switchOn(std::initializer_list<int> cars) {
    engine::GameObject& group = engine::need(policeparent.get(), "no police group");
    for (int k : cars)
        if (engine::GameObject* c = group.child(k)) c->setActive(true);
}

// Reaches children 0 to 2 at stages three and four, so those cars gain 20 in all while cars 3 to 6
// get nothing from it.
void tahtiparent::speedUp() {
    engine::GameObject& group = engine::need(policeparent.get(), "no police group");
    for (int k = 0; k < 3; ++k)
        if (engine::GameObject* c = group.child(k))
            if (auto* car = c->getComponent<policecar>()) car->vauhtia();
}

void tahtiparent::fixedUpdate() {
    if (jahtaako != 1) return;
    timer += 1;
    // Each stage also asks for its own laski: a timer of 12000 at laski 0 still takes stage one
    // first, then one stage a step.
    if (timer > kStage4 && laski == 3) {
        light(4);
        laski = 4;
        // The stars go whatever the group's state: the row stays lit, nothing escalates.
        engine::guard(this, "tahtiparent", [&] {
            switchOn({3, 4, 5, 6});
            speedUp();
        });
        destroy(this);
    } else if (timer > kStage3 && laski == 2) {
        light(3);
        laski = 3;
        speedUp();
    } else if (timer > kStage2 && laski == 1) {
        light(2);
        laski = 2;
        switchOn({2});
    } else if (timer > kStage1 && laski == 0) {
        light(1);
        laski = 1;
        switchOn({1});
    } else {
        // Runs on the steps that reach no stage; it sets the first star and leaves higher ones
        // lit.
        light(0);
    }
}

REGISTER_COMPONENT(tahtiparent) {
    using T = tahtiparent;
    REGISTER_FIELD(jahtaako);
    REGISTER_FIELD(timer);
    REGISTER_FIELD(laski);
    REGISTER_FIELD(tahti0);
    REGISTER_FIELD(tahti1);
    REGISTER_FIELD(tahti2);
    REGISTER_FIELD(tahti3);
    REGISTER_FIELD(tahti4);
    REGISTER_FIELD(tahti);
    REGISTER_FIELD(policeparent);
    c.method("laskeenyt", &T::laskeenyt);
}

}  // namespace game
