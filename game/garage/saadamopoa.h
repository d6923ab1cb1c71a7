#pragma once
// The fine-tuning window on "finetuningmenuwindow": seven tuning values per moped (gearing,
// swingarm, motor size, turbo pressure, suspension front and back, tyre pressure). Every choice
// is stored for the moped at once (a slider 0.2 s after its change) and shown on the moped on
// the stand; each recompute turns the ride statistic keys and the tuning into a tuned set shown
// on the display sliders, and the save writes that set back into the ride statistic keys.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec.h"

namespace game {

class saadamopoa : public engine::Component {
  public:
    int gearing = 0;
    float turbopressure = 0;
    int moottorinkoko = 0;
    int swingarm = 0;
    float frontsus = 1, backsus = 1;
    engine::Ref<engine::GameObject> sound1;
    float kiihtyvyys = 1;
    float maxspeed = 1;
    float keulintanopeus = 1;
    float maxkeulintanopeus = 1;
    int kekevaihe = 1;
    float tyrepressure = 1;
    float grip = 100;
    float endomaara = 40;
    int mopo = 0;
    float alkuprenkaankoko = 0.3f;
    engine::Vec3 takarenkaanalkuarvo;

    void start() override;

    void lataatunet();
    engine::Sequence lataatunett();
    engine::Sequence ootahetkijalataa();

    void vaihagearing(int gearr);
    void vaihaswingarm(int swingg);
    void vaihamotorsize(int motorr);
    void paivitapaineet();
    void paivitaturbo();
    void paivitaetuiskari();
    void paivitatakaiskari();
    engine::Sequence paivittyypaine();
    engine::Sequence paivittyyturbo();
    engine::Sequence paivittyyetuiskari();
    engine::Sequence paivittyytakaiskari();

    void talletatuneet();

    // The level or variant computation has written the moped's ride statistic keys anew: they
    // are the base of the next recompute again.
    void uusipohja();

    // Whether the tuned figures are a finished recompute of the moped in "mopo" (a save
    // writes nothing otherwise).
    bool valmis() const;

    // Mopeds whose first tuning values the start writes.
    static constexpr int kFirstRunMopeds = 32;
    // A slider value kept to two decimals, as stored.
    static float twoDecimals(float v);

  private:
    // The ride statistic keys the recompute starts from.
    struct Base {
        float A = 0, S = 0, E = 0, W = 0, M = 0, R = 0;
        int G = 0;
    };
    // The keys a save wrote and the base its figures came from.
    struct Saved {
        bool valid = false;
        int mopo = 0;
        int acc = 0, speed = 0, endo = 0, wheelie = 0, gears = 0, grip = 0;
        Base base;
    };

    void recompute();
    Base readBase(int n) const;
    void showTurboLock(bool turbo);
    void moveRearWheel(float back, int level);
    void highlight(const char* chosen, const char* a, const char* b, const char* c);
    void showResults();
    void showSprockets(int g);
    void storeChoice(std::string_view word, int value);
    void storeSuspension(std::string_view slider, std::string_view wheel, std::string_view word);

    bool finished_ = false;
    Base base_;
    Saved saved_;
};

}  // namespace game
