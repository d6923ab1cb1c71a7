#pragma once
// The parts fitted in the garage on the ride moped: rims, tyres and exhaust by the "osa" keys,
// mounted in place of the model's stock pieces, and the exhaust's sound variant. The brake
// discs stay the model's own in rides.
#include <vector>

#include "game/riding/BikeRecords.h"

namespace game {

class BikeControl;

class BikeFittedParts {
  public:
    int osatype = 0;              // the part type being fitted: 0 rims, 1 tyres, 2 exhaust
    std::vector<ObjRef> respawns;  // the stock pieces of the last tag search, removed for it
    // Mounts of the network ride's own moped: only these decide where its parts sit.
    ObjRef etuvanteenpaikka;   // front rim
    ObjRef takavanteenpaikka;  // rear rim
    ObjRef etukumenpaikka;     // front tyre
    ObjRef takakumenpaikka;    // rear tyre
    ObjRef putkenpaikka;       // exhaust

    // Fits the saved part of every type on moped `b`; `network`: on our own moped of a network
    // ride, where the other riders' mopeds keep their pieces and our mounts above are used.
    // A part whose model is missing keeps the stock piece.
    void install(BikeControl& b, bool network);
};

}  // namespace game
