#pragma once
// Reaching into one moped: its named pieces, its tagged part models, and the placing rule of
// fitted parts. Every garage fitting works inside the moped it is meant for, so that the other
// mopeds of the garage (the shop's preview, a moped being re-created on the stand) keep theirs.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// The first piece of that name in the moped (itself included), active or not; nullptr if none.
engine::GameObject* pieceIn(engine::GameObject& moped, std::string_view name);
// The same, stopping the operation when the moped has no such piece.
engine::GameObject& needPiece(engine::GameObject& moped, std::string_view name);

// Every live piece of the moped that carries one of the tags.
std::vector<engine::GameObject*> taggedIn(engine::GameObject& moped,
                                          const std::vector<std::string_view>& tags);

// Removes the moped's models of the tags; the list found is kept in `found`.
void removeTagged(const engine::Component& by, engine::GameObject& moped,
                  const std::vector<std::string_view>& tags,
                  std::vector<engine::Ref<engine::GameObject>>& found);

// One model to place: the template, the piece it is made at and the piece it goes under.
struct Placement {
    std::string model;
    std::string_view at;
    std::string_view under;
};

// True when every template and piece of the placements is there; logs one line when not.
bool canPlace(const engine::Component& by, engine::GameObject& moped,
              const std::vector<Placement>& placements, std::string_view what);

// Makes the model at the anchor's world pose, attaches it keeping that pose, then zeroes its
// local position and angles; the local scale becomes 1 unless the model keeps the scale that
// attaching gave it.
engine::GameObject& place(const engine::Component& by, engine::GameObject& moped,
                          const Placement& p, bool keepScale = false);

}  // namespace game
