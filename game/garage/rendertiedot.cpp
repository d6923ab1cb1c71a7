/*
 * Turns a moped's base figures, part levels and part choices into statistics in the preference
 * store. In the garage, start refits the stored part models after a delay and lifts the loading
 * overlay; in other scenes the record removes itself. checkstatus makes this moped the current one
 * through lataamopontunet, which computes from levels, applies colours and starts the delayed fine
 * tuning. paivitamopontunet computes from the chosen variants instead, and the two share many
 * keys, so the later call decides. calculatepowers2 fills only fields and sliders, and
 * tallennastatsit stores the totals.
 */
#include "game/garage/rendertiedot.h"

#include <cmath>

#include "engine/assets/fields.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/common/keys.h"
#include "game/common/labels.h"
#include "game/common/maps.h"
#include "game/common/messages.h"
#include "game/common/names.h"
#include "game/common/ride_keys.h"
#include "game/common/saturating.h"
#include "game/garage/bikebutton.h"
#include "game/garage/four_type_parts.h"
#include "game/garage/levermenuparent.h"
#include "game/garage/rendercamera.h"
#include "game/garage/saadamopoa.h"

namespace game {

namespace {

// Int times a constant in single precision, then to the nearest whole number, ties to even.
int scaled(int v, float k) {
    return engine::mathf::roundToInt(static_cast<float>(v) * k);
}
// Stored levels can be anything: past the int range the figures stop at its ends.
int rounded(float v) {
    return engine::mathf::roundToInt(v);
}

// Hands back a reference, so callers can set or read the slider without a test of their own; the
// named object has to be in the scene.
engine::Slider& slider(const engine::Component& c, std::string_view name) {
    return engine::need(c.find(name)->getComponent<engine::Slider>(), "object has no slider");
}

template <class T>
T& componentOn(const engine::Component& c, std::string_view object) {
    return engine::need(c.find(object)->getComponent<T>(), "object lacks the component");
}

}  // namespace

// Time scale goes back to 1 first, since a scene may be entered with the clock slowed or stopped
// and the sequences here wait on it.
void rendertiedot::start() {
    time().timeScale = 1;
    prefs().setInt(keys::nelitahti, onkonelitahti);
    if (scene().buildIndex() == scenes::garage)
        obj().sendMessage(messages::lataamunosatt);
    else
        destroy(this);
    // Outside the garage this runs after destroy(this) and still reads namee, so the record has to
    // outlive that call.
    prefs().setString(keys::mopedname, namee);
}

// The half second lets the scene settle before parts are swapped. The overlay is lifted only after
// the refit, so the swap happens behind it.
engine::Sequence rendertiedot::lataamunosatt() {
    co_await engine::waitSeconds(0.5f);
    // A failing step of the pass still lets the loading overlay go.
    engine::guard(this, "part models", [&] { refitParts(); });
    removeLoading();
    // Starts a second look for the overlay half a second later, which also takes away one that was
    // put up in the meantime. Finding none is fine.
    obj().sendMessage(messages::tarkastaloading);
}

engine::Sequence rendertiedot::tarkastaloading() {
    co_await engine::waitSeconds(0.5f);
    removeLoading();
}

// The rims, tyres and exhaust of the stored levels, on this record's own moped only: the
// preview moped or a moped being replaced on the stand never strips or fits the other.
void rendertiedot::refitParts() {
    for (int k = 0; k <= 2; ++k) {
        osatype = k;
        // The list needs an entry for each of the three types. A shorter one ends the pass at k =
        // 0, before anything is written or swapped.
        if (osatkaytossa.size() < 3) return;
        const int level = prefs().getInt(keys::partLevel(k, mopo));
        osatkaytossa[k] = level;
        // Level 0 means nothing was fitted: the level is noted in osatkaytossa, but the model
        // keeps the parts it came with.
        if (level < 1) continue;
        const std::vector<Placement> models = four_type::modelsOf(k, mopo, level);
        // Tested before the removal below, so a set of models that cannot be placed leaves the old
        // parts on instead of a moped without them.
        if (!canPlace(*this, obj(), models, "part models")) continue;
        removeTagged(*this, obj(), four_type::tagsOf(k), respawns);
        for (const Placement& p : models) place(*this, obj(), p);
    }
}

void rendertiedot::removeLoading() {
    if (auto loading = find(names::loading)) destroy(loading.get());
}

// Puts this moped in force: the statistics come first, then the camera, the current moped key and
// the exit button are told its number.
void rendertiedot::checkstatus() {
    unlocked = 1;
    // The play button is optional here, while the camera and the exit button further down must
    // exist.
    if (auto play = find(names::gotoplay))
        if (auto* b = play->getComponent<engine::Button>()) b->interactable = true;
    lataamopontunet();
    // The menu is moved far out of view rather than switched off, so it stays active and can be
    // found by name.
    find(names::bikemenu)->setLocalPosition({9990, 9990, 0});
    componentOn<rendercamera>(*this, names::renderplace).toimii = 1;
    prefs().setInt(keys::mopo, mopo);
    componentOn<bikebutton>(*this, names::exittmopo).mynumber = mopo;
}

// Builds the ride figures from the base statistics and the stored levels of part types 2 and 3.
// With the default figures and type 2 at level 3, acc goes from 50 to 65, speed from 60 to 75, the
// wheelie speed from 40 to 55 and wheelie from 50 to 53.
void rendertiedot::lataamopontunet() {
    engine::Prefs& p = prefs();
    const int e = p.getInt(keys::partLevel(2, mopo));
    const int b = p.getInt(keys::partLevel(3, mopo));
    // paivitamopontunet and calculatepowers2 read this same field, there as the motor choice, so
    // the level stored here is what they find until it is set again.
    boughtmotor = e;
    boughtjarru = b;
    totalbrake = totalspeed = totalacc = totalwheelie = totalgrip = 0;
    totaldurability = p.getInt(keys::numbered(keys::durability, mopo));

    // Grip given by the level: 10 at level 3, 30 from level 4 up, otherwise 0. It goes straight to
    // its key and not through totalgrip.
    int g = 0;
    if (e == 0) {
        totalwheeliegear = maxwheeliegear;
    } else if (e == 3) {
        // With the default maxkekevaihe of 3, level 3 gives 4 and the levels above it give 5.
        maxkekevaihetotal = maxkekevaihe + 1;
        g = 10;
    } else if (e >= 4) {
        maxkekevaihetotal = maxkekevaihe + 2;
        g = 30;
    }
    p.setInt(keys::arvogrip, g);

    // Saturated: a stored level far past the shop's (a damaged or edited save) must not wrap.
    totalacc = saturated(acc + 5 * int64_t{e});
    maxwheeliespeedtotal = saturated(maxwheeliespeed + 5 * int64_t{e});
    totalbrake = b;
    totalspeed = saturated(speed + 5 * int64_t{e});
    // Wheelie gains one point a level, not five.
    totalwheelie = saturatingAdd(wheelie, e);

    p.setInt(keys::arvobraking, b);
    p.setInt(keys::arvoacc, totalacc);
    p.setInt(keys::arvospeed, totalspeed);
    p.setInt(keys::arvoendo, endomaara);
    p.setInt(keys::arvowheelie, totalwheelie);
    p.setInt(keys::arvomaxwheeliespeed, maxwheeliespeedtotal);
    p.setInt(keys::maxkekespeed, maxwheeliespeedtotal);
    p.setInt(keys::maxkekevaihe, maxkekevaihetotal);

    // The old save is marked invalid before the recompute is started. lataatunet only starts a
    // wait of 0.3 seconds, so the keys written above are in place when the recompute runs.
    auto& tuning = componentOn<saadamopoa>(*this, names::finetuningmenuwindow);
    tuning.uusipohja();
    tuning.lataatunet();
    applyColours();
    // The colours are applied once more after a second, which covers pieces that were not on the
    // moped yet during the call above.
    obj().sendMessage(messages::varitviiveel);
}

void rendertiedot::applyColours() {
    engine::Prefs& p = prefs();
    // Written ahead of the colour calls, so that one of them stopping the step does not leave the
    // key on another moped. The fine tuning compares its own number with this key before it saves.
    p.setInt(keys::mopo, mopo);
    // Looked up for each slot: a colour call may stop this step part way.
    auto colours = [this]() -> levermenuparent& {
        return componentOn<levermenuparent>(*this, names::levermenuwindow);
    };
    colours().asennaosatyyppi0(p.getInt(keys::numbered(keys::kahvavarijoo, mopo)));
    colours().asennaosatyyppi1(p.getInt(keys::numbered(keys::tankovarijoo, mopo)));
    colours().asennaosatyyppi2(p.getInt(keys::numbered(keys::ratasvarijoo, mopo)));
    colours().asennaosatyyppi3(p.getInt(keys::numbered(keys::penkkivarijoo, mopo)));
}

engine::Sequence rendertiedot::varitviiveel() {
    co_await engine::waitSeconds(1);
    applyColours();
}

// Starts again from the base statistics, so repeated calls do not add up. The order matters: the
// variant points are added first, and the gearing then scales the sum.
void rendertiedot::paivitamopontunet() {
    totalbrake = totalspeed = totalacc = totalwheelie = totalgrip = 0;
    // Each variant number counts as that many points, for speed and acceleration alike. With all
    // five at 1 the sum is 5, so the defaults give speed 65 and acc 55.
    const int v = boughttyre + boughtturbo + boughtpipe + boughtpiston + boughtcamshaft;
    totalspeed = speed + v;
    totalacc = acc + v;
    // Brakes are a plain sum that the gearing below does not touch.
    totalbrake = boughtcaliber + brake + boughtdisc;
    switch (boughtmotor) {
        // From speed 65, acc 55 and wheelie 50, short gears give 52, 66 and 60.
        case 2:  // short gears
            totalspeed = scaled(totalspeed, 0.8f);
            totalacc = scaled(totalacc, 1.2f);
            // Goes up only while the result stays within the gearbox: 4 of 6 gears becomes 5, and
            // with 6 of 6 the field is left alone.
            if (maxwheeliegear < gears) totalwheeliegear = maxwheeliegear + 1;
            totalwheelie = scaled(wheelie, 1.2f);
            break;
        // The mirror case: from speed 65, acc 55 and wheelie 50, long gears give 78, 44 and 40.
        case 1:  // long gears
            totalspeed = scaled(totalspeed, 1.2f);
            totalacc = scaled(totalacc, 0.8f);
            // The test keeps the wheelie gear from dropping below 1.
            if (maxwheeliegear >= 2) totalwheeliegear = maxwheeliegear - 1;
            totalwheelie = scaled(wheelie, 0.8f);
            break;
        case 0:
            totalwheeliegear = maxwheeliegear;
            totalwheelie = wheelie;
            break;
        default:
            break;
    }
    engine::Prefs& p = prefs();
    // These three wheelie limits are stored from the base fields, replacing the level-based ones
    // lataamopontunet may have written to the same keys.
    p.setInt(keys::maxkekevaihe, maxkekevaihe);
    p.setInt(keys::arvobraking, totalbrake);
    p.setInt(keys::arvoacc, totalacc);
    p.setInt(keys::arvospeed, totalspeed);
    p.setInt(keys::arvowheeliegears, totalwheeliegear);
    p.setInt(keys::arvowheelie, totalwheelie);
    p.setInt(keys::arvomaxwheeliespeed, maxwheeliespeed);
    p.setInt(keys::maxkekespeed, maxwheeliespeed);
    // The fine tuning starts from these figures from now on; a garage without the window has
    // no tuning to tell.
    if (auto w = find(names::finetuningmenuwindow))
        if (auto* tuning = w->getComponent<saadamopoa>()) tuning->uusipohja();
    // The three slider values follow a tenth of a second later, in a sequence of their own.
    obj().sendMessage(messages::tallennatunet);
}

engine::Sequence rendertiedot::tallennatunet() {
    co_await engine::waitSeconds(0.1f);
    prefs().setFloat(keys::slider1, slider1);
    prefs().setFloat(keys::slider2, slider2);
    prefs().setFloat(keys::slider3, slider3);
}

// Shows the effect of the four tuning amounts on the bars without storing anything. wheelamount,
// camshaftamount and airamount must not be 0, because the figures are also multiplied by their
// inverses.
void rendertiedot::calculatepowers2() {
    // The 10 cancels motor and turbo at level 1: 60 + 5 * (1 + 1) - 10 is 60 again.
    totalspeed = speed + 5 * (boughtmotor + boughtturbo) - 10;
    totalacc = acc + (boughtmotor - 1);
    // With all amounts at 1, a speed of 60 becomes 60 * 1.3 * 1.1 = 85.8, rounded to 86.
    totalspeed =
        rounded(wheelamount * ((1 + 0.3f * camshaftamount) * static_cast<float>(totalspeed)) *
                (1 + 0.1f * airamount));
    // A larger wheel trades acceleration for speed: at 1.25 an acc of 50 drops to 40, while the
    // speed above grows by the same factor.
    totalacc = rounded((1 / wheelamount) * static_cast<float>(totalacc));
    // Above 1 the camshaft counts a fifth more: 1.5 acts as 1.8, while 1.0 and 0.9 act as they
    // are.
    const float c = camshaftamount > 1 ? camshaftamount * 1.2f : camshaftamount;
    totalwheelie = rounded(c * static_cast<float>(totalwheelie));
    totalgrip = rounded((1 / camshaftamount) * static_cast<float>(totalgrip) * (1 / airamount));
    totalgrip = rounded((1 / airamount) * static_cast<float>(totalgrip));
    slider(*this, names::scalespeed).setValue(static_cast<float>(totalspeed));
    slider(*this, names::scaleacc).setValue(static_cast<float>(totalacc));
    slider(*this, names::scalewheelie).setValue(static_cast<float>(totalwheelie));
    slider(*this, names::scalegrip).setValue(static_cast<float>(totalgrip));
    slider(*this, names::scaledura).setValue(static_cast<float>(totaldurability));
}

// Stores the totals as the last computation left them and works nothing out itself, so one has to
// run first.
void rendertiedot::tallennastatsit() {
    engine::Prefs& p = prefs();
    p.setInt(keys::arvobraking, totalbrake);
    p.setInt(keys::arvospeed, totalspeed);
    p.setInt(keys::arvoacc, totalacc);
    p.setInt(keys::arvowheelie, totalwheelie);
    p.setInt(keys::arvogrip, totalgrip);
    p.setInt(keys::arvodura, totaldurability);
    p.setInt(keys::arvomaxwheeliespeed, maxwheeliespeed2);
    p.setInt(keys::maxkekevaihe, maxkekevaihe);
}

// Sets each stored amount and its slider together, so the window and the store agree. The keys
// carry the moped's number, so other mopeds keep their tuning.
void rendertiedot::resettunes() {
    engine::Prefs& p = prefs();
    p.setFloat(keys::numberFirst(mopo, keys::nitroamount), 1.0f);
    p.setFloat(keys::numberFirst(mopo, keys::camshaftamount), 1.0f);
    p.setFloat(keys::numberFirst(mopo, keys::wheelamount), 1.0f);
    p.setFloat(keys::numberFirst(mopo, keys::airamount), 1.0f);
    slider(*this, names::nitroslider).setValue(1);
    slider(*this, names::camshaftslider).setValue(1);
    slider(*this, names::wheelslider).setValue(1);
    slider(*this, names::airslider).setValue(1);
}

// The way back from resettunes: the slider positions are the source, and the amount fields are not
// consulted.
void rendertiedot::savetunes() {
    engine::Prefs& p = prefs();
    p.setFloat(keys::numberFirst(mopo, keys::nitroamount),
               slider(*this, names::nitroslider).value());
    p.setFloat(keys::numberFirst(mopo, keys::camshaftamount),
               slider(*this, names::camshaftslider).value());
    p.setFloat(keys::numberFirst(mopo, keys::wheelamount),
               slider(*this, names::wheelslider).value());
    p.setFloat(keys::numberFirst(mopo, keys::airamount), slider(*this, names::airslider).value());
}

void rendertiedot::paivitamyyntitiedot() {
    setLabel(*find(keys::numbered(names::bikeshoptext, 1)), namee);
}

void rendertiedot::paivitavarastotiedot() {
    auto text = [this](int k, const std::string& s) {
        setLabel(*find(keys::numbered(names::bikeshoptext, k)), s);
    };
    text(1, namee);
    // Cleared so that no text from an earlier moped stays on this line.
    text(2, "");
    text(3, "Power: " + std::to_string(horsepower) + " Hp");
    // Shows the base speed, not totalspeed, so fitted parts do not change this text.
    text(4, "Top speed: " + std::to_string(speed) + " Km/h");
    text(5, "Weight: " + std::to_string(weight) + " Kg");
    text(6, "Motor: " + motortypetext);
}

REGISTER_COMPONENT(rendertiedot) {
    using R = rendertiedot;
    REGISTER_FIELD(endomaara);
    REGISTER_FIELD(maxkekevaihe);
    REGISTER_FIELD(maxkekevaihetotal);
    REGISTER_FIELD(onkonelitahti);
    REGISTER_FIELD(namee);
    REGISTER_FIELD(prize);
    REGISTER_FIELD(unlocked);
    REGISTER_FIELD(mopo);
    REGISTER_FIELD(speed);
    REGISTER_FIELD(acc);
    REGISTER_FIELD(wheelie);
    REGISTER_FIELD(grip);
    REGISTER_FIELD(durability);
    REGISTER_FIELD(maxwheeliespeed);
    REGISTER_FIELD(maxwheeliespeedtotal);
    REGISTER_FIELD(maxwheeliespeed2);
    REGISTER_FIELD(boughtrim);
    REGISTER_FIELD(boughtmotor);
    REGISTER_FIELD(boughtchasis);
    REGISTER_FIELD(boughttyre);
    REGISTER_FIELD(boughtturbo);
    REGISTER_FIELD(boughtnitro);
    REGISTER_FIELD(boughtpipe);
    REGISTER_FIELD(boughtrauta);
    REGISTER_FIELD(boughthandle);
    REGISTER_FIELD(boughtjarru);
    REGISTER_FIELD(boughtsuspension);
    REGISTER_FIELD(boughtcdi);
    REGISTER_FIELD(boughtdisc);
    REGISTER_FIELD(boughtcaliber);
    REGISTER_FIELD(boughtpiston);
    REGISTER_FIELD(boughtcamshaft);
    REGISTER_FIELD(boughtbar);
    REGISTER_FIELD(boughtcage);
    REGISTER_FIELD(totalspeed);
    REGISTER_FIELD(totalacc);
    REGISTER_FIELD(totalwheelie);
    REGISTER_FIELD(totalgrip);
    REGISTER_FIELD(totaldurability);
    REGISTER_FIELD(totalbrake);
    REGISTER_FIELD(brake);
    REGISTER_FIELD(respawns);
    REGISTER_FIELD(nitroamount);
    REGISTER_FIELD(camshaftamount);
    REGISTER_FIELD(wheelamount);
    REGISTER_FIELD(airamount);
    REGISTER_FIELD(horsepower);
    REGISTER_FIELD(weight);
    REGISTER_FIELD(classtype);
    REGISTER_FIELD(motortypetext);
    REGISTER_FIELD(slider1);
    REGISTER_FIELD(slider2);
    REGISTER_FIELD(slider3);
    REGISTER_FIELD(maxwheeliegear);
    REGISTER_FIELD(gears);
    REGISTER_FIELD(totalwheeliegear);
    REGISTER_FIELD(osatype);
    REGISTER_FIELD(osatkaytossa);

    c.method("checkstatus", &R::checkstatus);
    c.method("lataamopontunet", &R::lataamopontunet);
    c.method("paivitamopontunet", &R::paivitamopontunet);
    c.method("calculatepowers2", &R::calculatepowers2);
    c.method("tallennastatsit", &R::tallennastatsit);
    c.method("resettunes", &R::resettunes);
    c.method("savetunes", &R::savetunes);
    c.method("paivitamyyntitiedot", &R::paivitamyyntitiedot);
    c.method("paivitavarastotiedot", &R::paivitavarastotiedot);
    // These three have empty bodies; registering them lets a call by name find a method.
    c.method("calculatepowers", &R::calculatepowers);
    c.method("lataamopontunetnaytille", &R::lataamopontunetnaytille);
    c.method("varikkotunet", &R::varikkotunet);
    // The sequences are registered as well, because this class starts them by message and not by a
    // direct call.
    c.method("lataamunosatt", &R::lataamunosatt);
    c.method("tarkastaloading", &R::tarkastaloading);
    c.method("varitviiveel", &R::varitviiveel);
    c.method("tallennatunet", &R::tallennatunet);
}

}  // namespace game
