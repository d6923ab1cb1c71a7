#pragma once
// The sixteen-type fitting's part types: the tags of their models, and the templates, anchors
// and parents of a version on each moped, chosen by the moped's group.
#include <string_view>
#include <vector>

#include "game/garage/moped_pieces.h"

namespace game::sixteen_type {

constexpr int kTypes = 16;

// The tags removed before fitting type k; empty for a type outside 0..15.
std::vector<std::string_view> tagsOf(int k);

// The models of version n of type k on moped m (template names carry n at the end); empty for
// a type outside 0..15. `fourStroke` picks the exhaust header of mopeds without their own.
std::vector<Placement> modelsOf(int k, int m, int n, bool fourStroke);

// The models keep the scale that attaching gives them: the exhaust, the rear shock, and the
// tyres of mopeds outside the listed groups.
bool keepsScale(int k, int m);

}  // namespace game::sixteen_type
