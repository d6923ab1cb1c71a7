/*
 * Takes a rewarded video along one path, from request through loaded and show to reward, with a
 * Kind passed along to pick the unit setting, the slot, the log texts and the garage button. The
 * public load and show methods enter that path with the kind fixed. Only loaded fills a slot and
 * show reads it, so a load has to finish before a press can show a video. The running scene
 * decides the ending: the garage moves buttons and writes coins to the prefs, a ride pays through
 * BikeControl and requests the next video on closing.
 */
#include "game/online/ads/admobnayta.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/math/format.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Button.h"
#include "game/common/labels.h"
#include "game/common/saturating.h"
#include "game/riding/BikeControl.h"
#include "services/ads/Ads.h"
#include "services/hub/Services.h"

namespace game {

// The two kinds differ in their unit, their log lines and the garage button they move.
struct admobnayta::Kind {
    // The key under which the settings hold the unit, not the unit itself; request looks it up at
    // each load.
    const char* unitSetting;
    const char* name;    // "Rewarded ad", "Rewarded interstitial ad"
    const char* button;  // the garage button shown once loaded, hidden after the reward
    const char* granted;
    const char* requesting;
};

// The values follow the member order of Kind. All members are plain strings, so a swapped pair
// would still compile and only show up as a wrong button or log line.
const admobnayta::Kind admobnayta::kRewarded{"ads.rewardedUnit", "Rewarded ad", "gotodailyspin",
                                             "Rewarded ad granted a reward: ",
                                             "Requesting Rewarded ad."};
const admobnayta::Kind admobnayta::kInterstitial{
    "ads.interstitialUnit", "Rewarded interstitial ad", "gotodailyspin2",
    "Rewarded interstitial granded a reward: ", "Requesting Rewarded Interstitial ad."};

namespace {
// Where a garage button is parked after its reward: it is moved out of the way, not deactivated,
// and loaded brings it back by position alone.
constexpr engine::Vec3 kAway{9999, 9999, 9999};

std::string amountText(double a) {
    // The network's amount in plain decimal: whole amounts without a fraction.
    if (a == static_cast<double>(static_cast<long long>(a))) return std::to_string(static_cast<long long>(a));
    // The text has six decimals, so 2.5 arrives as "2.500000" and loses its trailing zeros to give
    // "2.5".
    std::string s = std::to_string(a);
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}
}  // namespace

bool admobnayta::inGarage() const {
    return scene().buildIndex() == 0;
}

// Kinds are told apart by address, not by content: a copy of kRewarded would land in the
// interstitial slot. Pass the static objects by reference.
std::shared_ptr<services::AdVideo>& admobnayta::slot(const Kind& k) {
    return &k == &kRewarded ? rewardedAd : rewardedInterstitialAd;
}

void admobnayta::start() {
    dailyspins = prefs().getInt("dailyspins");
    // Loading starts from the completion callback, so no video is requested before the network
    // reports that it is initialized.
    services::Services::of(engine()).ads().initialize(engine::Owner::of(this), [this] {
        engine::log("Initialization complete.");
        startSequence("loadAfterStart");
    });
}

engine::Sequence admobnayta::loadAfterStart() {
    co_await engine::waitFrame();
    RequestAndLoadRewardedAd();
    if (inGarage()) RequestAndLoadRewardedInterstitialAd();
}

void admobnayta::request(const Kind& k) {
    engine::log(k.requesting);
    const std::string unit = services::Services::of(engine()).settings().text(k.unitSetting);
    services::Services::of(engine()).ads().load(
        unit, engine::Owner::of(this),
        [this, &k](std::shared_ptr<services::AdVideo> v, const std::string& e) {
            // The callback runs later and holds k by reference, which works because both kinds are
            // static objects that outlive the request.
            loaded(k, std::move(v), e);
        });
}

void admobnayta::RequestAndLoadRewardedAd() {
    request(kRewarded);
}
void admobnayta::RequestAndLoadRewardedInterstitialAd() {
    request(kInterstitial);
}

void admobnayta::loaded(const Kind& k, std::shared_ptr<services::AdVideo> video,
                        const std::string& error) {
    const std::string name = k.name;
    // A reported error is checked before the missing video, and both exits leave the slot as it
    // was, so a video loaded earlier stays there.
    if (!error.empty()) {
        engine::log(name, " failed to load with error: ", error);
        return;
    }
    if (!video) {
        engine::log(name, " failed to load.");
        return;
    }
    engine::log(name, " loaded.");
    slot(k) = video;
    if (inGarage()) {
        engine::GameObject& place = engine::need(find("mainoksenpaikka").get(),
                                                 "admobnayta: no mainoksenpaikka");
        engine::need(find(k.button).get(), "admobnayta: no video button")
            .setLocalPosition(place.localPosition());
    }
    // The handlers are stored in the video itself, so they must not capture the shared pointer:
    // that would be a cycle keeping the video alive. They copy the name and use this plain pointer
    // only for attaching.
    services::AdVideo* v = video.get();
    v->opened = [this, name] {
        engine::log(name, " opening.");
        OnAdOpeningEvent.invoke(this);
    };
    v->closed = [this, name, &k] {
        engine::log(name, " closed.");
        OnAdClosedEvent.invoke(this);
        // In a ride, closing requests the same kind again. In the garage nothing is requested
        // here; unlockkaaruletti does it for the rewarded video.
        if (!inGarage()) request(k);  // the next crash can offer a video again
    };
    v->impression = [name] { engine::log(name, " recorded an impression."); };
    v->click = [name] { engine::log(name, " recorded a click."); };
    v->failedToShow = [name](const std::string& e) {
        engine::log(name, " failed to show with error: ", e);
    };
}

void admobnayta::show(const Kind& k) {
    // A copy of the pointer, so the video handed to the network stays the same even if a later
    // load replaces the slot.
    std::shared_ptr<services::AdVideo> video = slot(k);
    if (!video) {
        engine::log(k.name, " is not ready yet.");
        return;
    }
    services::Services::of(engine()).ads().show(
        video, engine::Owner::of(this), [this, &k](const services::AdReward& r) {
            // The network's amount is only logged. What the player gets is fixed by reward.
            engine::log(k.granted, amountText(r.amount));
            reward(k);
        });
}

void admobnayta::ShowRewardedAd() {
    show(kRewarded);
}
void admobnayta::ShowRewardedInterstitialAd() {
    show(kInterstitial);
}

void admobnayta::reward(const Kind& k) {
    if (!inGarage()) {
        // Without the player's moped the ride reward grants nothing and the button stays.
        engine::GameObject& moped = engine::need(find("mopo").get(), "admobnayta: no mopo");
        engine::need(moped.getComponent<BikeControl>(), "admobnayta: mopo has no BikeControl")
            .palkitse();
        if (engine::GameObject* b = find("Button_Continue").get()) b->setActive(false);
        engine::log("antoipalkan");
        return;
    }
    engine::log("antoipalkan");
    // A wallet near the top stays at the top instead of wrapping round.
    coins = saturatingAdd(prefs().getInt("coins"), kGarageReward);
    prefs().setInt("coins", coins);
    if (engine::GameObject* c = find("coins").get()) setLabel(*c, std::to_string(coins));
    if (engine::GameObject* b = find(k.button).get()) b->setPosition(kAway);
    engine::log("antoipalkan");
}

// Goes straight to the grant that the show callback also uses, without touching the slot.
void admobnayta::annapalkka() {
    reward(kRewarded);
}
void admobnayta::annapalkka3() {
    reward(kInterstitial);
}

void admobnayta::unlockkaaruletti() {
    engine::need(find("Roulette").get(), "admobnayta: no Roulette").setLocalPosition({0, 0, 0});
    engine::GameObject& spin = engine::need(find("Button_Spin").get(), "admobnayta: no Button_Spin");
    if (auto* b = spin.getComponent<engine::Button>()) b->interactable = true;
    // The stored count is read again before adding, so a spin spent or won since start is kept: 2
    // stored becomes 3.
    dailyspins = saturatingAdd(prefs().getInt("dailyspins"), 1);
    prefs().setInt("dailyspins", dailyspins);
    // Refills the rewarded slot for the next spin, since closing a video in the garage requests
    // none.
    RequestAndLoadRewardedAd();
}

void admobnayta::naytarulettiinnappi() {
    // The button appears only in the garage and once the "pelasi" key exists. No loaded video is
    // needed here; a press too early just logs that it is not ready.
    if (!inGarage() || !prefs().hasKey("pelasi")) return;
    engine::GameObject& place =
        engine::need(find("mainoksenpaikka").get(), "admobnayta: no mainoksenpaikka");
    engine::need(find("gotodailyspin").get(), "admobnayta: no gotodailyspin")
        .setLocalPosition(place.localPosition());
}

void admobnayta::naytamenu() {
    // Both counters are read from the prefs at each opening, before the menu moves into view, so
    // they show the current numbers.
    setLabel(engine::need(hiddentextii.get(), "admobnayta: no hiddentextii"),
             std::to_string(prefs().getInt("howmanybonusvideohidden")) + "/10 watched");
    setLabel(engine::need(turbotextii.get(), "admobnayta: no turbotextii"),
             std::to_string(prefs().getInt("howmanybonusvideoturbobike")) + "/10 watched");
    engine::need(find("videomenu").get(), "admobnayta: no videomenu").setLocalPosition({0, 0, 0});
}

void admobnayta::suljemenu() {
    engine::need(find("videomenu").get(), "admobnayta: no videomenu")
        .setLocalPosition({9990, 990, 0});
}

REGISTER_COMPONENT(admobnayta) {
    using A = admobnayta;
    REGISTER_FIELD(hiddentextii);
    REGISTER_FIELD(turbotextii);
    REGISTER_FIELD(OnAdOpeningEvent);
    REGISTER_FIELD(OnAdClosedEvent);
    REGISTER_FIELD(coins);
    REGISTER_FIELD(dailyspins);
    REGISTER_FIELD(einayta);
    c.method("RequestAndLoadRewardedAd", &A::RequestAndLoadRewardedAd);
    c.method("ShowRewardedAd", &A::ShowRewardedAd);
    c.method("RequestAndLoadRewardedInterstitialAd", &A::RequestAndLoadRewardedInterstitialAd);
    c.method("ShowRewardedInterstitialAd", &A::ShowRewardedInterstitialAd);
    c.method("annapalkka", &A::annapalkka);
    c.method("annapalkka3", &A::annapalkka3);
    c.method("unlockkaaruletti", &A::unlockkaaruletti);
    c.method("naytarulettiinnappi", &A::naytarulettiinnappi);
    c.method("naytamenu", &A::naytamenu);
    c.method("suljemenu", &A::suljemenu);
    c.method("ekakerta", &A::ekakerta);
    // start launches this sequence by its name, so the text here and in startSequence must stay
    // the same.
    c.method("loadAfterStart", &A::loadAfterStart);
}

}  // namespace game
