// The fine-tuning recompute: the ride statistic keys of the moped on the stand plus its tuning
// give the tuned figures on the display sliders, and the stand moped shows the swingarm, wheel
// radius and sprockets of the tuning. It writes no key.
#include "engine/core/ref.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/ride_keys.h"
#include "game/garage/saadamopoa.h"
#include "game/riding/BikeControl.h"
#include "game/riding/siirtopalat.h"

namespace game {

namespace {

constexpr engine::Color kChosen{1, 1, 1, 1};
constexpr engine::Color kOther{0.5f, 0.5f, 0.5f, 1};

engine::Slider& slider(const engine::Component& c, std::string_view name) {
    return engine::need(c.find(name)->getComponent<engine::Slider>(), "object has no slider");
}

// Finds an object by name and returns its component as a reference. The recompute reaches the
// stand moped and the display through this and slider(), so a lookup that fails stops it at that
// step.
template <class T>
T& on(const engine::Component& c, std::string_view object) {
    return engine::need(c.find(object)->getComponent<T>(), "object lacks the component");
}

void tint(const engine::Component& c, const char* name, engine::Color colour) {
    on<engine::Image>(c, name).color = colour;
}

void show(engine::GameObject& o, bool on) {
    o.setActive(on);
}

}  // namespace

saadamopoa::Base saadamopoa::readBase(int n) const {
    const engine::Prefs& p = prefs();
    Base b;
    b.A = static_cast<float>(p.getInt(keys::arvoacc));
    b.S = static_cast<float>(p.getInt(keys::arvospeed));
    b.E = static_cast<float>(p.getInt(keys::arvoendo));
    b.W = static_cast<float>(p.getInt(keys::arvowheelie));
    b.M = static_cast<float>(p.getInt(keys::arvomaxwheeliespeed));
    b.G = p.getInt(keys::maxkekevaihe);
    b.R = static_cast<float>(p.getInt(keys::arvogrip));
    // The keys still hold what the last save made of them: the tuning starts again from the
    // figures that save started from, so saving twice does not add the tuning twice.
    const Saved& s = saved_;
    // The moped and all six compared keys must match the last save. One different key means the
    // statistics were written anew, and the values just read become the base. If an acceleration
    // of 100 was saved as 120 with turbo pressure 1, the next recompute finds 120, starts from 100
    // again and gets 120, not 140.
    if (s.valid && s.mopo == n && s.acc == p.getInt(keys::arvoacc) &&
        s.speed == p.getInt(keys::arvospeed) && s.endo == p.getInt(keys::arvoendo) &&
        s.wheelie == p.getInt(keys::arvowheelie) && s.gears == b.G &&
        s.grip == p.getInt(keys::arvogrip))
        return s.base;
    return b;
}

void saadamopoa::showTurboLock(bool turbo) {
    slider(*this, "turboslider").interactable = turbo;
    setLabel(*find("turboslidertextia"), turbo ? "" : "Install turbo to unlock");
}

void saadamopoa::highlight(const char* chosen, const char* a, const char* b, const char* c) {
    for (const char* name : {a, b, c}) tint(*this, name, name == chosen ? kChosen : kOther);
}

void saadamopoa::moveRearWheel(float back, int level) {
    engine::GameObject& wheel = *find("WheelBack");
    // The offset is taken from the untuned position, not from where the wheel is now, so repeated
    // recomputes do not push it further back each time. The recompute must therefore fill
    // takarenkaanalkuarvo before it calls this.
    const engine::Vec3 p = takarenkaanalkuarvo;
    wheel.setLocalPosition({p.x, p.y, p.z - back});
    on<siirtopalat>(*this, "chassisparent").siirra(level);
}

void saadamopoa::showResults() {
    // Sets a slider without its change notification. The turbo, suspension and tyre sliders are
    // also the player's controls, and a notification from here would look like a new choice.
    auto put = [this](const char* name, float v) { slider(*this, name).setValueWithoutNotify(v); };
    put("accslider", kiihtyvyys);
    put("topspeedslider", maxspeed);
    put("maxwheeliespeedslider", maxkeulintanopeus);
    put("wheeliespeedslider", keulintanopeus);
    put("maxwheeliegearslider", static_cast<float>(kekevaihe));
    put("gripslider", grip);
    put("endoslider", endomaara);
    put("turboslider", turbopressure);
    put("frontsusslider", frontsus);
    put("backsusslider", backsus);
    put("tyrepressureslider", tyrepressure);
}

void saadamopoa::showSprockets(int g) {
    // The child order differs from the gearing values: -1 shows child 2, 1 shows child 1, and any
    // other value shows child 0. Both holders use the same index, so sprocket and chain match.
    const int shown = g == -1 ? 2 : g == 1 ? 1 : 0;
    for (const char* holder : {"ratasparent", "ketjuparent"}) {
        engine::GameObject& h = *find(holder);
        for (int i = 0; i < 3; ++i) show(engine::need(h.child(i)), i == shown);
    }
}

void saadamopoa::recompute() {
    // Cleared first and set again only after the tuned figures are in place. A lookup that fails
    // on the way leaves it false, so valmis() does not report a half-done set as finished.
    finished_ = false;
    const engine::Prefs& p = prefs();
    // 1. What is stored now.
    mopo = p.getInt(keys::mopo);
    const int n = mopo;
    float t = p.getFloat(keys::numbered(keys::turbopaine, n));
    frontsus = p.getFloat(keys::numbered(keys::frontsus, n));
    backsus = p.getFloat(keys::numbered(keys::backsus, n));
    base_ = readBase(n);
    float A = base_.A, S = base_.S, E = base_.E, W = base_.W, M = base_.M;
    int G = base_.G;
    tyrepressure = p.getFloat(keys::numbered(keys::tyrepressure, n));
    swingarm = p.getInt(keys::numbered(keys::swingarm, n));
    const int g = p.getInt(keys::numbered(keys::gearingarvo, n));
    const int m = p.getInt(keys::numbered(keys::moottorinkoko, n));

    // 2. Only a fitted turbo (engine level above 4) takes pressure.
    const bool turbo = p.getInt(keys::partLevel(2, n)) > 4;
    // The stored pressure is ignored here, not erased. The local t becomes 0, so it adds nothing
    // below and the turbo slider shows 0.
    if (!turbo) t = 0;
    showTurboLock(turbo);

    // 3. Gearing, turbo and motor size.
    const float gf = static_cast<float>(g), mf = static_cast<float>(m);
    // These sums work on local copies of the base. With gearing -1, pressure 1 and motor size 1, A
    // gains 20 + 20 + 5 = 45, M gains 20, S gains -20 + 20 + 5 = 5 and W gains 8.
    A = A - 20 * gf + 20 * t + 5 * mf;
    M = M - 5 * gf + 10 * t + 5 * mf;
    S = S + 20 * gf + 20 * t + 5 * mf;
    W = W - 5 * gf + 2 * t + mf;

    // 4. Gearing and grip.
    float R = base_.R;
    if (g == -1) R += 5;
    else if (g == 1) R -= 30;
    highlight(g == -1 ? "saatokuva2" : g == 1 ? "saatokuva3" : "saatokuva1", "saatokuva1",
              "saatokuva2", "saatokuva3");

    // 5. Turbo pressure thresholds.
    engine::GameObject& warning = engine::need(find("turbodangerparent")->child(0));
    // Both limits are strict and only one band applies. Pressure 2.0 adds one gear and 20 grip
    // without the warning, exactly 2.5 still belongs to that band, and exactly 1.5 adds nothing.
    if (turbo && t > 2.5f) {
        G += 2;
        R += 30;
        show(warning, true);
    } else if (turbo && t > 1.5f) {
        G += 1;
        R += 20;
        show(warning, false);
    } else {
        show(warning, false);
    }

    // 6. Where the rear wheel sits untuned.
    takarenkaanalkuarvo = on<BikeControl>(*this, "mopo1").takarenkaanalkuarvo;

    // 7. Swingarm length.
    if (swingarm >= 2) {
        // Can cancel the gear won from the turbo: pressure 2.0 adds 1 and the longest swingarm
        // takes it away, while their grip gains of 20 each add up to 40.
        G -= 1;
        R += 20;
        E -= 20;
        W -= 10;
        M -= 20;
        moveRearWheel(0.05f, 2);
    } else if (swingarm == 1) {
        E -= 10;
        R += 10;
        W -= 5;
        M -= 10;
        moveRearWheel(0.02f, 1);
    } else {
        // Needed for the standard length too: it puts the wheel and chassis back after a longer
        // swingarm was shown.
        moveRearWheel(0, 0);
    }
    highlight(swingarm >= 2 ? "saatokuva6" : swingarm == 1 ? "saatokuva5" : "saatokuva4",
              "saatokuva4", "saatokuva5", "saatokuva6");

    // 8. Motor size: its warning only.
    highlight(m == 2 ? "saatokuva9" : m == 1 ? "saatokuva8" : "saatokuva7", "saatokuva7",
              "saatokuva8", "saatokuva9");
    // Called with false as well, so the warning goes away when a smaller motor is chosen. The
    // figures already counted the motor size in step 3.
    show(engine::need(find("turbodangerparent2")->child(0)), m == 2);

    // 9. Suspension travel.
    if (frontsus > 0.31f) {
        W += 2;
        E -= 10;
        R -= 5;
    } else if (frontsus < 0.29f) {
        W -= 2;
        R += 5;
        E += 10;
    }
    // Front and back are judged apart and their effects add up. Values from 0.29 to 0.31 change
    // nothing. A high front with a low back gives W +4, E -20 and R -15; the reverse gives W -4, E
    // +20 and R +15.
    if (backsus > 0.31f) {
        W -= 2;
        E += 10;
        R += 10;
    } else if (backsus < 0.29f) {
        W += 2;
        R -= 10;
        E -= 10;
    }

    // 10. Tyre pressure: soft tyres are smaller and slower.
    alkuprenkaankoko = on<BikeControl>(*this, "mopo1").bikeWheels.setting.Radius;
    const float pr = tyrepressure;
    auto& back = on<engine::WheelCollider>(*this, "WheelBackWheelCollider");
    if (pr < 0.95f) {
        // Scales the speed after gearing, turbo and motor size were added, so this must stay
        // behind step 3. At pressure 0.8 a speed of 200 becomes 160, and a radius of 0.3 becomes
        // 0.216 in front and 0.192 at the back. From 0.95 up the speed is left alone and both
        // radii scale by the pressure.
        S *= pr;
        R -= 30;
        on<engine::WheelCollider>(*this, "WheelFrontWheelCollider").radius =
            alkuprenkaankoko * (pr * 0.9f);
        back.radius = alkuprenkaankoko * (pr * 0.8f);
    } else {
        back.radius = alkuprenkaankoko * pr;
        on<engine::WheelCollider>(*this, "WheelFrontWheelCollider").radius =
            alkuprenkaankoko * pr;
    }

    // 11. The tuned set.
    kiihtyvyys = A;
    maxspeed = S;
    endomaara = E;
    keulintanopeus = W;
    maxkeulintanopeus = M;
    kekevaihe = G;
    grip = R;
    turbopressure = t;
    // Set before the sliders and sprockets are touched, because the figures are complete here
    // whatever the display does.
    finished_ = true;
    showResults();

    // 12. Sprocket and chain of the gearing; a moped without them shows none.
    try {
        showSprockets(g);
    } catch (const engine::MissingObject&) {
    }
}

}  // namespace game
