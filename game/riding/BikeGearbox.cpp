// The gearbox: per-gear statistics, the three gearbox modes, gear changes with their delays and
// refusals, the clutch, the throttle snap and the backfires of a throttle release.
#include "game/riding/BikeGearbox.h"

#include <cstddef>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics_types.h"
#include "engine/prefs/prefs.h"
#include "game/common/messages.h"
#include "game/common/ride_keys.h"
#include "game/ridestart/sound1.h"
#include "game/riding/BikeControl.h"

namespace game {

namespace {

// One row of the per-gear statistics: power offset from `acc`, how the top speed comes from
// `speedarvo`, and the wheelie factor.
struct GearRow {
    // Added to `acc`: with acc 100, an offset of -15 gives a power of 85.
    int powerOffset;
    // IntDiv cuts `by` to an int before dividing, FloatDiv keeps the fraction, and Same takes the
    // speed undivided.
    enum Div { IntDiv, FloatDiv, Same } div;
    float by;
    float wheelie;
};

// The table of a gearbox of 4 to 7 entries; no table for other sizes.
template <class T>
const T* bySize(size_t entries, const T& four, const T& five, const T& six, const T& seven) {
    // The size counts the entry of gear 0 as well, so a gearbox of 6 entries has 5 rows, for gears
    // 1 to 5.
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
    // Static, so the tables are built once and the pointer handed out stays valid.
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
    // One factor for each gear from 1 up, as many as the rows above have for the same size.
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

void BikeGearbox::applyGearRow(BikeControl& b, int gear) {
    const std::vector<GearRow>* rows = rowsFor(b.bikeSetting.gears.size());
    // Gear 0 and unknown gearbox sizes leave here, so the values of the last applied gear stay in
    // force.
    if (!rows || gear < 1 || gear > static_cast<int>(rows->size())) return;
    const GearRow& row = (*rows)[gear - 1];
    // For five entries and gear 4, an acc of 100 gives power 75, the undivided speedarvo as top
    // speed and a wheelie factor of 0.5.
    float power = static_cast<float>(b.drive.acc + row.powerOffset);
    float top = 0;
    switch (row.div) {
        case GearRow::IntDiv:
            // With a whole-number speedarvo of 100 and a divisor of 3 the top speed is 33, without
            // the fraction.
            top = static_cast<float>(b.speedarvo / static_cast<int>(row.by));
            break;
        case GearRow::FloatDiv:
            top = static_cast<float>(b.speedarvo) / row.by;
            break;
        case GearRow::Same:
            top = static_cast<float>(b.speedarvo);
            break;
    }
    b.bikeSetting.bikePower = power;
    b.bikeSetting.shiftPower = power;
    b.bikeSetting.LimitForwardSpeed = top;
    keulintavaihekerroin = row.wheelie;
}

void BikeGearbox::applyWheelieFactor(BikeControl& b, int gear) {
    const std::vector<float>* f = wheelieFactorsFor(b.bikeSetting.gears.size());
    if (!f || gear < 1 || gear > static_cast<int>(f->size())) return;
    // With five entries gear 2 gets 0.8 here, where its full row would give 0.9.
    keulintavaihekerroin = (*f)[static_cast<size_t>(gear - 1)];
}

// Nothing here depends on the gear. In automatic mode the gear changes below then alter the
// wheelie factor and leave this power and top speed alone.
void BikeGearbox::applyBaseValues(BikeControl& b) {
    b.bikeSetting.bikePower = static_cast<float>(b.drive.acc);
    b.bikeSetting.shiftPower = static_cast<float>(b.drive.acc);
    b.bikeSetting.LimitForwardSpeed = static_cast<float>(b.speedarvo);
    keulintavaihekerroin = 1;
}

void BikeGearbox::startInFirst(BikeControl& b, int mode) {
    NeutralGear = false;
    currentGear = 1;
    automaatti = mode;
    // True for semi-automatic as well as automatic, so automaatti is what tells those two apart.
    b.bikeSetting.automaticGear = mode != kManual;
    applyGearRow(b, 1);
}

void BikeGearbox::semiAutomatic(BikeControl& b) {
    startInFirst(b, kSemiAutomatic);
}

void BikeGearbox::manual(BikeControl& b) {
    startInFirst(b, kManual);
}

// Unlike the other two modes, this keeps the current gear and the neutral flag as they are.
void BikeGearbox::automatic(BikeControl& b) {
    b.bikeSetting.automaticGear = true;
    automaatti = kAutomatic;
    applyBaseValues(b);
}

namespace {
// A gear change during the sound lets it run on instead of starting it over.
void playUnlessPlaying(const SourceRef& s) {
    if (s && !s->isPlaying()) s->play();
}
}  // namespace

void BikeGearbox::shiftUp(BikeControl& b) {
    const float now = static_cast<float>(b.time().timeSinceLevelLoad());
    // The revolutions drop with every press, also one the delay refuses.
    b.drive.shiftUpRevs();
    if (now < shiftDelay) return;
    // The last entry is the top gear: six entries stop at gear 5. A press in top gear makes no
    // sound and sets no delay.
    if (currentGear < static_cast<int>(b.bikeSetting.gears.size()) - 1) {
        playUnlessPlaying(b.effects.bikeSounds.switchGear);
        ++currentGear;
        // Up and down share this delay, so a downshift is also refused for half a second after an
        // upshift.
        shiftDelay = now + 0.5f;
    }
    // Modes 0 and 1 keep their power and top speed here; throttleReleased applies the full row
    // afterwards in mode 0.
    if (automaatti <= kAutomatic)
        applyWheelieFactor(b, currentGear);
    else
        applyGearRow(b, currentGear);
}

void BikeGearbox::shiftDown(BikeControl& b) {
    const float now = static_cast<float>(b.time().timeSinceLevelLoad());
    b.drive.shiftDownRevs();
    if (now < shiftDelay) return;
    // Gear 0 without the neutral flag is reverse, the lowest position, so there is nothing below
    // it.
    if (currentGear > 0 || NeutralGear) {
        playUnlessPlaying(b.effects.bikeSounds.switchGear);
        if (b.bikeSetting.automaticGear) {
            // Neutral in gear 0 has nowhere lower to go: a gear below the table is ignored.
            if (currentGear > 0) --currentGear;
        } else if ((currentGear >= 2 && b.drive.motorRPM > 3000) || b.Wheelie > 10) {
            // Covers gear 2 and up above 3000 revolutions, and a wheelie above 10 in whatever
            // gear. The gear stays, but the sound has started and the delay below is still set.
            b.balance.dropWheelie(b);  // refused: the wheelie is dropped
            if (automaatti == kSemiAutomatic || automaatti == kManual) applyGearRow(b, currentGear);
        } else if (currentGear == 0) {
            // Gear 0 gets this far only with the neutral flag set, so clearing the flag is the
            // whole change.
            NeutralGear = false;  // from neutral into reverse
        } else if (currentGear == 1) {
            // Manual mode goes to gear 0 without touching the neutral flag; the other modes set
            // the flag along with the gear.
            if (automaatti == kManual) {
                currentGear = 0;
            } else if (!NeutralGear) {
                NeutralGear = true;
                currentGear = 0;
            }
        } else {
            --currentGear;
        }
        // Shorter than after an upshift, so several gears can be dropped in quick succession.
        shiftDelay = now + 0.1f;
    }
    if (automaatti <= kAutomatic)
        applyWheelieFactor(b, currentGear);
    else
        applyGearRow(b, currentGear);
}

void BikeGearbox::clutchIn(BikeControl& b) {
    b.drive.clutchRevs();
}

namespace {
void kick(engine::Rigidbody* rb, float amount) {
    // The push acts along the body's own z axis, wherever the moped points, and a moped without a
    // body gets none.
    if (rb) rb->addRelativeForce({0, 0, amount}, engine::ForceMode::Impulse);
}
}  // namespace

void BikeGearbox::clutchPop(BikeControl& b) {
    // The two cases exclude each other. High revolutions start a burnout; at 5000 or less, with
    // the throttle above 0.3, the front is raised. High revolutions with Endo at 1 or more do
    // neither.
    if (b.drive.motorRPM > 5000 && b.Endo < 1) {
        b.stunts.startBurnout(b);
        if (b.speed < b.bikeSetting.LimitForwardSpeed - 5) kick(b.myRigidbody.get(), 8000);
    } else if (b.drive.motorRPM <= 5000 && b.input.accelFwd > 0.3f) {
        b.shifting = true;
        b.shift = true;
        b.balance.raiseFront(b, 10);
        // The push is 8000 at a speed of 10, 3000 at 30 and none from 40 up.
        if (b.speed < 40) kick(b.myRigidbody.get(), b.speed >= 20 ? 3000.0f : 8000.0f);
    }
}

void BikeGearbox::clutchPopOnThrottle(BikeControl& b) {
    // Needs the lean pulled back past halfway and a speed more than 15 below the gear's limit.
    if (b.speed < b.bikeSetting.LimitForwardSpeed - 15 && b.input.kallistusarvo2 < -0.5f)
        kick(b.myRigidbody.get(), 8000);
}

void BikeGearbox::launchKick(BikeControl& b) {
    // The kick shrinks with the gear: 10000 in first, and 7000 in second of a four-entry gearbox
    // whose factor came from the gear-change table.
    if (b.speed < 60 && b.Wheelie == 0 && b.Endo == 0 && b.flight.onflyy == 0 && !NeutralGear)
        kick(b.myRigidbody.get(), keulintavaihekerroin * 10000);
}

void BikeGearbox::popBackfire(BikeControl& b, bool second) {
    // The pops are the sound player's; a ride without it pops silently.
    if (!b.sound1) return;
    auto* s = b.sound1->getComponent<game::sound1>();
    if (!s) return;
    if (second)
        s->soitapauke2();
    else
        s->soitapauke();
}

void BikeGearbox::throttleReleased(BikeControl& b) {
    if (b.drive.motorRPM > 5000 && NeutralGear) {
        // A pop sounds at once for 1, 2 and 3, and the messages ask for more; another result, such
        // as 0, stays silent.
        const int r = b.random().range(0, 4);
        if (r == 3) {
            popBackfire(b, true);
            b.obj().sendMessage(messages::paukkuviive2);
        } else if (r == 2) {
            popBackfire(b, true);
            b.obj().sendMessage(messages::paukkuviive);
        } else if (r == 1) {
            popBackfire(b, false);
            if (b.random().range(0, 4) == 1) b.obj().sendMessage(messages::paukkee2);
        }
        if (automaatti == kSemiAutomatic) applyGearRow(b, currentGear);
    }
    b.stunts.holdBurnout();
    if (b.Wheelie > 10 && b.drive.motorRPM > 3500 && automaatti != kManual) {
        // shiftUp still obeys its delay, so the gear may stay as it was.
        shiftUp(b);
        // shiftUp set just the wheelie factor in this mode; the row adds power and top speed and
        // replaces that factor with its own.
        if (automaatti == kSemiAutomatic) applyGearRow(b, currentGear);
    }
}

// Pops 0.2 and 0.4 seconds after it starts; the sound player is checked again at each pop.
engine::Sequence BikeGearbox::doubleBackfire(BikeControl& b) {
    co_await engine::waitSeconds(0.2f);
    popBackfire(b, true);
    co_await engine::waitSeconds(0.2f);
    popBackfire(b, true);
}

engine::Sequence BikeGearbox::lateBackfire(BikeControl& b) {
    co_await engine::waitSeconds(0.2f);
    popBackfire(b, true);
}

// One pop of the first kind, where the two sequences above use the second.
engine::Sequence BikeGearbox::lateSecondBackfire(BikeControl& b) {
    co_await engine::waitSeconds(0.4f);
    popBackfire(b, false);
}

}  // namespace game
