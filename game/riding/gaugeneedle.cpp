#include "game/riding/gaugeneedle.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/common/maps.h"
#include "game/online/network/netride.h"
#include "game/riding/BikeControl.h"

namespace game {

// A network ride removes the gauges of mopeds another player drives.
void gaugeneedle::start() {
    if (!scenes::isNetworkRide(scene().buildIndex()) || !mopo) return;
    engine::GameObject* root = mopo.get();
    while (root->parent()) root = root->parent();
    if (!netride::ownedLocally(*root)) destroy(this);
}

namespace {
// The readout is a text standing on the dial; a flat UI text is taken as well.
void showText(engine::GameObject& o, const std::string& s) {
    if (auto* t = o.getComponent<engine::TextMesh>()) {
        if (t->text != s) t->text = s;
    } else if (auto* u = o.getComponent<engine::Text>()) {
        if (u->text != s) u->text = s;
    }
}
}  // namespace

std::string gaugeneedle::speedText(float speed, int onkomopo) {
    if (speed <= 1) return "0";
    return engine::formatPattern(onkomopo == 1 ? speed : speed * 1.5f, "#");
}

// The text is the shown speed's seven significant digits rounded to a whole number. Away from a
// half (further than those digits can move it) that is the speed itself rounded half up, so two
// speeds with the same floor(shown + 0.5) read the same; -1 stands for the "0" at a crawl. Close
// to a half, or past a million, the text is worked out afresh each time.
const std::string& gaugeneedle::shownSpeed() {
    const double shown = onkomopo == 1 ? speed : speed * 1.5f;
    long long whole = -1;
    if (!(speed <= 1)) {
        const bool plain = std::fabs(shown) < 1e6;  // false for NaN as well
        if (!plain || std::fabs(shown - std::floor(shown) - 0.5) < 1e-5 * std::max(1.0, shown)) {
            haveShown_ = false;
            return shown_ = speedText(speed, onkomopo);
        }
        whole = static_cast<long long>(std::floor(shown + 0.5));
    }
    if (!haveShown_ || whole != shownWhole_) {
        shown_ = speedText(speed, onkomopo);
        shownWhole_ = whole;
        haveShown_ = true;
    }
    return shown_;
}

void gaugeneedle::update() {
    if (scene().buildIndex() == scenes::garage) return;
    BikeControl* bike = mopo ? mopo->getComponent<BikeControl>() : nullptr;
    if (!bike) return;  // the moped went: the gauge just stops
    motorrpm = bike->drive.motorRPM;
    speed = bike->speed;

    if (mittaritype == 2) {
        if (nopeusneula) nopeusneula->setLocalEulerAngles({0, speed * 2.2f - 180, 0});
    } else if (speedtext) {
        showText(*speedtext, shownSpeed());
    }

    if (mittaritype == 0 || mittaritype == 2) {
        obj().setLocalEulerAngles({0, needleAngle(offset, motorrpm), 0});
    } else if (mittaritype == 1) {
        for (int k = 0; k < 10 && k < obj().childCount(); ++k)
            obj().child(k)->setActive(segmentLit(k, motorrpm));
    }
}

REGISTER_COMPONENT(gaugeneedle) {
    using G = gaugeneedle;
    c.field("mopo", &G::mopo);
    c.field("motorrpm", &G::motorrpm);
    c.field("speed", &G::speed);
    c.field("speedtext", &G::speedtext);
    c.field("mittaritype", &G::mittaritype);
    c.field("nopeusneula", &G::nopeusneula);
    c.field("offset", &G::offset);
    c.field("onkomopo", &G::onkomopo);
}

}  // namespace game
