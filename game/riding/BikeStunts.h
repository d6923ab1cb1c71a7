#pragma once
// Stunt scoring: wheelies, stoppies, burnouts, pivot spins, circle wheelies and tail scrapes are
// measured while they last and paid when they end, with the ride's totals for the crash
// summary. The payouts go through the moped's wallet, so a reward paid elsewhere during the
// ride is never overwritten.

namespace game {

class BikeControl;

class BikeStunts {
  public:
    float mytime = 0;              // length of the wheelie under way (metres, on the ground)
    float mytime2 = 0;             // length of the stoppie under way
    int eturengasoliylhaal = 0;    // 1 while a wheelie is under way
    int takaengasoliylhaal = 0;    // 1 while a stoppie is under way
    int alkukeulintavaihe = 0;     // 1 when the wheelie under way began in first gear
    float suttauslaskuri = 0;      // burnout distance of the body; 0 for a burnout on the spot
    float suttauslaskuri2 = 0;     // burnout distance of the wheels: what the burnout pays
    int suttauslopetuslaskuri = 0; // steps with the throttle closed in a burnout; 21 end it
    float laskeekiekkaa = 0;       // steering sum of the pivot or circle wheelie under way
    int howmanytrick = 0;          // tricks of the combo under way: multiplies a stoppie's pay
    float roundmytime = 0;         // wheelie metres of this ride
    float roundmytime2 = 0;        // stoppie metres of this ride
    float roundmytime3 = 0;        // burnout metres of this ride
    float roundlongestmytime = 0;  // longest wheelie of this ride

    // The burnout flag is the stunts': kept on the moped as `suttaa` for the rest of the game
    // to read, started and stopped only through these.
    void startBurnout(BikeControl& b);
    // Stopped without pay (a gamepad's throttle let go).
    void stopBurnout(BikeControl& b);
    // The throttle came back: the count of closed-throttle steps that ends a burnout restarts.
    void holdBurnout() { suttauslopetuslaskuri = 0; }
    // The wheelie under way ends unpaid: its length is returned and cleared.
    float forfeitWheelie() {
        const float m = mytime;
        mytime = 0;
        return m;
    }
    // The moped is put back: no wheelie is under way.
    void resetWheelie() {
        mytime = 0;
        eturengasoliylhaal = 0;
    }
    // The same, with its length counted in the ride's totals (a wheelie crashed over).
    float bankWheelie() {
        roundmytime += mytime;
        if (mytime > roundlongestmytime) roundlongestmytime = mytime;
        return forfeitWheelie();
    }
    // A trick pose begins a combo of at least one trick; the combo ends with the trick menu.
    void trickStarted() {
        if (howmanytrick <= 0) howmanytrick = 1;
    }
    void comboOver() { howmanytrick = 0; }
    // The steering sum of a pivot or circle starts over.
    void resetSpin() { laskeekiekkaa = 0; }

    // Physics step, in the moped's order.
    // The trick pose under way eases the limbs toward its targets.
    void trickPose(BikeControl& b);
    // Pivots on the front wheel and circle wheelies: 500 coins when the steering sum is full.
    void spinScoring(BikeControl& b);
    // A burnout with the throttle closed for 21 steps ends and pays its wheel distance.
    void burnoutEnd(BikeControl& b);
    // The body's share of the burnout distance.
    void burnoutDistance(BikeControl& b);
    // The wheel pass's share: each grounded wheel adds to the paid distance.
    void burnoutWheelDistance(BikeControl& b);
    // The stoppie grows while the rear is up and pays as it comes down.
    void stoppieScoring(BikeControl& b);
    // A wheelie past 89 degrees scrapes the plate.
    void plateScrape(BikeControl& b);
    // The wheelie grows while the front is up (a high one turns with the steering) and pays,
    // with the records and praise, as it comes down.
    void wheelieScoring(BikeControl& b);
};

}  // namespace game
