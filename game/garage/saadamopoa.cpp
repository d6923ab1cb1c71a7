/*
 * Keeps the fine tuning of the mopeds: option buttons and sliders store a choice under a key
 * numbered by mopo, then start a delayed recompute. Both end in ootahetkijalataa, which leads
 * through lataatunet and lataatunett to recompute. The resulting figures stay in fields until
 * talletatuneet copies them to the ride keys, and it refuses while valmis is false. A change of
 * the base figures calls uusipohja, which makes the last save invalid.
 */
#include "game/garage/saadamopoa.h"

#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Slider.h"
#include "game/common/keys.h"
#include "game/common/ride_keys.h"
#include "game/ridestart/sound1.h"

namespace game {

namespace {

// The slider's value to two decimals; 0 for a missing slider, which the stores treat as a
// failed read.
float sliderValue(const engine::Component& c, std::string_view name) {
    auto o = c.find(name);
    if (!o) return 0;
    auto* s = o->getComponent<engine::Slider>();
    // Rounding can give 0 as well: a position of 0.004 is read as 0, just like a missing slider.
    return s ? saadamopoa::twoDecimals(s->value()) : 0;
}

}  // namespace

float saadamopoa::twoDecimals(float v) {
    // For example 1.237 becomes 123.7, rounds to 124 and comes back as 1.24.
    return std::round(v * 100.0f) / 100.0f;
}

void saadamopoa::start() {
    engine::Prefs& p = prefs();
    // The presence of the key is what counts, not its value. Later starts return here, so the
    // defaults below do not overwrite tuning already stored.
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

// Returns at once: the fields keep their earlier figures until the recompute has run, so a caller
// cannot read new ones straight after this.
void saadamopoa::lataatunet() {
    startSequence("lataatunett");
}

engine::Sequence saadamopoa::lataatunett() {
    co_await engine::waitSeconds(0.3f);
    recompute();
}

engine::Sequence saadamopoa::ootahetkijalataa() {
    // Together with the wait in lataatunett, the recompute comes about half a second after the
    // choice was stored.
    co_await engine::waitSeconds(0.2f);
    lataatunet();
}

// ---------------------------------------------------------------- option buttons

void saadamopoa::storeChoice(std::string_view word, int value) {
    engine::need(engine::need(sound1.get(), "no sound player").getComponent<game::sound1>(),
                 "sound player has no sounds")
        .soitaalennus();
    // Filed under this component's own mopo field, not under the current moped key, so the field
    // has to name the moped being tuned.
    prefs().setInt(keys::numbered(word, mopo), value);
    startSequence("ootahetkijalataa");
}

void saadamopoa::vaihagearing(int gearr) {
    storeChoice(keys::gearingarvo, gearr);
}

void saadamopoa::vaihaswingarm(int swingg) {
    storeChoice(keys::swingarm, swingg);
}

void saadamopoa::vaihamotorsize(int motorr) {
    storeChoice(keys::moottorinkoko, motorr);
}

// ---------------------------------------------------------------- slider stores

void saadamopoa::paivitapaineet() {
    // The slider is read when the sequence resumes and not now, so the value stored is where it
    // stands 0.2 seconds later.
    startSequence("paivittyypaine");
}

void saadamopoa::paivitaturbo() {
    startSequence("paivittyyturbo");
}

void saadamopoa::paivitaetuiskari() {
    startSequence("paivittyyetuiskari");
}

void saadamopoa::paivitatakaiskari() {
    startSequence("paivittyytakaiskari");
}

engine::Sequence saadamopoa::paivittyypaine() {
    co_await engine::waitSeconds(0.2f);
    const float v = sliderValue(*this, "tyrepressureslider");
    // A 0 would leave the ride without a tyre, so the default pressure of 1.0 is stored in its
    // place.
    prefs().setFloat(keys::numbered(keys::tyrepressure, mopo), v != 0 ? v : 1.0f);
    startSequence("ootahetkijalataa");
}

engine::Sequence saadamopoa::paivittyyturbo() {
    co_await engine::waitSeconds(0.2f);
    prefs().setFloat(keys::numbered(keys::turbopaine, mopo), sliderValue(*this, "turboslider"));
    startSequence("ootahetkijalataa");
}

void saadamopoa::storeSuspension(std::string_view sliderName, std::string_view wheel,
                                 std::string_view word) {
    // The moped is let loose on the stand but for its roll about its length.
    engine::need(find("mopo1")->getComponent<engine::Rigidbody>(), "moped has no body")
        .constraints = engine::RigidbodyConstraints::FreezeRotationZ;
    const float v = sliderValue(*this, sliderName);
    // A failed read stops here: the wheel, the stored value and the figures stay as they were,
    // though the body's constraints have already been changed.
    if (v == 0) return;
    auto& wc = engine::need(find(wheel)->getComponent<engine::WheelCollider>(), "no wheel");
    // The wheel on the stand gets the travel at once, so the change shows before the recompute.
    // The key below keeps the same value for later.
    wc.suspensionDistance = v;
    const engine::JointSpring spring = wc.suspensionSpring;
    wc.suspensionSpring = spring;
    prefs().setFloat(keys::numbered(word, mopo), v);
    startSequence("ootahetkijalataa");
}

engine::Sequence saadamopoa::paivittyyetuiskari() {
    co_await engine::waitSeconds(0.2f);
    storeSuspension("frontsusslider", "WheelFrontWheelCollider", keys::frontsus);
}

engine::Sequence saadamopoa::paivittyytakaiskari() {
    co_await engine::waitSeconds(0.2f);
    storeSuspension("backsusslider", "WheelBackWheelCollider", keys::backsus);
}

// ---------------------------------------------------------------- save

bool saadamopoa::valmis() const {
    // The number is compared too, because figures finished for one moped are stale once another
    // becomes the current one.
    return finished_ && mopo == prefs().getInt(keys::mopo);
}

void saadamopoa::uusipohja() {
    // Only the mark on the last save is dropped; the ride keys and the computed fields stay as
    // they are.
    saved_.valid = false;
}

void saadamopoa::talletatuneet() {
    // Until the recompute of the moped on the stand has finished, the fields hold figures no
    // computation made for it (at first a top speed of 1): the ride keys keep what they have.
    if (!valmis()) {
        engine::log("fine tuning of moped ", prefs().getInt(keys::mopo),
                    " is not computed yet: nothing saved");
        return;
    }
    using engine::mathf::roundToInt;
    // Collected in a local first, so saved_ holds the same rounded numbers that go into the keys.
    Saved s;
    s.valid = true;
    s.mopo = mopo;
    s.grip = roundToInt(grip);
    s.acc = roundToInt(kiihtyvyys);
    s.speed = roundToInt(maxspeed);
    s.endo = roundToInt(endomaara);
    s.wheelie = roundToInt(keulintanopeus);
    s.gears = kekevaihe;
    s.base = base_;
    engine::Prefs& p = prefs();
    p.setInt(keys::arvogrip, s.grip);
    p.setInt(keys::arvoacc, s.acc);
    p.setInt(keys::arvospeed, s.speed);
    p.setInt(keys::arvoendo, s.endo);
    p.setInt(keys::arvowheelie, s.wheelie);
    // This limit goes to its key only and is not kept in the Saved record.
    p.setInt(keys::maxkekespeed, roundToInt(maxkeulintanopeus));
    p.setInt(keys::maxkekevaihe, s.gears);
    // Replaced last, once the keys are written, which makes the save valid again after an
    // uusipohja.
    saved_ = s;
}

REGISTER_COMPONENT(saadamopoa) {
    using S = saadamopoa;
    REGISTER_FIELD(gearing);
    REGISTER_FIELD(turbopressure);
    REGISTER_FIELD(moottorinkoko);
    REGISTER_FIELD(swingarm);
    REGISTER_FIELD(frontsus);
    REGISTER_FIELD(backsus);
    REGISTER_FIELD(sound1);
    REGISTER_FIELD(kiihtyvyys);
    REGISTER_FIELD(maxspeed);
    REGISTER_FIELD(keulintanopeus);
    REGISTER_FIELD(maxkeulintanopeus);
    REGISTER_FIELD(kekevaihe);
    REGISTER_FIELD(tyrepressure);
    REGISTER_FIELD(grip);
    REGISTER_FIELD(endomaara);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(alkuprenkaankoko);
    REGISTER_FIELD(takarenkaanalkuarvo);
    // The strings given to startSequence in this file are names from this list, so a renamed
    // sequence has to change in both places. lataatunet and lataatunett differ by one letter: the
    // first starts the second.
    c.method("lataatunet", &S::lataatunet);
    c.method("lataatunett", &S::lataatunett);
    c.method("ootahetkijalataa", &S::ootahetkijalataa);
    c.method("vaihagearing", &S::vaihagearing);
    c.method("vaihaswingarm", &S::vaihaswingarm);
    c.method("vaihamotorsize", &S::vaihamotorsize);
    c.method("paivitapaineet", &S::paivitapaineet);
    c.method("paivitaturbo", &S::paivitaturbo);
    c.method("paivitaetuiskari", &S::paivitaetuiskari);
    c.method("paivitatakaiskari", &S::paivitatakaiskari);
    c.method("paivittyypaine", &S::paivittyypaine);
    c.method("paivittyyturbo", &S::paivittyyturbo);
    c.method("paivittyyetuiskari", &S::paivittyyetuiskari);
    c.method("paivittyytakaiskari", &S::paivittyytakaiskari);
    c.method("talletatuneet", &S::talletatuneet);
}

}  // namespace game
