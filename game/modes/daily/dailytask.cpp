/*
 * Counts wheelie distance frame by frame against a daily goal and pays the reward once. start
 * loads the stored state, then either removes the object or hangs up the meter and sends etsimopo,
 * which finds the moped and the slider two seconds later and sets ready to 1. From then on ready
 * is the gate: update closes it when the moped is lost or the goal is passed, and etsimopo opens
 * it again. palkitse plays the coin effects and finally removes the object.
 */
#include "game/modes/daily/dailytask.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Slider.h"
#include "game/common/keys.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {
constexpr const char* kProgress = "keulamaara";
constexpr const char* kMeter = "dailytaskmeter";
constexpr const char* kPraise = "kehu2";

// A template placed under a parent at its origin, named as the template.
engine::GameObject& placeUnder(const engine::Component& c, const char* templ,
                               engine::GameObject& parent) {
    engine::GameObject& o = engine::need(
        c.instantiate(templ, parent.position(), parent.rotation()), "no such template");
    o.setParent(&parent, true);
    o.setLocalPosition({0, 0, 0});
    // etsimopo looks the meter up by this name, so the copy must carry exactly the template's
    // name.
    o.setName(templ);
    return o;
}
}  // namespace

void dailytask::start() {
    coinobject = find("coins");
    sound1 = find(names::sound1);
    suoritettu = prefs().getInt(keys::dailytaskdone);
    limit = prefs().getInt(keys::dailytasklimit);
    keulamaara = prefs().getFloat(kProgress);
    if (keulamaara >= static_cast<float>(limit)) {
        suoritettu = 1;
        prefs().setInt(keys::dailytaskdone, 1);
    }
    if (suoritettu == 1) {
        destroy(gameObject());
        return;
    }
    obj().sendMessage(messages::etsimopo);
    placeUnder(*this, kMeter,
               engine::need(find("settingsbutton").get(), "no settingsbutton for the meter"));
}

engine::Sequence dailytask::etsimopo() {
    co_await engine::waitSeconds(2);
    mopo = find(names::mopo);
    engine::GameObject& meter = engine::need(find(kMeter).get(), "no daily task meter");
    energyslider =
        &engine::need(meter.child(0)->getComponent<engine::Slider>(), "meter without slider");
    energyslider->maxValue = static_cast<float>(limit);
    // Set last, so update does not count before the moped and the slider have been looked up.
    ready = 1;
}

void dailytask::update() {
    if (ready != 1) return;
    BikeControl* bike =
        mopo && !mopo->destroyed() ? mopo->getComponent<BikeControl>() : nullptr;
    if (!bike) {
        // Respawn or scene change: nothing is counted or paid until the moped is back.
        ready = 0;
        obj().sendMessage(messages::etsimopo);
        return;
    }
    speed = bike->speed;
    Wheelie = bike->Wheelie;
    // At speed 60 a wheelie frame adds 60 * 0.005 = 0.3, so a goal of 100 takes about 334 such
    // frames. The sum stays in this field until tallennamaara stores it.
    if (Wheelie > 1) keulamaara += speed * 0.005f;
    if (energyslider) energyslider->setValue(keulamaara);
    if (keulamaara > static_cast<float>(limit)) {
        ready = 0;
        // Paid in the same step the day is marked done, so no later step can lose the reward.
        prefs().setInt(keys::dailytaskdone, 1);
        bike->palkitse2();
        if (engine::GameObject* canvas = find(names::canvas).get())
            placeUnder(*this, kPraise, *canvas);
        obj().sendMessage(messages::palkitse);
    }
}

// Five rounds 0.3 s apart, the first after 0.3 s, so the object goes about 1.5 s after the start.
// Both refs are tested in each round because their objects can disappear during a wait.
engine::Sequence dailytask::palkitse() {
    co_await engine::waitSeconds(0.3f);
    for (int i = 0; i < 5; ++i) {
        if (i > 0) co_await engine::waitSeconds(0.3f);
        if (auto* a = coinobject ? coinobject->getComponent<engine::Animation>() : nullptr) a->play();
        if (sound1) sound1->sendMessage(messages::soitacoinii);
    }
    destroy(gameObject());
}

void dailytask::tallennamaara() {
    prefs().setFloat(kProgress, keulamaara);
}

REGISTER_COMPONENT(dailytask) {
    using D = dailytask;
    REGISTER_FIELD(suoritettu);
    REGISTER_FIELD(limit);
    REGISTER_FIELD(keulamaara);
    REGISTER_FIELD(ready);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(speed);
    REGISTER_FIELD(Wheelie);
    REGISTER_FIELD(energyslider);
    REGISTER_FIELD(coinobject);
    REGISTER_FIELD(sound1);
    c.method("etsimopo", &D::etsimopo);
    c.method("palkitse", &D::palkitse);
    c.method("tallennamaara", &D::tallennamaara);
}

}  // namespace game
