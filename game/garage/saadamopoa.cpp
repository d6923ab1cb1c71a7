#include "game/garage/saadamopoa.h"

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/common/keys.h"
#include "game/common/ride_keys.h"

namespace game {

void saadamopoa::start() {
    engine::Prefs& p = prefs();
    if (p.hasKey(keys::arvotalustettu)) return;
    p.setInt(keys::arvotalustettu, 1);
    // Every moped of the list, 30 and 31 too: a ride reads its suspension travel and tyre
    // pressure from these keys, and a missing one would give no travel and no tyre.
    for (int n = 0; n < kFirstRunMopeds; ++n) {
        p.setInt(keys::numbered(keys::gearingarvo, n), 0);
        p.setFloat(keys::numbered(keys::turbopaine, n), 1.0f);
        p.setInt(keys::numbered(keys::moottorinkoko, n), 0);
        p.setFloat(keys::numbered(keys::frontsus, n), 0.3f);
        p.setFloat(keys::numbered(keys::backsus, n), 0.3f);
        p.setInt(keys::numbered(keys::swingarm, n), 0);
        p.setFloat(keys::numbered(keys::tyrepressure, n), 1.0f);
    }
}

void saadamopoa::lataatunet() {
    obj().sendMessage("lataatunett");
}

engine::Sequence saadamopoa::lataatunett() {
    co_await engine::waitSeconds(0.3f);
    // The window's recompute of the tuned figures comes with the fine-tuning controls.
    engine::log("fine tuning of moped ", prefs().getInt(keys::mopo), " not recomputed yet");
}

engine::Sequence saadamopoa::ootahetkijalataa() {
    co_await engine::waitSeconds(0.2f);
    lataatunet();
}

REGISTER_COMPONENT(saadamopoa) {
    using S = saadamopoa;
    c.field("gearing", &S::gearing);
    c.field("turbopressure", &S::turbopressure);
    c.field("moottorinkoko", &S::moottorinkoko);
    c.field("swingarm", &S::swingarm);
    c.field("frontsus", &S::frontsus);
    c.field("backsus", &S::backsus);
    c.field("sound1", &S::sound1);
    c.field("kiihtyvyys", &S::kiihtyvyys);
    c.field("maxspeed", &S::maxspeed);
    c.field("keulintanopeus", &S::keulintanopeus);
    c.field("maxkeulintanopeus", &S::maxkeulintanopeus);
    c.field("kekevaihe", &S::kekevaihe);
    c.field("tyrepressure", &S::tyrepressure);
    c.field("grip", &S::grip);
    c.field("endomaara", &S::endomaara);
    c.field("mopo", &S::mopo);
    c.field("alkuprenkaankoko", &S::alkuprenkaankoko);
    c.field("takarenkaanalkuarvo", &S::takarenkaanalkuarvo);
    c.method("lataatunet", &S::lataatunet);
    c.method("lataatunett", &S::lataatunett);
    c.method("ootahetkijalataa", &S::ootahetkijalataa);
}

}  // namespace game
