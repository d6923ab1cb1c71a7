/*
 * Drives one AudioSource, so loop, pitch and volume set by one effect carry over to the next
 * unless that one sets them again. Effects differ in how they treat a sound already running: full
 * cuts it, guarded gives way to it, and pick and soitapaukku play over it. The looping sounds use
 * the source's own clip through play, while the effects are one-shots of the registered clips.
 */
#include "game/ridestart/sound1.h"

#include "engine/assets/fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/random.h"

namespace game {

engine::AudioSource& sound1::source() const {
    return engine::need(getComponent<engine::AudioSource>(), "sound1 has no audio source");
}

void sound1::full(const engine::ClipAsset& clip) {
    engine::AudioSource& s = source();
    // Looping is cleared and the source stopped before the one-shot, since a stop afterwards would
    // silence the new clip too.
    s.loop = false;
    s.stop();
    s.pitch = 1;
    s.playOneShot(clip);
}

void sound1::guarded(const engine::ClipAsset& clip) {
    // The request is dropped, not queued. A running loop counts as playing, so guarded effects
    // stay silent until it ends.
    if (source().isPlaying()) return;
    full(clip);
}

void sound1::pick(const engine::ClipAsset& one, const engine::ClipAsset& zero) {
    // The upper bound is exclusive: r is 0 or 1, and 1 picks the first clip.
    int r = random().range(0, 2);
    engine::AudioSource& s = source();
    s.pitch = 1;
    s.playOneShot(r == 1 ? one : zero);
}

void sound1::soitatail() {
    engine::AudioSource& s = source();
    // Cleared even when the tail is not played, so a looping sound runs out at its clip's end and
    // a later call can play the tail.
    s.loop = false;
    s.pitch = 1;
    if (!s.isPlaying()) s.playOneShot(tail);
}

void sound1::soitaennatys() {
    // Draws 0 to 4; record4 takes two of the five values and the other clips one each.
    switch (random().range(0, 5)) {
        case 1:
            full(record2);
            break;
        case 2:
            full(record);
            break;
        case 3:
            full(record3);
            break;
        default:
            full(record4);
            break;  // 0 and 4
    }
}

void sound1::soitablowoff() {
    // full leaves the volume as it is, so this 1 also holds for the effects that follow.
    source().volume = 1;
    full(blowoff);
}

// Unlike soitapauke, which plays the same clip through full, this neither stops the source nor
// ends its loop.
void sound1::soitapaukku() {
    source().playOneShot(explosion);
}

// Runs until something clears the loop or stops the source: lopetakumenpoltto, soitatail or any
// effect that goes through full.
void sound1::soitakumenpoltto() {
    engine::AudioSource& s = source();
    s.loop = true;
    s.play();
    s.pitch = 1;
}

void sound1::lopetakumenpoltto() {
    engine::AudioSource& s = source();
    s.loop = false;
    s.stop();
}

// Starts the same kind of loop one second late and keeps whatever pitch was last set.
engine::Sequence sound1::idlesounds() {
    co_await engine::waitSeconds(1);
    engine::AudioSource& s = source();
    s.loop = true;
    s.play();
}

REGISTER_COMPONENT(sound1) {
    using S = sound1;
    REGISTER_FIELD(record);
    REGISTER_FIELD(record2);
    REGISTER_FIELD(record3);
    REGISTER_FIELD(record4);
    REGISTER_FIELD(blowoff);
    REGISTER_FIELD(rengasalas);
    REGISTER_FIELD(moottoriminus);
    REGISTER_FIELD(cash);
    REGISTER_FIELD(coin);
    REGISTER_FIELD(licenceplate);
    REGISTER_FIELD(licenceplate2);
    REGISTER_FIELD(explosion);
    REGISTER_FIELD(explosion2);
    REGISTER_FIELD(tail);
    REGISTER_FIELD(spray);
    REGISTER_FIELD(buttonpush);
    REGISTER_FIELD(kissa1);
    REGISTER_FIELD(kissa2);
    REGISTER_FIELD(possu1);
    REGISTER_FIELD(possu2);
    REGISTER_FIELD(kamera);
    REGISTER_FIELD(scream);
    REGISTER_FIELD(aika);
    REGISTER_FIELD(carhorn);
    REGISTER_FIELD(stomppii);
    REGISTER_FIELD(shootingstar);
    c.method("soitabuttonpush", &S::soitabuttonpush);
    c.method("soitaosto", &S::soitaosto);
    c.method("soitacoinii", &S::soitacoinii);
    c.method("soitaalennus", &S::soitaalennus);
    c.method("soitastomb", &S::soitastomb);
    c.method("soitapauke", &S::soitapauke);
    c.method("soitapauke2", &S::soitapauke2);
    c.method("soitashooting", &S::soitashooting);
    c.method("soitatail", &S::soitatail);
    c.method("soitalicence", &S::soitalicence);
    c.method("soitalicence2", &S::soitalicence2);
    c.method("soitakiljunta", &S::soitakiljunta);
    c.method("soitahorn", &S::soitahorn);
    c.method("soitaennatys", &S::soitaennatys);
    c.method("soitakissa", &S::soitakissa);
    c.method("soitapossu", &S::soitapossu);
    c.method("soitaaika", &S::soitaaika);
    c.method("soitakamera", &S::soitakamera);
    c.method("soitaspray", &S::soitaspray);
    c.method("soitarengas", &S::soitarengas);
    c.method("soitablowoff", &S::soitablowoff);
    c.method("soitapaukku", &S::soitapaukku);
    c.method("soitakumenpoltto", &S::soitakumenpoltto);
    c.method("lopetakumenpoltto", &S::lopetakumenpoltto);
    c.method("idlesounds", &S::idlesounds);
}

}  // namespace game
