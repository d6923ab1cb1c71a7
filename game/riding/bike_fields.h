#pragma once
// Inside the moped's registrations: a field one of its parts holds, under the member's own
// name, so that BIKE_PART_FIELD(drive, motorRPM) is
// c.field("motorRPM", [](BikeControl& b) -> auto& { return b.drive.motorRPM; }).
#include "engine/assets/fields.h"

#define BIKE_PART_FIELD(part, member) \
    c.field(#member, [](::game::BikeControl& b) -> auto& { return b.part.member; })
