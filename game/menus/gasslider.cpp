/*
 * Connects one settings slider to the stored preferences and to the sound, the music or the ride
 * camera, with onkomusa choosing the role. At start it writes defaults on a first run, reads all
 * the stored values, sets the listener volume and then moves the slider to the value of its role.
 * After that the change operations carry the slider's value the other way, to the live object and
 * to the store. Music has separate stored volumes for the garage (scene 0) and for the other
 * scenes.
 */
#include "game/menus/gasslider.h"

#include <string>

#include "engine/assets/fields.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/failure.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/Slider.h"
#include "game/common/names.h"
#include "game/menus/musat.h"
#include "game/menus/settings_kit.h"
#include "game/riding/BikeCamera.h"

namespace game {

using namespace settings;

namespace {

constexpr std::string_view kMusat = "musat";

// Every read and write of the slider passes here, so an object without one fails with a clear
// message inside the caller's guard.
engine::Slider& slider(const engine::Component& c) {
    return engine::need(c.getComponent<engine::Slider>(), "the setting has no slider");
}

}  // namespace

float gasslider::value() const { return slider(*this).value(); }

void gasslider::start() {
    engine::guard(this, "gasslider start", [&] {
        engine::Prefs& p = prefs();
        const bool garage = scene().buildIndex() == 0;
        // The one key stands for the whole set: the first slider to start writes the defaults for
        // every role, and later ones find the key and leave the stored values alone. A default
        // added here won't reach players who already have the key.
        if (!p.hasKey(kOnkomusaa)) {
            p.setInt(kOnkomusaa, 1);
            p.setFloat(kVolume, 0.5f);
            p.setFloat(kSensitivy, 1.0f);
            musavolume = 0.3f;
            volume = 0.5f;
            p.setFloat(kMusaVolume, 0.3f);
            p.setFloat(kMusaVolume2, 0.3f);
        }
        // Read back from the store even right after the defaults, so both cases continue alike: a
        // first start in the garage gives 0.3 here, 0.5 for the sound and 1.0 for the sensitivity.
        musavolume = p.getFloat(garage ? kMusaVolume : kMusaVolume2);
        volume = p.getFloat(kVolume);
        sensitivy = p.getFloat(kSensitivy);
        // Muted stays silent whichever of the slider and the mute button starts first.
        engine::AudioListener::volume = startVolume(*this);
        if (onkomusa == 1) {
            auto* music = engine::need(find(kMusat).get(), "no music").getComponent<engine::AudioSource>();
            engine::need(music, "the music has no source").volume = value();
            // A stored volume of 0 means the music is off, so the source is stopped and not just
            // silent.
            if (musavolume == 0) music->stop();
        }
        if (onkomusa == 0) {
            slider(*this).setValue(volume);
        } else if (onkomusa == 2) {
            // Only the sensitivity role looks up the camera; changeevaluesensi and exittt work
            // through this reference.
            cameraa = find(names::mainCamera);
            slider(*this).setValue(sensitivy);
        } else {
            slider(*this).setValue(musavolume);
        }
    });
}

void gasslider::changeevaluee() {
    engine::guard(this, "changeevaluee", [&] {
        engine::AudioListener::volume = value();
        prefs().setFloat(kVolume, value());
    });
}

void gasslider::changeevalueemusa() {
    engine::guard(this, "changeevalueemusa", [&] {
        engine::GameObject& o = engine::need(find(kMusat).get(), "no music");
        engine::AudioSource& music =
            engine::need(o.getComponent<engine::AudioSource>(), "the music has no source");
        const float v = value();
        music.volume = v;
        if (v == 0) {
            engine::log("musavol", v);
            music.stop();
        } else if (!music.isPlaying()) {
            engine::need(o.getComponent<musat>(), "no music player").seuraavabiisi();
            music.play();
        }
        prefs().setFloat(scene().buildIndex() == 0 ? kMusaVolume : kMusaVolume2, v);
    });
}

void gasslider::changeevaluesensi() {
    engine::guard(this, "changeevaluesensi", [&] {
        // Stored first: in the garage there is no ride camera to tell.
        prefs().setFloat(kSensitivy, value());
        if (cameraa)
            if (auto* cam = cameraa->getComponent<BikeCamera>()) cam->sensitivy = value();
    });
}

// Puts the slider back to 0 and then passes zero acceleration to the ride camera. The slider moves
// before the camera is checked, so it is reset even when no camera was taken and the rest fails.
void gasslider::exittt() {
    engine::guard(this, "exittt", [&] {
        slider(*this).setValue(0);
        BikeCamera& cam = engine::need(engine::need(cameraa.get(), "no ride camera taken")
                                           .getComponent<BikeCamera>(),
                                       "no ride camera");
        cam.BikeAccelForward(0);
        cam.BikeAccelForward22();
    });
}

REGISTER_COMPONENT(gasslider) {
    using G = gasslider;
    REGISTER_FIELD(cameraa);
    REGISTER_FIELD(musavolume);
    REGISTER_FIELD(volume);
    REGISTER_FIELD(onkomusa);
    REGISTER_FIELD(sensitivy);
    c.method("changeevaluee", &G::changeevaluee);
    c.method("changeevalueemusa", &G::changeevalueemusa);
    c.method("changeevaluesensi", &G::changeevaluesensi);
    c.method("exittt", &G::exittt);
}

}  // namespace game
