#include "game/ridestart/tutohelper.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {
// The help texts go on the on-screen controls and on the gear buttons.
constexpr int kControlsChild = 2;
}  // namespace

void tutohelper::start() {
    obj().sendMessage(messages::alkaajo);
}

engine::Sequence tutohelper::alkaajo() {
    co_await engine::waitSeconds(2);
    mopo = find(names::mopo);
    // A network ride's moped carries the player's nickname; the ride camera follows it.
    if (!mopo)
        if (auto cam = find(names::mainCamera))
            if (auto* follow = cam->getComponent<BikeCamera>()) mopo = follow->target;
    ready = 1;
    engine::GameObject& canvas = *find(names::canvas);
    engine::GameObject* text = instantiate(helptext1, canvas.position(), canvas.rotation());
    text->setName(std::string(names::helptext1));
    engine::GameObject& controls = *find(names::control)->child(kControlsChild);
    text->setParent(&controls, false);
    text->setLocalPosition({0, 0, 0});
    crashProtection(true);
}

void tutohelper::update() {
    if (ready != 1 || !mopo) return;
    BikeControl* bike = mopo->getComponent<BikeControl>();
    if (!bike || !(bike->Wheelie > kWheelieAngle)) return;
    ready = 2;
    time().timeScale = kSlowMotion;
    // Without the canvas or the gear buttons the second text is left out, but the slow motion
    // still ends and the first text still goes.
    auto canvas = find(names::canvas);
    if (canvas && helptext2) {
        engine::GameObject* text = instantiate(helptext2, canvas->position(), canvas->rotation());
        if (auto gears = find(names::gearsparent)) {
            text->setParent(gears.get(), false);
            text->setLocalPosition({0, 0, 0});
        }
    }
    obj().sendMessage(messages::alkaajo2);
    if (auto first = find(names::helptext1)) destroy(first.get());
}

engine::Sequence tutohelper::alkaajo2() {
    co_await engine::waitSeconds(3);
    time().timeScale = 1;
    obj().sendMessage(messages::alkaajo3);
}

engine::Sequence tutohelper::alkaajo3() {
    co_await engine::waitSeconds(10);
    time().timeScale = 1;
    if (!mopo) co_return;  // a restart took the moped: the tutorial stays, doing nothing
    crashProtection(false);
    destroy(gameObject());
}

void tutohelper::crashProtection(bool on) {
    BikeControl& bike =
        engine::need(mopo->getComponent<BikeControl>(), "the moped has no BikeControl");
    on ? bike.ekakertapaalle() : bike.ekakertapaaltapois();
}

REGISTER_COMPONENT(tutohelper) {
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(ready);
    REGISTER_FIELD(helptext1);
    REGISTER_FIELD(helptext2);
    c.method("alkaajo", &tutohelper::alkaajo);
    c.method("alkaajo2", &tutohelper::alkaajo2);
    c.method("alkaajo3", &tutohelper::alkaajo3);
}

}  // namespace game
