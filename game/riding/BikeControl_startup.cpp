// The start step and the start-up's later steps, each the start-up part's (BikeStartup); the
// trailer of an event ride and the network ride's stubs.
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/riding/BikeCamera.h"
#include "game/riding/BikeControl.h"

namespace game {

void BikeControl::start() {
    startup.start(*this);
}

engine::Sequence BikeControl::tarkastarengas() {
    co_await engine::waitSeconds(0.2f);
    startup.swingarm(*this);
}

engine::Sequence BikeControl::findparts2() {
    co_await engine::waitSeconds(0.6f);
    startup.riderRig(*this);
}

engine::Sequence BikeControl::tarkastaalkulevel() {
    co_await engine::waitSeconds(1.0f);
    startup.energyReserve(*this);
}

void BikeControl::lataaeventit() {
    obj().sendMessage(messages::lataaromut);
}

engine::Sequence BikeControl::lataaromut() {
    co_await engine::waitSeconds(1.0f);
    engine::GameObject& canvas = need(find(names::canvas).get(), "no Canvas");
    engine::GameObject& moped = need(find(names::mopo).get(), "no mopo");
    engine::GameObject& trailer =
        need(instantiate("trailer2", canvas.position(), canvas.rotation()), "no trailer2");
    trailer.setPosition(moped.position() - moped.forward() * 3.0f);
    trailer.setLocalEulerAngles(moped.localEulerAngles());
    trailer.setName("trailer");
    auto& cam = need(find(names::mainCamera)->getComponent<BikeCamera>(), "no BikeCamera");
    cam.Switch = 0;
    cam.distance = 5;
    cam.height = 2;
}

void BikeControl::joinas() {
    engine::log("lahetti joinas");
}

}  // namespace game
