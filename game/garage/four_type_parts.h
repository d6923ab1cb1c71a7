#pragma once
// The part models of the four-type fitting (rims, tyres, exhaust, brakes) by moped and level:
// which templates go where, and the tags by which the models they replace are found.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "game/garage/moped_pieces.h"

namespace game::four_type {

// The tags of type k's models (rims 0, tyres 1, exhaust 2, brakes 3); empty for other types.
std::vector<std::string_view> tagsOf(int k);

// The models that level n of type k puts on moped N; empty for types without a model.
std::vector<Placement> modelsOf(int k, int moped, int n);

}  // namespace game::four_type
