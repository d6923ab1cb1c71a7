#pragma once
// The shared sound-effect player on "sound1": one operation per effect, each played through the
// one audio source on its object. Most effects cut whatever the source plays; the guarded ones
// wait until it is silent, so a caller may ask for them every physics step.
#include "engine/audio/AudioClip.h"
#include "engine/core/component.h"

namespace engine {
class AudioSource;
}

namespace game {

class sound1 : public engine::Component {
  public:
    engine::ClipAsset record, record2, record3, record4, blowoff, rengasalas, moottoriminus, cash,
        coin, licenceplate, licenceplate2, explosion, explosion2, tail, spray, buttonpush, kissa1,
        kissa2, possu1, possu2, kamera, scream, aika, carhorn, stomppii, shootingstar;

    void soitabuttonpush() { full(buttonpush); }
    void soitaosto() { full(cash); }
    void soitacoinii() { full(coin); }
    void soitaalennus() { full(moottoriminus); }
    void soitastomb() { full(stomppii); }
    void soitapauke() { full(explosion); }
    void soitapauke2() { full(explosion2); }
    void soitashooting() { full(shootingstar); }
    void soitaaika() { full(aika); }
    void soitakamera() { full(kamera); }
    void soitaspray() { full(spray); }
    void soitarengas() { full(rengasalas); }
    void soitatail();
    void soitalicence() { guarded(licenceplate); }
    void soitalicence2() { guarded(licenceplate2); }
    void soitakiljunta() { guarded(scream); }
    void soitahorn() { guarded(carhorn); }
    void soitaennatys();
    void soitakissa() { pick(kissa1, kissa2); }
    void soitapossu() { pick(possu1, possu2); }
    void soitablowoff();
    void soitapaukku();
    void soitakumenpoltto();
    void lopetakumenpoltto();
    engine::Sequence idlesounds();

  private:
    engine::AudioSource& source() const;
    // Looping off, stop, pitch 1, then the clip as a one-shot at the source's own volume.
    void full(const engine::ClipAsset& clip);
    void guarded(const engine::ClipAsset& clip);
    void pick(const engine::ClipAsset& one, const engine::ClipAsset& zero);
};

}  // namespace game
