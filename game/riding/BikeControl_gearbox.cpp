// The gearbox: per-gear statistics, the three gearbox modes, gear changes with their delays and
// refusals, the clutch, the throttle snap and the backfires of a throttle release.
#include <cstddef>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"
#include "engine/prefs/prefs.h"
#include "game/common/ride_keys.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// One row of the per-gear statistics: power offset from `acc`, how the top speed comes from
// `speedarvo`, and the wheelie factor.
struct GearRow {
    int powerOffset;
    enum Div { IntDiv, FloatDiv, Same } div;
    float by;
    float wheelie;
};

// The table of a gearbox of 4 to 7 entries; no table for other sizes.
template <class T>
const T* bySize(size_t entries, const T& four, const T& five, const T& six, const T& seven) {
    switch (entries) {
        case 4:
            return &four;
        case 5:
            return &five;
        case 6:
            return &six;
        case 7:
            return &seven;
        default:
            return nullptr;
    }
}

const std::vector<GearRow>* rowsFor(size_t entries) {
    static const std::vector<GearRow> seven = {
        {0, GearRow::IntDiv, 3, 1},           {-5, GearRow::IntDiv, 2, 0.9f},
        {-10, GearRow::FloatDiv, 1.5f, 0.8f}, {-15, GearRow::FloatDiv, 1.4f, 0.7f},
        {-20, GearRow::FloatDiv, 1.2f, 0.6f}, {-25, GearRow::Same, 1, 0.5f}};
    static const std::vector<GearRow> six = {{0, GearRow::IntDiv, 4, 1},
                                             {-5, GearRow::IntDiv, 3, 0.9f},
                                             {-10, GearRow::IntDiv, 2, 0.8f},
                                             {-15, GearRow::FloatDiv, 1.5f, 0.7f},
                                             {-20, GearRow::Same, 1, 0.5f}};
    static const std::vector<GearRow> five = {{0, GearRow::IntDiv, 3, 1},
                                              {-5, GearRow::IntDiv, 2, 0.9f},
                                              {-10, GearRow::FloatDiv, 1.5f, 0.8f},
                                              {-25, GearRow::Same, 1, 0.5f}};
    static const std::vector<GearRow> four = {{0, GearRow::IntDiv, 2, 1},
                                              {-15, GearRow::FloatDiv, 1.5f, 0.9f},
                                              {-20, GearRow::Same, 1, 0.5f}};
    return bySize(entries, four, five, six, seven);
}

// The wheelie factor alone, by gear, for the gear changes of modes 0 and 1. Its values differ
// from the per-gear rows on purpose: the two tables are tuned separately.
const std::vector<float>* wheelieFactorsFor(size_t entries) {
    static const std::vector<float> seven = {1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    static const std::vector<float> six = {1, 0.9f, 0.8f, 0.7f, 0.6f};
    static const std::vector<float> five = {1, 0.8f, 0.7f, 0.6f};
    static const std::vector<float> four = {1, 0.7f, 0.5f};
    return bySize(entries, four, five, six, seven);
}

constexpr int kSemiAutomatic = 0;
constexpr int kAutomatic = 1;
constexpr int kManual = 2;

}  // namespace

void BikeControl::applyGearRow(int gear) {
    const std::vector<GearRow>* rows = rowsFor(bikeSetting.gears.size());
    if (!rows || gear < 1 || gear > static_cast<int>(rows->size())) return;
    const GearRow& row = (*rows)[gear - 1];
    float power = static_cast<float>(acc + row.powerOffset);
    float top = 0;
    switch (row.div) {
        case GearRow::IntDiv:
            top = static_cast<float>(speedarvo / static_cast<int>(row.by));
            break;
        case GearRow::FloatDiv:
            top = static_cast<float>(speedarvo) / row.by;
            break;
        case GearRow::Same:
            top = static_cast<float>(speedarvo);
            break;
    }
    bikeSetting.bikePower = power;
    bikeSetting.shiftPower = power;
    bikeSetting.LimitForwardSpeed = top;
    keulintavaihekerroin = row.wheelie;
}

void BikeControl::applyWheelieFactor(int gear) {
    const std::vector<float>* f = wheelieFactorsFor(bikeSetting.gears.size());
    if (!f || gear < 1 || gear > static_cast<int>(f->size())) return;
    keulintavaihekerroin = (*f)[static_cast<size_t>(gear - 1)];
}

void BikeControl::applyBaseValues() {
    bikeSetting.bikePower = static_cast<float>(acc);
    bikeSetting.shiftPower = static_cast<float>(acc);
    bikeSetting.LimitForwardSpeed = static_cast<float>(speedarvo);
    keulintavaihekerroin = 1;
}

void BikeControl::tarkastanopeus() {
    applyGearRow(currentGear);
}

void BikeControl::tarkastanopeus2() {
    applyBaseValues();
}

void BikeControl::tarkastanopeus3() {
    applyWheelieFactor(currentGear);
}

void BikeControl::laskearvoo() {
    speedarvo = prefs().getInt(keys::arvospeed);
    acc = prefs().getInt(keys::arvoacc);
    bikeSetting.speedWheelie = static_cast<float>(prefs().getInt(keys::arvowheelie));
    bikeSetting.bikePower = static_cast<float>(acc);
    bikeSetting.shiftPower = static_cast<float>(acc);
    bikeSetting.LimitForwardSpeed = static_cast<float>(speedarvo);
    bikeSetting.speedWheelie2 = static_cast<float>(prefs().getInt(keys::arvoendo));
    if (automaatti == kManual)
        manualnow2();
    else if (automaatti == kSemiAutomatic)
        manualnow();
}

void BikeControl::manualnow() {
    NeutralGear = false;
    currentGear = 1;
    automaatti = kSemiAutomatic;
    bikeSetting.automaticGear = true;
    applyGearRow(1);
}

void BikeControl::manualnow2() {
    NeutralGear = false;
    currentGear = 1;
    automaatti = kManual;
    bikeSetting.automaticGear = false;
    applyGearRow(1);
}

void BikeControl::automaticnow() {
    bikeSetting.automaticGear = true;
    automaatti = kAutomatic;
    applyBaseValues();
}

namespace {
void playUnlessPlaying(const SourceRef& s) {
    if (s && !s->isPlaying()) s->play();
}
}  // namespace

void BikeControl::ShiftUp() {
    const float now = static_cast<float>(time().timeSinceLevelLoad());
    // The revolutions drop with every press, also one the delay refuses.
    if (motorRPM > 4500) motorRPM -= 2000;
    if (now < shiftDelay) return;
    if (currentGear < static_cast<int>(bikeSetting.gears.size()) - 1) {
        playUnlessPlaying(bikeSounds.switchGear);
        ++currentGear;
        shiftDelay = now + 0.5f;
    }
    if (automaatti <= kAutomatic)
        applyWheelieFactor(currentGear);
    else
        applyGearRow(currentGear);
}

void BikeControl::ShiftDown() {
    const float now = static_cast<float>(time().timeSinceLevelLoad());
    if (motorRPM > 1900) motorRPM += 2000;
    if (now < shiftDelay) return;
    if (currentGear > 0 || NeutralGear) {
        playUnlessPlaying(bikeSounds.switchGear);
        if (bikeSetting.automaticGear) {
            // Neutral in gear 0 has nowhere lower to go: a gear below the table is ignored.
            if (currentGear > 0) --currentGear;
        } else if ((currentGear >= 2 && motorRPM > 3000) || Wheelie > 10) {
            Wheelie = 0;  // refused: the wheelie is dropped
            if (automaatti == kSemiAutomatic || automaatti == kManual) applyGearRow(currentGear);
        } else if (currentGear == 0) {
            NeutralGear = false;  // from neutral into reverse
        } else if (currentGear == 1) {
            if (automaatti == kManual) {
                currentGear = 0;
            } else if (!NeutralGear) {
                NeutralGear = true;
                currentGear = 0;
            }
        } else {
            --currentGear;
        }
        shiftDelay = now + 0.1f;
    }
    if (automaatti <= kAutomatic)
        applyWheelieFactor(currentGear);
    else
        applyGearRow(currentGear);
}

void BikeControl::vaiheup() {
    ShiftUp();
    applyGearRow(currentGear);
}

void BikeControl::vaihedown() {
    ShiftDown();
    applyGearRow(currentGear);
}

void BikeControl::vaihareal() {
    maxkaasuarvo3 = realistic != 0 ? 5.0f : 1.5f;
}

void BikeControl::kytkinta() {
    if (motorRPM > 2000) motorRPM = 1000;
}

namespace {
void kick(engine::Rigidbody* rb, float amount) {
    if (rb) rb->addRelativeForce({0, 0, amount}, engine::ForceMode::Impulse);
}
}  // namespace

void BikeControl::paastaakytkimen() {
    if (motorRPM > 5000 && Endo < 1) {
        suttaa = 1;
        if (speed < bikeSetting.LimitForwardSpeed - 5) kick(myRigidbody.get(), 8000);
    } else if (motorRPM <= 5000 && input.accelFwd > 0.3f) {
        shifting = true;
        shift = true;
        Wheelie = 10;
        if (speed < 40) kick(myRigidbody.get(), speed >= 20 ? 3000.0f : 8000.0f);
    }
}

void BikeControl::paastaakytkimen2() {
    if (speed < bikeSetting.LimitForwardSpeed - 15 && input.kallistusarvo2 < -0.5f)
        kick(myRigidbody.get(), 8000);
}

void BikeControl::ottaalahot() {
    if (speed < 60 && Wheelie == 0 && Endo == 0 && onflyy == 0 && !NeutralGear)
        kick(myRigidbody.get(), keulintavaihekerroin * 10000);
}

void BikeControl::popBackfire(bool second) {
    // The pops are the sound player's; a ride without it pops silently.
    if (!sound1) return;
    auto* s = sound1->getComponent<game::sound1>();
    if (!s) return;
    if (second)
        s->soitapauke2();
    else
        s->soitapauke();
}

void BikeControl::loysaanyt() {
    if (motorRPM > 5000 && NeutralGear) {
        const int r = random().range(0, 4);
        if (r == 3) {
            popBackfire(true);
            obj().sendMessage("paukkuviive2");
        } else if (r == 2) {
            popBackfire(true);
            obj().sendMessage("paukkuviive");
        } else if (r == 1) {
            popBackfire(false);
            if (random().range(0, 4) == 1) obj().sendMessage("paukkee2");
        }
        if (automaatti == kSemiAutomatic) applyGearRow(currentGear);
    }
    suttauslopetuslaskuri = 0;
    if (Wheelie > 10 && motorRPM > 3500 && automaatti != kManual) {
        ShiftUp();
        if (automaatti == kSemiAutomatic) applyGearRow(currentGear);
    }
}

engine::Sequence BikeControl::paukkuviive() {
    co_await engine::waitSeconds(0.2f);
    popBackfire(true);
    co_await engine::waitSeconds(0.2f);
    popBackfire(true);
}

engine::Sequence BikeControl::paukkuviive2() {
    co_await engine::waitSeconds(0.2f);
    popBackfire(true);
}

engine::Sequence BikeControl::paukkee2() {
    co_await engine::waitSeconds(0.4f);
    popBackfire(false);
}

}  // namespace game
