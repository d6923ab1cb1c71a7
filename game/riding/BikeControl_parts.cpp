#include "game/riding/BikeFittedParts.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/names.h"
#include "game/riding/BikeControl.h"
#include "game/riding/bike_fields.h"

namespace game {

namespace {

struct Mount {
    std::string model;         // template name
    std::string_view tag;      // of the installed model: how earlier ones are found
    std::string_view at;       // scene object whose pose the model is created at
    std::string_view on;       // scene object it is attached to (rides other than network ones)
    ObjRef BikeFittedParts::*own;  // the moped's own mount (network rides)
};

// The models of part type t, number n on moped N; empty for a type rides do not show.
std::vector<Mount> mountsOf(int t, int n, int N) {
    const std::string num = std::to_string(n);
    switch (t) {
        case 0:
            return {{"vanneparentetu0" + num, "etuvanne", names::wheelFront, names::wheelFront1,
                     &BikeFittedParts::etuvanteenpaikka},
                    {"vanneparenttaka0" + num, "takavanne", names::wheelBack, names::wheelBack1,
                     &BikeFittedParts::takavanteenpaikka}};
        case 1:
            return {{"vannekehaetu0" + num, "etukumi", names::wheelFront, names::wheelFront1,
                     &BikeFittedParts::etukumenpaikka},
                    {"vannekehataka0" + num, "takakumi", names::wheelBack, names::wheelBack1,
                     &BikeFittedParts::takakumenpaikka}};
        case 2:
            return {{"putkiparent" + std::to_string(N) + num, "putkiparent", names::putkenpaikka,
                     names::putkenpaikka, &BikeFittedParts::putkenpaikka}};
        default:
            return {};
    }
}

}  // namespace

void BikeControl::lataamunosat() {
    parts.install(*this, false);
}

void BikeControl::lataamunosatonline() {
    parts.install(*this, true);
}

// Nothing of a part is removed until every model of it exists; the other parts are still fitted.
void BikeFittedParts::install(BikeControl& b, bool network) {
    auto& templates = b.engine().templates();
    for (int t = 0; t <= 2; ++t) {
        osatype = t;
        const int n = b.prefs().getInt(keys::partLevel(t, b.mopo));
        if (b.osatkaytossa.size() <= static_cast<size_t>(t)) b.osatkaytossa.resize(t + 1);
        b.osatkaytossa[t] = n;
        if (n < 1) continue;
        const std::vector<Mount> mounts = mountsOf(t, n, b.mopo);
        bool complete = true;
        for (const Mount& m : mounts) complete = complete && templates.exists(m.model);
        if (!complete) continue;
        for (const Mount& m : mounts) {
            respawns = {};
            for (engine::GameObject* o : b.scene().findAllWithTag(m.tag)) respawns.push_back(o);
            // In a network ride only our own moped's pieces go; the other riders keep theirs.
            // The local player owns exactly the moped this controller drives.
            for (const ObjRef& o : respawns)
                if (!network || o->root() == &b.obj()) b.destroy(o.get());
        }
        for (const Mount& m : mounts) {
            engine::GameObject* at = b.find(m.at).get();
            engine::GameObject* on = network ? (this->*m.own).get() : b.find(m.on).get();
            if (!at || !on) continue;
            engine::GameObject* model = b.instantiate(m.model, at->position(), at->rotation());
            model->setParent(on, true);
            model->setLocalPosition({0, 0, 0});
            model->setLocalEulerAngles({0, 0, 0});
            model->setLocalScale({1, 1, 1});
        }
        if (t == 2 && b.aaniparent && b.aaniparent->childCount() > 0) {
            engine::GameObject* variants = b.aaniparent->child(0);
            const int variant = n == 5 ? 1 : n == 4 ? 0 : -1;
            if (variant >= 0 && variants->childCount() > variant)
                variants->child(variant)->setActive(true);
        }
    }
}

void BikeControl::registerParts(engine::ClassBuilder<BikeControl>& c) {
    using B = BikeControl;
    BIKE_PART_FIELD(parts, osatype);
    BIKE_PART_FIELD(parts, respawns);
    BIKE_PART_FIELD(parts, etuvanteenpaikka);
    BIKE_PART_FIELD(parts, takavanteenpaikka);
    BIKE_PART_FIELD(parts, etukumenpaikka);
    BIKE_PART_FIELD(parts, takakumenpaikka);
    BIKE_PART_FIELD(parts, putkenpaikka);
    c.method("lataamunosat", &B::lataamunosat);
    c.method("lataamunosatonline", &B::lataamunosatonline);
}

}  // namespace game
